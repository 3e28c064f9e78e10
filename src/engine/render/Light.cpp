/*
 * Keeps the enabled lights and scene lightings in lists in the run's render world, where drawing
 * code can look them up. Components join on enabling and leave on disabling; leaving is skipped
 * when no render world is found.
 */
#include "engine/render/Light.h"

#include "engine/core/RunState.h"
#include "engine/render/RenderWorld.h"

namespace Engine {

REGISTER_COMPONENT(Light);
REGISTER_COMPONENT(SceneLighting);

void Light::Reflect(Schema<Light>& schema) {
  schema.Field("kind", &Light::kind)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("cullingMask", &Light::cullingMask);
}

void Light::OnEnable() { RenderWorld::Join(RunState<RenderWorld>().lights, this); }

void Light::OnDisable() {
  if (auto* world = FindRunState<RenderWorld>()) RenderWorld::Leave(world->lights, this);
}

// This is the live list, not a copy, so enabling or disabling a light while looping over it can
// invalidate the loop.
const std::vector<Light*>& Light::All() { return RunState<RenderWorld>().lights; }

void SceneLighting::Reflect(Schema<SceneLighting>& schema) {
  schema.Field("ambient", &SceneLighting::ambient)
      .Field("fog", &SceneLighting::fog)
      .Field("fogColor", &SceneLighting::fogColor)
      .Field("fogStart", &SceneLighting::fogStart)
      .Field("fogEnd", &SceneLighting::fogEnd)
      .Field("fogDensity", &SceneLighting::fogDensity);
}

void SceneLighting::OnEnable() { RenderWorld::Join(RunState<RenderWorld>().lightings, this); }

void SceneLighting::OnDisable() {
  if (auto* world = FindRunState<RenderWorld>()) RenderWorld::Leave(world->lightings, this);
}

SceneLighting* SceneLighting::Current() {
  auto* world = FindRunState<RenderWorld>();
  // Taking the last one means that disabling the newest lighting brings back the one enabled
  // before it.
  return world && !world->lightings.empty() ? world->lightings.back() : nullptr;
}

}  // namespace Engine
