/*
 * Registers mesh renderers with the render world and keeps the values that each lays over its
 * material. Setters go through `Override` and getters through `Lookup`, so the four kinds of
 * property follow the same rules. Two counters tell of changes: the world's `staticVersion` for
 * the set of static renderers, and `overrideVersion_` for this renderer's values.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/RunState.h"
#include "engine/render/RenderWorld.h"

namespace Engine {

REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::Reflect(Schema<MeshRenderer>& schema) {
  schema.Field("material", &MeshRenderer::material)
      .Field("sortingOrder", &MeshRenderer::sortingOrder)
      .Field("static", &MeshRenderer::isStatic)
      .Field("mesh", &MeshRenderer::mesh)
      .Shorthand();
}

void MeshRenderer::OnEnable() {
  auto& world = RunState<RenderWorld>();
  RenderWorld::Join(world.renderers, this);
  if (isStatic) ++world.staticVersion;
}

void MeshRenderer::OnDisable() {
  auto* world = FindRunState<RenderWorld>();
  if (!world) return;
  RenderWorld::Leave(world->renderers, this);
  // Counted on leaving as on joining, since the set of static renderers has changed either way.
  if (isStatic) ++world->staticVersion;
}

void MeshRenderer::SetStatic(bool value) {
  if (isStatic == value) return;
  isStatic = value;
  // When not running, the flag alone is enough: `OnEnable` reads it and counts then.
  if (!IsRunning()) return;
  if (auto* world = FindRunState<RenderWorld>()) ++world->staticVersion;
}

const Material& MeshRenderer::GetMaterial() const { return material ? *material : *Material::Default(); }

Bounds MeshRenderer::WorldBounds() const {
  // The transform is not asked for when there is no mesh.
  if (!mesh) return {};
  return mesh->LocalBounds().Transformed(Owner().LocalToWorld());
}

namespace {

template <class Map, class Value>
void Override(Map& map, std::string_view name, Value value, uint32_t& version) {
  auto found = map.find(name);
  // A new name is a change even if it repeats the material's value. Setting the same value again
  // is not, so it can be done each frame without raising the version.
  if (found == map.end()) {
    map.emplace(std::string(name), std::move(value));
  } else if (found->second == value) {
    return;
  } else {
    found->second = std::move(value);
  }
  ++version;
}

template <class Map, class Value>
Value Lookup(const Map& own, const Map& material, std::string_view name, Value fallback) {
  // A name that is present wins whatever it holds: a null texture set as an override hides the
  // material's texture.
  if (auto found = own.find(name); found != own.end()) return found->second;
  if (auto found = material.find(name); found != material.end()) return found->second;
  return fallback;
}

}  // namespace

void MeshRenderer::SetColor(std::string_view name, Color color) {
  Override(overrides_.colors, name, color, overrideVersion_);
}
void MeshRenderer::SetFloat(std::string_view name, float value) {
  Override(overrides_.floats, name, value, overrideVersion_);
}
void MeshRenderer::SetTexture(std::string_view name, std::shared_ptr<const Texture> texture) {
  Override(overrides_.textures, name, std::move(texture), overrideVersion_);
}
void MeshRenderer::SetTextureOffset(std::string_view name, Vec2 offset) {
  Override(overrides_.offsets, name, offset, overrideVersion_);
}

Color MeshRenderer::GetColor(std::string_view name) const {
  return Lookup(overrides_.colors, GetMaterial().Properties().colors, name, kWhite);
}
float MeshRenderer::GetFloat(std::string_view name) const {
  return Lookup(overrides_.floats, GetMaterial().Properties().floats, name, 0.f);
}
std::shared_ptr<const Texture> MeshRenderer::GetTexture(std::string_view name) const {
  return Lookup(overrides_.textures, GetMaterial().Properties().textures, name,
                std::shared_ptr<const Texture>());
}
Vec2 MeshRenderer::GetTextureOffset(std::string_view name) const {
  return Lookup(overrides_.offsets, GetMaterial().Properties().offsets, name, Vec2());
}

void MeshRenderer::ClearOverrides() {
  // Nothing to clear means no change, so the version stays.
  if (overrides_.IsEmpty()) return;
  overrides_ = {};
  ++overrideVersion_;
}

}  // namespace Engine
