#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

// Only the physics sources include this. The library's types are declared, never defined, here.
class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btQuaternion;
class btRigidBody;
class btTransform;
class btTriangleIndexVertexArray;
class btTypedConstraint;
class btVector3;

namespace Engine {

btVector3 ToBullet(Vec3 v);
btQuaternion ToBullet(Quat q);
btTransform ToBullet(Vec3 position, Quat rotation);
Vec3 FromBullet(const btVector3& v);
Quat FromBullet(const btQuaternion& q);

namespace Detail {

struct BodyState;

// Tells the world's filter what a library object stands for.
enum class Entry { Collider = 1, Body = 2 };

struct ColliderState {
  ColliderState();
  ~ColliderState();

  Collider* collider = nullptr;
  uint64_t serial = 0;
  // The shape with the object's scale in it, or none for an empty mesh.
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> triangles;
  std::vector<Vec3> vertices;
  std::vector<int> indices;
  Vec3 shapeScale{0};
  bool shapeIsStale = true;
  // Solid convex colliders under a body are parts of its compound shape; all others stand alone.
  BodyState* body = nullptr;
  int part = -1;
  std::unique_ptr<btCollisionObject> object;
  bool inWorld = false;
  uint32_t poseVersion = 0;
  bool moved = false;
};

struct BodyState {
  BodyState();
  ~BodyState();

  Rigidbody* rigidbody = nullptr;
  uint64_t serial = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderState*> parts;
  // From the object's origin to the centre of mass, in the object's unscaled frame.
  Vec3 centerOfMass;
  bool isStale = true;
  bool inWorld = false;
  uint32_t poseVersion = 0;
  bool hasTarget = false;
  Vec3 targetPosition;
  Quat targetRotation;
  // The object's pose after each of the last two steps, to sweep what moves with it and to draw it between
  // them, and its pose version after the latest.
  bool hasStepPose = false;
  Vec3 stepPosition, lastStepPosition;
  Quat stepRotation, lastStepRotation;
  uint32_t stepPoseVersion = 0;
  bool isSweeping = false;
};

struct JointState {
  JointState();
  ~JointState();

  Joint* joint = nullptr;
  uint64_t serial = 0;
  // The joint's frame in each object's unscaled frame, taken when it was switched on.
  Vec3 positionInOwn, positionInConnected;
  Quat rotationInOwn, rotationInConnected;
  Ref<Rigidbody> connected;
  std::unique_ptr<btTypedConstraint> constraint;
  BodyState* ownBody = nullptr;
  BodyState* connectedBody = nullptr;
};

}  // namespace Detail

// The one simulated world of a run: it keeps the library's objects in step with the running colliders,
// bodies and joints, steps them once per fixed step and raises the contacts.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  void Start();

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Reshape(Collider& collider);
  void Add(Rigidbody& rigidbody);
  void Remove(Rigidbody& rigidbody);
  // After a setting of the body has changed.
  void Refresh(Rigidbody& rigidbody);
  void Add(Joint& joint);
  void Remove(Joint& joint);
  void Refilter(Object& object);

  // Builds what is missing and takes in poses that code has written since the last step. Cheap when nothing
  // was added, changed or moved since the last time.
  void Sync();
  // After something that the next `Sync` must take in, beyond a pose.
  void MarkUnsynced() { syncIsDue_ = true; }
  void Step(float seconds);

  std::vector<Physics::Hit> Cast(const Ray& ray, float radius, float maxDistance,
                                 const Physics::CastFilter& filter, bool nearestOnly);

  // Where an object is drawn: as it is, unless an interpolating body moves it.
  Mat4 DrawnLocalToWorld(const Object& object) const;

  Vec3 Gravity() const { return gravity_; }
  void SetGravity(Vec3 gravity) { gravity_ = gravity; }
  bool LayersMeet(int a, int b) const { return (meets_[a & 31] >> (b & 31)) & 1u; }
  void SetLayersMeet(int a, int b, bool meet);
  bool CanMeet(const btCollisionObject& a, const btCollisionObject& b) const;
  // The collider that a library object, or one part of it, stands for.
  Detail::ColliderState* Find(const btCollisionObject& object, int part) const;

  btDiscreteDynamicsWorld& World() { return *world_; }

 private:
  struct Contact {
    Ref<Collider> a, b;
    uint64_t first = 0, second = 0;
    bool isTrigger = false;
    // How far through the step it began, for colliders that were swept into it.
    float when = 1;
    auto Key() const { return std::pair(first, second); }
  };

  void LoadSettings();
  void AssignBodies();
  void BuildShape(Detail::ColliderState& state, Vec3 scale);
  void BuildBody(Detail::BodyState& state);
  void PlaceCollider(Detail::ColliderState& state);
  void TakeInBodyPose(Detail::BodyState& state);
  void FollowParts(Detail::BodyState& state);
  void BuildJoint(Detail::JointState& state);
  void DropJoint(Detail::JointState& state);
  void WriteBackBodies();
  void FindContacts();
  void SweepMovers(std::vector<Contact>& touching);
  void KeepStepPoses();
  void RaiseContacts(const std::vector<Contact>& entered, const std::vector<Contact>& exited,
                     const std::vector<Contact>& stayed);
  void WakeTouching(const btCollisionObject& object);
  void ForgetContacts(uint64_t serial);
  Detail::BodyState* BodyOf(const Rigidbody* rigidbody) const;

  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;

  std::vector<std::unique_ptr<Detail::ColliderState>> colliders_;
  std::vector<std::unique_ptr<Detail::BodyState>> bodies_;
  std::vector<std::unique_ptr<Detail::JointState>> joints_;
  // Shapes that bodies may still point at until they are next built.
  std::vector<std::unique_ptr<btCollisionShape>> retiredShapes_;
  std::vector<std::unique_ptr<btTriangleIndexVertexArray>> retiredTriangles_;
  std::vector<Contact> contacts_;
  uint64_t nextSerial_ = 1;
  bool bodiesAreStale_ = false;
  bool syncIsDue_ = true;
  // `Object::PoseMarks` when the last sync began.
  uint64_t syncedPoseMarks_ = 0;
  // A collider under a position driver can move unmarked, so its world is synced every time.
  bool hasDrivenCollider_ = false;
  int interpolating_ = 0;
  Vec3 gravity_{0, -9.81f, 0};
  std::array<uint32_t, 32> meets_;
  // Lives as long as the world, so that its handlers end with it.
  Referable lifetime_;
};

}  // namespace Engine
