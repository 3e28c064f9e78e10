#pragma once

#include <memory>
#include <string_view>

#include "engine/content/Asset.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace Engine {

// Draws a mesh with a material where its object is, for every camera whose mask holds the object's layer.
//
//   <Object name="Bed" mesh="Models/Bed" />                        the shorthand: a renderer with that mesh
//   <MeshRenderer mesh="Models/Bed" material="Materials/Glass" sortingOrder="2" static="true" />
class MeshRenderer : public Component {
 public:
  static void Reflect(Schema<MeshRenderer>& schema);

  // None draws nothing. A renderer with no material uses `Material::Default()`.
  Asset<Mesh> mesh;
  Asset<Material> material;
  // Higher orders draw later, over lower ones of the same blend mode.
  int sortingOrder = 0;
  // Never moves nor changes once enabled, so that it can be merged with others of its material. A static
  // renderer that moves anyway is drawn where it was.
  bool isStatic = false;
  // The same for a renderer already drawn: from the next frame it is merged with the others, where it stands.
  void SetStatic(bool value);

  const Material& GetMaterial() const;
  // The mesh's box in the world; empty with no mesh.
  Bounds WorldBounds() const;

  // Per-renderer values that take the place of the material's own, by property name.
  void SetColor(std::string_view name, Color color);
  void SetFloat(std::string_view name, float value);
  void SetTexture(std::string_view name, std::shared_ptr<const Texture> texture);
  void SetTextureOffset(std::string_view name, Vec2 offset);
  // The override if there is one, else the material's value, else white, 0, none or zero.
  Color GetColor(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  std::shared_ptr<const Texture> GetTexture(std::string_view name) const;
  Vec2 GetTextureOffset(std::string_view name) const;
  // Back to the material's own values.
  void ClearOverrides();
  const MaterialProperties& Overrides() const { return overrides_; }
  // Rises on every change of the overrides, so that batches know when to rebuild.
  uint32_t OverrideVersion() const { return overrideVersion_; }

 private:
  void OnEnable() override;
  void OnDisable() override;

  MaterialProperties overrides_;
  uint32_t overrideVersion_ = 0;
};

}  // namespace Engine
