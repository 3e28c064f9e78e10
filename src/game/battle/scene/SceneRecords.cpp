/*
 * Describes the scene's stored records to the schema and turns collider records into live objects.
 * A collider record, read through the schema or built by one of two factories, carries a type tag
 * that decides which of its shape fields count. When a group is asked for its colliders, it walks
 * its records and makes one child object for each beneath its parent object, so every recorded
 * pose is relative to that parent.
 */
#include "game/battle/scene/SceneRecords.h"

#include "engine/physics/Collider.h"

namespace Kestrune {

REGISTER_COMPONENT(SceneColliders);
REGISTER_COMPONENT(SceneOffMeshLink);
REGISTER_COMPONENT(environmentManage);

void ColliderInfo::Reflect(Schema<ColliderInfo>& schema) {
  schema.Field("type", &ColliderInfo::type)
      .Field("name", &ColliderInfo::name)
      .Field("layer", &ColliderInfo::layer)
      .Field("position", &ColliderInfo::position)
      .Field("rotation", &ColliderInfo::rotation)
      .Field("scale", &ColliderInfo::scale)
      .Field("center", &ColliderInfo::center)
      .Field("size", &ColliderInfo::size)
      .Field("radius", &ColliderInfo::radius)
      .Field("height", &ColliderInfo::height)
      .Field("direction", &ColliderInfo::direction);
}

// Fills only the name, layer and pose; the type and shape keep their defaults, a box of size 1,
// until a factory overwrites them.
ColliderInfo::ColliderInfo(std::string name, int layer, Vec3 position, Vec3 rotation, Vec3 scale)
    : name(std::move(name)), layer(layer), position(position), rotation(rotation), scale(scale) {}

ColliderInfo ColliderInfo::Box(std::string name, int layer, Vec3 position, Vec3 rotation, Vec3 scale,
                               Vec3 center, Vec3 size) {
  ColliderInfo info(std::move(name), layer, position, rotation, scale);
  info.type = ColliderType::BOX;
  info.center = center;
  info.size = size;
  return info;
}

ColliderInfo ColliderInfo::Capsule(std::string name, int layer, Vec3 position, Vec3 rotation, Vec3 scale,
                                   Vec3 center, float radius, float height, int direction) {
  ColliderInfo info(std::move(name), layer, position, rotation, scale);
  info.type = ColliderType::CAPSULE;
  info.center = center;
  info.radius = radius;
  info.height = height;
  // Stored as given; the range is enforced only when the collider is made.
  info.direction = direction;
  return info;
}

void SceneColliderInfo::Reflect(Schema<SceneColliderInfo>& schema) {
  schema.Base<BindLevel>()
      .Field("obj", &SceneColliderInfo::obj)
      .Field("colliderInfos", &SceneColliderInfo::colliderInfos);
}

// Keeps no note of what it has made, so a second call adds a second set of children under the same
// parent.
void SceneColliderInfo::CreateSceneColliders() {
  Object* parent = obj.Get();
  if (!parent) return;
  for (const ColliderInfo& info : colliderInfos) {
    Object& made = Object::Create(info.name, parent);
    made.SetLocalPosition(info.position);
    made.SetLocalEuler(info.rotation);
    made.SetLocalScale(info.scale);
    made.SetLayer(info.layer);
    // A box reads only its centre and size; any other type falls through to the capsule below.
    if (info.type == ColliderType::BOX) {
      auto& box = made.Add<BoxCollider>();
      box.SetCenter(info.center);
      box.SetSize(info.size);
      continue;
    }
    auto& capsule = made.Add<CapsuleCollider>();
    capsule.SetCenter(info.center);
    capsule.SetRadius(info.radius);
    capsule.SetHeight(info.height);
    // Clamping keeps the cast within the three axes: a stored 5 becomes 2 (z) and -1 becomes 0
    // (x).
    capsule.SetDirection(static_cast<CapsuleAxis>(std::clamp(info.direction, 0, 2)));
  }
}

void SceneColliders::Reflect(Schema<SceneColliders>& schema) {
  schema.Field("allColliders", &SceneColliders::allColliders)
      .Field("colliderInfo", &SceneColliders::colliderInfo)
      .Field("curLevelIndex", &SceneColliders::curLevelIndex);
}

void SceneColliders::SeekGameObjectInCollection(const Object& obj, const Success& success) {
  SeekByObject(allColliders, &SceneColliderInfo::obj, obj, success);
}

void SceneObjectState::Reflect(Schema<SceneObjectState>& schema) {
  schema.Field("obj", &SceneObjectState::obj)
      .Field("mode", &SceneObjectState::mode)
      .Field("aniName", &SceneObjectState::aniName)
      .Field("clip", &SceneObjectState::clip);
}

void environmentManage::Reflect(Schema<environmentManage>& schema) {
  schema.Field("Environments", &environmentManage::Environments);
}

}  // namespace Kestrune
