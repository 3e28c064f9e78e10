/*
 * Holds baked-light entries for level geometry, and merges that geometry or makes it movable
 * again. BakedLightGroup copies one entry for each renderer and marks the renderers static.
 * RunTimeMeshCombine works from records that name children of its holder: AddObject adds a record,
 * Load finds or makes the children, and CombineMesh merges whatever objects it is given. Children
 * are matched by name alone, so a renamed child is lost to Load and DetachAllChildren.
 */
#include "game/battle/scene/BakedLight.h"

#include <algorithm>

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace Kestrune {

REGISTER_COMPONENT(BakedLightGroup);
REGISTER_COMPONENT(RunTimeMeshCombine);

void RenderLightInfo::Reflect(Schema<RenderLightInfo>& schema) {
  schema.Field("lightMapIndex", &RenderLightInfo::lightMapIndex)
      .Field("lightMapTillingOffset", &RenderLightInfo::lightMapTillingOffset);
}

void BakedLightInfo::Reflect(Schema<BakedLightInfo>& schema) {
  schema.Base<BindLevel>()
      .Field("childname", &BakedLightInfo::childname)
      .Field("prefabName", &BakedLightInfo::prefabName)
      .Field("lightMapIndex", &BakedLightInfo::lightMapIndex)
      .Field("lightmapTillingOffset", &BakedLightInfo::lightmapTillingOffset)
      .Field("position", &BakedLightInfo::position)
      .Field("rotation", &BakedLightInfo::rotation)
      .Field("scale", &BakedLightInfo::scale)
      .Field("renderlightInfo", &BakedLightInfo::renderlightInfo);
}

void BakedLightGroup::Reflect(Schema<BakedLightGroup>& schema) {
  schema.Field("renders", &BakedLightGroup::renders);
}

void BakedLightGroup::SetRenderLightInfo(const std::vector<RenderLightInfo>& info) {
  if (info.size() < renders.size())
    Log::Error("{} has {} renderers but {} light entries", Owner().Path(), renders.size(), info.size());
  // Entry k is kept even when renderer k is gone. With three renderers and two entries, slots 0
  // and 1 are written and slot 2 keeps its earlier value, or the default on a first call; entries
  // past the last renderer are ignored.
  taken.resize(renders.size());
  for (size_t k = 0; k < renders.size() && k < info.size(); ++k) {
    taken[k] = info[k];
    if (MeshRenderer* renderer = renders[k].Get()) renderer->SetStatic(true);
  }
}

RenderLightInfo BakedLightGroup::LightOf(size_t k) const {
  return k < taken.size() ? taken[k] : RenderLightInfo{};
}

void RunTimeMeshCombine::Reflect(Schema<RunTimeMeshCombine>& schema) {
  schema.Base<SceneBindAble>().Field("allObjects", &RunTimeMeshCombine::allObjects);
}

void RunTimeMeshCombine::AddObject(const Object& obj) {
  BakedLightInfo info;
  info.childname = obj.Name();
  allObjects.push_back(std::move(info));
}

bool RunTimeMeshCombine::ContainObject(std::string_view name) const {
  return std::ranges::any_of(allObjects, [&](const BakedLightInfo& info) { return info.childname == name; });
}

void RunTimeMeshCombine::Load(const std::string& path, int level) {
  if (!CanUse(level)) return;
  for (const BakedLightInfo& info : allObjects) {
    Object* child = Owner().Find(info.childname);
    if (!child) {
      const std::string name = path + "/" + info.childname;
      if (!TemplateExists(name)) {
        Log::Error("{} has no child {} and there is no template {}", Owner().Path(), info.childname, name);
        continue;
      }
      child = &Instantiate(name, &Owner());
      // The recorded name lets a later Load find this child instead of making another.
      child->SetName(info.childname);
    }
    for (MeshRenderer* renderer : child->GetAllInChildren<MeshRenderer>(Search::IncludeInactive))
      renderer->SetStatic(false);
  }
}

Object* RunTimeMeshCombine::CombineMesh(const std::vector<Object*>& allObjs) {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  Asset<Material> material;
  // Vertices are gathered in the holder's space, because the merged object becomes its child.
  const Mat4 toHolder = glm::inverse(Owner().LocalToWorld());
  for (Object* object : allObjs) {
    const MeshRenderer* renderer = object ? object->Get<MeshRenderer>() : nullptr;
    if (!renderer || !renderer->mesh) continue;
    if (vertices.empty()) material = renderer->material;
    const Mat4 pose = toHolder * object->LocalToWorld();
    // The inverse transpose keeps normals at right angles to their faces under uneven scale:
    // stretched by 2 along x, (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
    const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(pose)));
    // A mirrored piece would turn its faces inside out unless its triangles are wound the other way.
    const bool mirrored = glm::determinant(glm::mat3(pose)) < 0;
    const auto first = static_cast<uint32_t>(vertices.size());
    for (MeshVertex vertex : renderer->mesh->Vertices()) {
      vertex.position = TransformPoint(pose, vertex.position);
      const Vec3 normal = turn * vertex.normal;
      if (glm::dot(normal, normal) > 0) vertex.normal = glm::normalize(normal);
      vertices.push_back(vertex);
    }
    const std::vector<uint32_t>& own = renderer->mesh->Indices();
    for (size_t i = 0; i + 2 < own.size(); i += 3) {
      // Each mesh counts its indices from 0, so they are shifted by the vertices already gathered:
      // after a piece of 24 vertices, index 3 becomes 27. A mirrored triangle 0, 1, 2 is stored as
      // 0, 2, 1.
      indices.push_back(first + own[i]);
      indices.push_back(first + own[mirrored ? i + 2 : i + 1]);
      indices.push_back(first + own[mirrored ? i + 1 : i + 2]);
    }
  }
  // Leaves before anything is created or switched off, so the objects passed in stay as they were.
  if (vertices.empty()) return nullptr;
  Object& combined = Object::Create(std::string(kCombined), &Owner());
  auto& renderer = combined.Add<MeshRenderer>();
  renderer.mesh = std::make_shared<Mesh>(std::move(vertices), std::move(indices));
  renderer.material = material;
  renderer.SetStatic(true);
  for (Object* object : allObjs) {
    if (object) object->SetActive(false);
  }
  return &combined;
}

void RunTimeMeshCombine::DetachAllChildren() {
  // Children may share a name, so each name is searched until none is left.
  for (const BakedLightInfo& info : allObjects) {
    while (Object* child = Owner().Find(info.childname)) child->DestroyNow();
  }
}

}  // namespace Kestrune
