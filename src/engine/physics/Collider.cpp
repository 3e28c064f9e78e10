/*
 * Keeps the physics world in step with collider components. Enabling a collider adds it, and
 * disabling or destroying it takes it out. `state_` is its link to the world: while it is null,
 * setters only store their values, and otherwise they ask the world to reshape the collider. A
 * mesh collider's lists and a drawn model's triangles both arrive through `SetMesh`.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/RunState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"

namespace Engine {

REGISTER_COMPONENT(BoxCollider);
REGISTER_COMPONENT(SphereCollider);
REGISTER_COMPONENT(CapsuleCollider);
REGISTER_COMPONENT(MeshCollider);

void Collider::Reflect(Schema<Collider>& schema) {
  schema.Property("center", &Collider::Center, &Collider::SetCenter)
      .Property("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger);
}

Collider::~Collider() {
  // The world may be gone before its colliders, so it is looked up and may be null. Casts return
  // pointers to colliders held by the world, so none may stay there after its end.
  if (auto* world = FindRunState<PhysicsWorld>()) world->Remove(*this);
}

void Collider::SetCenter(Vec3 center) {
  center_ = center;
  Reshape();
}

void Collider::SetIsTrigger(bool isTrigger) {
  if (isTrigger == isTrigger_) return;
  isTrigger_ = isTrigger;
  // A trigger stands apart from its body, a solid is part of it.
  if (state_) {
    // The flag has already changed, so adding the collider again places it as its new kind.
    // Outside the world, storing the flag is enough.
    RunState<PhysicsWorld>().Remove(*this);
    RunState<PhysicsWorld>().Add(*this);
  }
}

Rigidbody* Collider::AttachedRigidbody() const {
  // The search starts at the collider's own object and goes up. A body that is not running is
  // passed over, so a running one on a grandparent can still be the answer.
  for (const Object* object = &Owner(); object; object = object->Parent()) {
    for (Rigidbody* body : object->GetAll<Rigidbody>()) {
      if (body->IsRunning()) return body;
    }
  }
  return nullptr;
}

Bounds Collider::WorldBounds() const {
  Bounds bounds;
  // Bounds with nothing added stand for a collider that has no shape in the world.
  if (!state_ || !state_->shape) return bounds;
  btVector3 low, high;
  // The offset is turned into a world position by the whole transform, but the shape itself gets
  // only position and rotation; any scale must already be in it.
  state_->shape->getAabb(ToBullet(Owner().TransformPoint(center_), Owner().Rotation()), low, high);
  bounds.Add(FromBullet(low));
  bounds.Add(FromBullet(high));
  return bounds;
}

void Collider::Reshape() {
  // Every shape setter ends here, after its field is written, so the world can read the new value.
  if (state_) RunState<PhysicsWorld>().Reshape(*this);
}

void Collider::OnEnable() { RunState<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
  if (auto* world = FindRunState<PhysicsWorld>()) world->Remove(*this);
}

void Collider::OnLayerChange() {
  // Refreshes the whole object, since the layer belongs to it and not to one collider.
  if (state_) RunState<PhysicsWorld>().Refilter(Owner());
}

void BoxCollider::Reflect(Schema<BoxCollider>& schema) {
  schema.Base<Collider>().Property("size", &BoxCollider::Size, &BoxCollider::SetSize);
}

void BoxCollider::SetSize(Vec3 size) {
  size_ = size;
  Reshape();
}

void SphereCollider::Reflect(Schema<SphereCollider>& schema) {
  schema.Base<Collider>().Property("radius", &SphereCollider::Radius, &SphereCollider::SetRadius);
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  Reshape();
}

void CapsuleCollider::Reflect(Schema<CapsuleCollider>& schema) {
  schema.Base<Collider>()
      .Property("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius)
      .Property("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight)
      .Property("direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection);
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  Reshape();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  Reshape();
}

void CapsuleCollider::SetDirection(CapsuleAxis direction) {
  direction_ = direction;
  Reshape();
}

void MeshCollider::Reflect(Schema<MeshCollider>& schema) {
  const auto vertices = [](const MeshCollider& self) {
    // A missing mesh reads as an empty list.
    return self.mesh_ ? self.mesh_->vertices : std::vector<Vec3>{};
  };
  const auto setVertices = [](MeshCollider& self, std::vector<Vec3> vertices) {
    // The held mesh is const and may be shared with other colliders, so it is copied, one list is
    // replaced, and the copy is set. Setting vertices therefore keeps the triangles, and the other
    // way round.
    TriangleMesh mesh = self.mesh_ ? *self.mesh_ : TriangleMesh{};
    mesh.vertices = std::move(vertices);
    self.SetMesh(std::make_shared<const TriangleMesh>(std::move(mesh)));
  };
  const auto indices = [](const MeshCollider& self) {
    return self.mesh_ ? self.mesh_->indices : std::vector<int>{};
  };
  const auto setIndices = [](MeshCollider& self, std::vector<int> indices) {
    TriangleMesh mesh = self.mesh_ ? *self.mesh_ : TriangleMesh{};
    mesh.indices = std::move(indices);
    self.SetMesh(std::make_shared<const TriangleMesh>(std::move(mesh)));
  };
  schema.Base<Collider>()
      .Property("vertices", vertices, setVertices)
      .Property("triangles", indices, setIndices);
}

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
  mesh_ = std::move(mesh);
  Reshape();
}

void MeshCollider::SetModel(Asset<Engine::Mesh> model) {
  model_ = std::move(model);
  // No model also clears the triangles, so those of the former model do not linger.
  if (!model_) return SetMesh(nullptr);
  auto mesh = std::make_shared<TriangleMesh>();
  // Only positions are taken, into a mesh of this collider's own; later changes to the model do
  // not reach it until it is set again.
  for (const MeshVertex& vertex : model_->Vertices()) mesh->vertices.push_back(vertex.position);
  for (uint32_t index : model_->Indices()) mesh->indices.push_back(static_cast<int>(index));
  SetMesh(std::move(mesh));
}

}  // namespace Engine
