#pragma once

#include <memory>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/scene/Component.h"

namespace Engine {

class Mesh;
class Rigidbody;
namespace Detail {
struct ColliderState;
}

// A solid or a trigger volume that follows its object. Without a `Rigidbody` above it, it goes wherever the
// object is put, by code, an agent or an animation, and other bodies meet it there; under one, the body moves
// it. Its size grows with the object's scale.
//
// A collider takes part while it is running (enabled, on an active object). Switching it off takes it out of
// the world at once, for casts too, and ends its contacts without an exit.
class Collider : public Component {
 public:
  static void Reflect(Schema<Collider>& schema);
  ~Collider() override;

  // In the object's own space.
  Vec3 Center() const { return center_; }
  void SetCenter(Vec3 center);
  // A trigger reports what it touches and stops nothing.
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool isTrigger);

  // The body that moves it: the nearest `Rigidbody` on its object or above. None while that is not running.
  Rigidbody* AttachedRigidbody() const;
  // The world box around it as it was last placed; empty while it is not in the world.
  Bounds WorldBounds() const;

 protected:
  // Called when a field that shapes it changes, so that it is rebuilt before the next step or cast.
  void Reshape();

 private:
  friend class PhysicsWorld;

  void OnEnable() override;
  void OnDisable() override;
  void OnLayerChange() override;

  Vec3 center_;
  bool isTrigger_ = false;
  Detail::ColliderState* state_ = nullptr;
};

class BoxCollider : public Collider {
 public:
  static void Reflect(Schema<BoxCollider>& schema);

  // Full lengths along the object's axes.
  Vec3 Size() const { return size_; }
  void SetSize(Vec3 size);

 private:
  Vec3 size_{1};
};

class SphereCollider : public Collider {
 public:
  static void Reflect(Schema<SphereCollider>& schema);

  float Radius() const { return radius_; }
  void SetRadius(float radius);

 private:
  float radius_ = 0.5f;
};

// The axis a capsule lies along.
enum class CapsuleAxis { X, Y, Z };

// A cylinder with round ends, standing along one of the object's axes.
class CapsuleCollider : public Collider {
 public:
  static void Reflect(Schema<CapsuleCollider>& schema);

  float Radius() const { return radius_; }
  void SetRadius(float radius);
  // End to end, caps included; never less than the diameter.
  float Height() const { return height_; }
  void SetHeight(float height);
  CapsuleAxis Direction() const { return direction_; }
  void SetDirection(CapsuleAxis direction);

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  CapsuleAxis direction_ = CapsuleAxis::Y;
};

// Triangles in an object's own space, three indices each, wound either way.
struct TriangleMesh {
  std::vector<Vec3> vertices;
  std::vector<int> indices;
};

// A surface made of triangles, for level geometry: a drawn model's or its own list. It has no inside: a body
// that gets through a triangle is on the other side. On a moving `Rigidbody` it takes no part in collisions,
// only in casts and triggers.
class MeshCollider : public Collider {
 public:
  static void Reflect(Schema<MeshCollider>& schema);

  const std::shared_ptr<const TriangleMesh>& Mesh() const { return mesh_; }
  // Shared, not copied: the mesh must not change while a collider holds it.
  void SetMesh(std::shared_ptr<const TriangleMesh> mesh);
  // Takes the model's triangles.
  void SetModel(Asset<Engine::Mesh> model);

 private:
  std::shared_ptr<const TriangleMesh> mesh_;
  Asset<Engine::Mesh> model_;
};

}  // namespace Engine
