#pragma once

#include <string>
#include <vector>

#include "game/Prelude.h"
#include "game/battle/scene/BindLevel.h"

namespace Engine {
class MeshRenderer;
}

namespace Kestrune {

// The baked light of one renderer: which light map it reads and where in it. The scenes bake their light
// into vertex colours at load, so these numbers are carried for the scene's designers, as the records were
// made; what the game does with a record is merge its geometry for drawing.
struct RenderLightInfo {
  static void Reflect(Schema<RenderLightInfo>& schema);

  int lightMapIndex = -1;
  Vec4 lightMapTillingOffset{1, 1, 0, 0};
};

// One piece of level geometry with its baked light.
struct BakedLightInfo : BindLevel {
  static void Reflect(Schema<BakedLightInfo>& schema);

  std::string childname;
  // Empty means the same as `childname`.
  std::string prefabName;
  int lightMapIndex = -1;
  Vec4 lightmapTillingOffset{1, 1, 0, 0};
  Vec3 position{0};
  Vec3 rotation{0};
  Vec3 scale{1};
  // One per renderer of a group.
  std::vector<RenderLightInfo> renderlightInfo;

  const std::string& GetPrefabName() const { return prefabName.empty() ? childname : prefabName; }
};

// Renderers that take their baked light together: renderer k takes entry k of a record's list.
class BakedLightGroup : public Component {
 public:
  static void Reflect(Schema<BakedLightGroup>& schema);

  // Gives each renderer its entry and merges it with the level's other fixed geometry. A list shorter than
  // the group is logged, and the renderers past its end are left as they are.
  void SetRenderLightInfo(const std::vector<RenderLightInfo>& info);
  // What renderer k took last; the default when it took nothing.
  RenderLightInfo LightOf(size_t k) const;

  std::vector<Ref<Engine::MeshRenderer>> renders;

 private:
  std::vector<RenderLightInfo> taken;
};

// Pieces of a level's geometry, bound to some levels, that the scene's designers load, merge into one mesh
// and take apart again while building a level.
class RunTimeMeshCombine : public SceneBindAble {
 public:
  static constexpr std::string_view kCombined = "CombinedMesh";
  static void Reflect(Schema<RunTimeMeshCombine>& schema);

  // Records `obj` as one of the children it manages, under its own name.
  void AddObject(const Object& obj);
  bool ContainObject(std::string_view name) const;
  // For a level this is bound to: each recorded child, made from "<path>/<childname>" when it is missing,
  // is made movable again, ready to be edited or merged.
  void Load(const std::string& path, int level);
  // Merges the meshes of `allObjs`, each where it stands, into one new fixed child "CombinedMesh" drawn with
  // the first one's material, and switches them off. Nothing without a mesh among them.
  Object* CombineMesh(const std::vector<Object*>& allObjs);
  // Destroys at once every child that a record names.
  void DetachAllChildren();

  std::vector<BakedLightInfo> allObjects;
};

}  // namespace Kestrune
