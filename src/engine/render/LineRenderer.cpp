/*
 * Keeps the world's list of lines in step with which line renderers are enabled. `Reflect` names
 * the fields that content can set, and the two callbacks add the component to `RenderWorld::lines`
 * and take it out again.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/RunState.h"
#include "engine/render/RenderWorld.h"

namespace Engine {

REGISTER_COMPONENT(LineRenderer);

void LineRenderer::Reflect(Schema<LineRenderer>& schema) {
  schema.Field("points", &LineRenderer::points)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("segments", &LineRenderer::segments)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("material", &LineRenderer::material)
      .Field("sortingOrder", &LineRenderer::sortingOrder);
}

void LineRenderer::OnEnable() { RenderWorld::Join(RunState<RenderWorld>().lines, this); }

void LineRenderer::OnDisable() {
  // With no render world to be found there is no list to leave, so nothing is done.
  if (auto* world = FindRunState<RenderWorld>()) RenderWorld::Leave(world->lines, this);
}

}  // namespace Engine
