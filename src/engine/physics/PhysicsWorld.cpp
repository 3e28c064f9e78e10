/*
 * Keeps a Bullet dynamics world in step with the scene's colliders, rigidbodies and joints, and
 * reports the contacts found in it. Adding and changing components mostly records what is stale
 * and sets `syncIsDue_`; Sync later builds or moves the library's objects to match. Step runs
 * Sync, advances the simulation, writes poses back to the scene, raises contacts and keeps the
 * poses that sweeping compares with. The lists here own the state structs, while components hold
 * bare `state_` pointers to them, which are cleared whenever a state goes.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/content/Content.h"
#include "engine/content/Document.h"
#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {

// Bodies that move slower than their thresholds for this long fall asleep. The library's two seconds leave
// dropped things rocking long after they look still.
constexpr float kSleepDelay = 0.5f;
// Contacts closer than this count as touching. Resting bodies hover about the library's margins.
constexpr float kCollisionTouch = 0.01f;
// Surfaces roll and spin to a stop instead of for ever.
constexpr float kRollingFriction = 0.02f;
constexpr float kSpinningFriction = 0.02f;
constexpr float kFriction = 0.6f;
// The floor for half extents and radii, so that no shape is built with a size of zero, and the
// least move that makes a body sweep.
constexpr float kSmallest = 1e-4f;

// Weighs a collider for the centre of mass. Round shapes take the largest scale of the three axes,
// so a sphere of radius 0.5 under a scale of (1, 2, 1) counts with radius 1, about 4.19. A kind
// not handled here, such as a mesh, gives 0.
float Volume(const Collider& collider, Vec3 scale) {
  scale = glm::abs(scale);
  if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    const Vec3 size = glm::abs(box->Size()) * scale;
    return size.x * size.y * size.z;
  }
  const float most = std::max({scale.x, scale.y, scale.z});
  if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    const float r = sphere->Radius() * most;
    return 4.f / 3.f * kPi * r * r * r;
  }
  if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    const float r = capsule->Radius() * most;
    // The height includes both caps, so they come off it: height 2 and radius 0.5 leave a cylinder
    // of length 1 and a volume of about 1.31. Clamping at 0 turns a capsule shorter than its caps
    // into a sphere.
    const float length = std::max(0.f, capsule->Height() * most - 2 * r);
    return kPi * r * r * (length + 4.f / 3.f * r);
  }
  return 0;
}

// Tells which colliders become parts of their body's shape. Triggers and meshes do not: they keep
// `part` at -1 and PlaceCollider gives them a library object of their own, which follows the scene
// object.
bool IsSolidPart(const Collider& collider) {
  return !collider.IsTrigger() && !dynamic_cast<const MeshCollider*>(&collider);
}

// Damping in the library takes away a fraction per second compounded; drag takes away a share of the velocity
// per step, as players of other games expect it to.
float DampingFor(float drag) {
  if (drag <= 0) return 0;
  // The library multiplies velocity by (1 - damping) to the power of the step, so the exponent
  // here cancels out and one step divides velocity by 1 + drag * step. Where drag * step is 0.25,
  // the body keeps 0.8 of its velocity after each step.
  return Clamp01(1 - std::pow(1 + drag * Time::kFixedStep, -1 / Time::kFixedStep));
}

// Counts the ancestors, 0 for a root, so that bodies can be written back from the top of the
// hierarchy down.
int Depth(const Object& object) {
  int depth = 0;
  for (const Object* above = object.Parent(); above; above = above->Parent()) ++depth;
  return depth;
}

// Takes the place of the library's own group and mask test when the broadphase finds a pair. That
// is why objects can enter the world with AllFilter on both sides: layers and shared bodies are
// judged in CanMeet alone.
class LayerFilter final : public btOverlapFilterCallback {
 public:
  explicit LayerFilter(const PhysicsWorld& world) : world_(world) {}

  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return world_.CanMeet(*static_cast<btCollisionObject*>(a->m_clientObject),
                          *static_cast<btCollisionObject*>(b->m_clientObject));
  }

 private:
  const PhysicsWorld& world_;
};

// A fast body that sweeps its step foresees what it is about to meet and keeps that contact until the next
// step, outside the pairs the broadphase keeps. Whatever leaves the world between steps takes such contacts
// with it, so that nothing is left naming an object that is gone.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void removeRigidBody(btRigidBody* body) override {
    ForgetForeseen(*body);
    btDiscreteDynamicsWorld::removeRigidBody(body);
  }

  void removeCollisionObject(btCollisionObject* object) override {
    ForgetForeseen(*object);
    btDiscreteDynamicsWorld::removeCollisionObject(object);
  }

 private:
  void ForgetForeseen(const btCollisionObject& object) {
    // Runs from the back, because a removed entry is replaced by the last one, which has then been
    // looked at already. Running forwards would skip the entry that is swapped in.
    for (int i = m_predictiveManifolds.size() - 1; i >= 0; --i) {
      btPersistentManifold* manifold = m_predictiveManifolds[i];
      if (manifold->getBody0() != &object && manifold->getBody1() != &object) continue;
      m_dispatcher1->releaseManifold(manifold);
      m_predictiveManifolds.swap(i, m_predictiveManifolds.size() - 1);
      m_predictiveManifolds.pop_back();
    }
  }
};

}  // namespace

btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }
// The library takes a quaternion as x, y, z, w, while the constructor of `Quat` takes w first, so
// the two directions list the parts in a different order.
btQuaternion ToBullet(Quat q) { return {q.x, q.y, q.z, q.w}; }
btTransform ToBullet(Vec3 position, Quat rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}
Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quat FromBullet(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

namespace Detail {
// Defined here, where the library's headers are included, so that the library objects these
// structs own are complete types when they are destroyed.
ColliderState::ColliderState() = default;
ColliderState::~ColliderState() = default;
BodyState::BodyState() = default;
BodyState::~BodyState() = default;
JointState::JointState() = default;
JointState::~JointState() = default;
}  // namespace Detail

using Detail::BodyState;
using Detail::ColliderState;
using Detail::JointState;

// The library keeps bare pointers to what it is given, so the configuration comes before the
// dispatcher and all four pieces before the world, and they must outlive it. Until settings say
// otherwise, every layer meets every other.
PhysicsWorld::PhysicsWorld() {
  meets_.fill(~0u);
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                           configuration_.get());
  filter_ = std::make_unique<LayerFilter>(*this);
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // Pushes overlapping bodies apart without adding that push to their velocity, so that they do
  // not spring away from each other.
  world_->getSolverInfo().m_splitImpulse = true;
  world_->getDispatchInfo().m_allowedCcdPenetration = 0.001f;
  // This is a global of the library, not a setting of this world, so it holds for any other world
  // in the process too.
  gDeactivationTime = kSleepDelay;
}

// Constraints go first, since they point to the bodies. Clearing every `state_` matters as much as
// emptying the world: a component that outlives this object would otherwise keep a pointer to a
// freed state.
PhysicsWorld::~PhysicsWorld() {
  for (auto& joint : joints_) DropJoint(*joint);
  for (auto& state : colliders_) {
    if (state->inWorld) world_->removeCollisionObject(state->object.get());
    state->collider->state_ = nullptr;
  }
  for (auto& state : bodies_) {
    if (state->inWorld) world_->removeRigidBody(state->body.get());
    state->rigidbody->state_ = nullptr;
  }
  for (auto& joint : joints_) joint->joint->state_ = nullptr;
}

void PhysicsWorld::Start() {
  LoadSettings();
  // Each run of the physics phase makes one step of the fixed length, whatever the frame took.
  During(Phase::Physics).Subscribe(lifetime_, [this] { Step(Time::kFixedStep); });
}

// "Physics/Layers" holds the gravity and, for each layer that does not meet every other, the layers it meets.
// Two layers meet when each row allows the other.
void PhysicsWorld::LoadSettings() {
  // Without the file, the gravity and the all-meeting layers set up earlier stay as they are.
  if (!Content::Exists("Physics/Layers.xml")) return;
  const Node root = LoadDocument("Physics/Layers");
  root.AllowOnly({"gravity"});
  gravity_ = AttributeOr(root, "gravity", gravity_);
  std::array<uint32_t, 32> rows;
  rows.fill(~0u);
  for (const Node& row : root.children) {
    if (row.name != "Layer") row.Fail("expected a <Layer>");
    row.AllowOnly({"index", "name", "meets"});
    const int index = ParseAttribute<int>(row.Require("index"));
    if (index < 0 || index > 31) row.Fail("a layer is from 0 to 31");
    // Rows are gathered first and combined below, since a pair depends on two of them. A layer
    // without a row allows all; if an index comes twice, the later row counts.
    rows[index] = ParseAttribute<LayerMask>(row.Require("meets")).bits;
  }
  for (int a = 0; a < 32; ++a) {
    for (int b = 0; b < 32; ++b) {
      // If layer 3 lists only layer 0 and layer 5 has no row, row 5 allows 3 but row 3 does not
      // allow 5, so the two do not meet. The result is the same for (a, b) and (b, a).
      const bool meet = ((rows[a] >> b) & 1u) && ((rows[b] >> a) & 1u);
      meets_[a] = meet ? meets_[a] | (1u << b) : meets_[a] & ~(1u << b);
    }
  }
}

void PhysicsWorld::SetLayersMeet(int a, int b, bool meet) {
  // Keeps the shifts and the index below 32 by wrapping: 33 is treated as layer 1.
  a &= 31;
  b &= 31;
  // Writes the bit in both rows, so that the table stays symmetric and LayersMeet gives one answer
  // in either order.
  for (auto [x, y] : {std::pair(a, b), std::pair(b, a)}) {
    meets_[x] = meet ? meets_[x] | (1u << y) : meets_[x] & ~(1u << y);
  }
  // Pairs already found stay until their objects are filtered again.
  for (auto& state : colliders_) {
    const int layer = state->collider->Owner().Layer();
    if (layer == a || layer == b) Refilter(state->collider->Owner());
  }
}

// Turns a library object from a contact or a sweep back into a collider. The user index says which
// struct the user pointer names, so both must be set together wherever an object is made.
ColliderState* PhysicsWorld::Find(const btCollisionObject& object, int part) const {
  if (object.getUserIndex() == static_cast<int>(Detail::Entry::Collider)) {
    return static_cast<ColliderState*>(object.getUserPointer());
  }
  if (object.getUserIndex() == static_cast<int>(Detail::Entry::Body)) {
    auto* body = static_cast<BodyState*>(object.getUserPointer());
    if (body->parts.empty()) return nullptr;
    // `part` is the child index in the body's compound. A body that uses its lone part's shape
    // directly has no child index and reports one such as -1, which here leads to part 0, that
    // very part.
    if (part < 0 || part >= static_cast<int>(body->parts.size())) part = 0;
    // The child index works as an index into `parts` because BuildBody fills the list and the
    // compound in the same order.
    return body->parts[part];
  }
  return nullptr;
}

// The rule behind both the broadphase filter and the sweeps. A body counts with the layer of its
// own object, not with those of its parts; a separate collider counts with its own.
bool PhysicsWorld::CanMeet(const btCollisionObject& a, const btCollisionObject& b) const {
  const auto layerAndBody = [](const btCollisionObject& object) -> std::pair<int, const void*> {
    if (object.getUserIndex() == static_cast<int>(Detail::Entry::Body)) {
      auto* body = static_cast<BodyState*>(object.getUserPointer());
      return {body->rigidbody->Owner().Layer(), body};
    }
    auto* collider = static_cast<ColliderState*>(object.getUserPointer());
    return {collider->collider->Owner().Layer(), collider->body};
  };
  const auto [layerA, bodyA] = layerAndBody(a);
  const auto [layerB, bodyB] = layerAndBody(b);
  // A trigger or mesh carried by a body has its own library object but names that body, so it
  // meets neither the body nor its other separate colliders. Two colliders without a body are not
  // held back here, as null does not count as shared.
  if (bodyA && bodyA == bodyB) return false;
  return LayersMeet(layerA, layerB);
}

BodyState* PhysicsWorld::BodyOf(const Rigidbody* rigidbody) const {
  return rigidbody ? rigidbody->state_ : nullptr;
}

// Only records the collider; its shape and library object are made in the next Sync. The state is
// on the heap, so `state_` stays valid while the list grows. Serials are not reused, so a collider
// that is added again counts as a new one in contacts.
void PhysicsWorld::Add(Collider& collider) {
  syncIsDue_ = true;
  if (collider.state_) return;
  auto state = std::make_unique<ColliderState>();
  state->collider = &collider;
  state->serial = nextSerial_++;
  collider.state_ = state.get();
  colliders_.push_back(std::move(state));
  bodiesAreStale_ = true;
}

void PhysicsWorld::Remove(Collider& collider) {
  syncIsDue_ = true;
  ColliderState* state = collider.state_;
  if (!state) return;
  if (state->inWorld) {
    // Has to come before the removal, which releases the manifolds that tell who is touching.
    WakeTouching(*state->object);
    world_->removeCollisionObject(state->object.get());
  }
  // The body's part list still names this state until BuildBody fills it again. Marking the body
  // stale makes the next Sync do that instead of going through the old list in FollowParts.
  if (state->body) state->body->isStale = true;
  // The pair is dropped silently: no exit is raised for a collider that goes this way.
  ForgetContacts(state->serial);
  collider.state_ = nullptr;
  // The body's compound may still point to this shape, and a mesh shape points to its triangles.
  // Both are kept until the end of the next Sync, when the body has been rebuilt without them.
  retiredShapes_.push_back(std::move(state->shape));
  retiredTriangles_.push_back(std::move(state->triangles));
  std::erase_if(colliders_, [state](const auto& kept) { return kept.get() == state; });
}

void PhysicsWorld::Reshape(Collider& collider) {
  syncIsDue_ = true;
  if (ColliderState* state = collider.state_) {
    state->shapeIsStale = true;
    bodiesAreStale_ = true;
  }
}

void PhysicsWorld::Add(Rigidbody& rigidbody) {
  syncIsDue_ = true;
  if (rigidbody.state_) return;
  auto state = std::make_unique<BodyState>();
  state->rigidbody = &rigidbody;
  state->serial = nextSerial_++;
  rigidbody.state_ = state.get();
  bodies_.push_back(std::move(state));
  bodiesAreStale_ = true;
}

void PhysicsWorld::Remove(Rigidbody& rigidbody) {
  syncIsDue_ = true;
  BodyState* state = rigidbody.state_;
  if (!state) return;
  // Constraints point to the library body that is about to go, so they are dropped first. The
  // joint states stay in the list, and Sync tries to build their constraints again.
  for (auto& joint : joints_) {
    if (joint->ownBody == state || joint->connectedBody == state) DropJoint(*joint);
  }
  if (state->inWorld) {
    WakeTouching(*state->body);
    world_->removeRigidBody(state->body.get());
  }
  // The colliders outlive the body. They are detached here so that none keeps a pointer to the
  // freed state, and AssignBodies then looks for another running body further up.
  for (auto& collider : colliders_) {
    if (collider->body != state) continue;
    collider->body = nullptr;
    collider->part = -1;
    collider->shapeIsStale = true;
    ForgetContacts(collider->serial);
  }
  rigidbody.state_ = nullptr;
  std::erase_if(bodies_, [state](const auto& kept) { return kept.get() == state; });
  bodiesAreStale_ = true;
}

// Marks the body for a full rebuild, which reads mass, drag, freezing and the other settings
// afresh and keeps the velocity of a body that is not kinematic.
void PhysicsWorld::Refresh(Rigidbody& rigidbody) {
  syncIsDue_ = true;
  if (BodyState* state = rigidbody.state_) state->isStale = true;
}

// The library filters a pair when it is found, so objects must leave the world and come back to be
// judged by new layers. Separate colliders are taken out now and placed again by Sync; a body is
// taken out and put back by its rebuild. Contacts are kept, so a trigger pair that no longer meets
// gets its exit in the next step.
void PhysicsWorld::Refilter(Object& object) {
  syncIsDue_ = true;
  for (auto& state : colliders_) {
    if (&state->collider->Owner() != &object || !state->inWorld) continue;
    world_->removeCollisionObject(state->object.get());
    state->inWorld = false;
  }
  for (auto& state : bodies_) {
    if (&state->rigidbody->Owner() == &object) state->isStale = true;
  }
}

// Records the rest pose now, although the constraint is built later in Sync, so that moving the
// bodies in between does not change where the angles count from.
void PhysicsWorld::Add(Joint& joint) {
  syncIsDue_ = true;
  if (joint.state_) return;
  auto state = std::make_unique<JointState>();
  state->joint = &joint;
  state->serial = nextSerial_++;
  state->connected = joint.connectedBody;
  const Object& own = joint.Owner();
  const Vec3 position = own.Position();
  state->positionInOwn = Vec3(0);
  state->rotationInOwn = Quat();
  if (Rigidbody* connected = joint.connectedBody.Get()) {
    const Object& other = connected->Owner();
    // The joint's place as seen from the connected object, with its rotation undone but no scale:
    // with that object at (0, 1, 0), unrotated, and the joint at (0, 3, 0), this is (0, 2, 0).
    // Without a connected body, the world pose is stored instead.
    state->positionInConnected = glm::conjugate(other.Rotation()) * (position - other.Position());
    state->rotationInConnected = glm::conjugate(other.Rotation()) * own.Rotation();
  } else {
    state->positionInConnected = position;
    state->rotationInConnected = own.Rotation();
  }
  joint.state_ = state.get();
  joints_.push_back(std::move(state));
}

void PhysicsWorld::Remove(Joint& joint) {
  syncIsDue_ = true;
  JointState* state = joint.state_;
  if (!state) return;
  DropJoint(*state);
  joint.state_ = nullptr;
  std::erase_if(joints_, [state](const auto& kept) { return kept.get() == state; });
}

// Takes the constraint away but leaves the joint's state and rest pose, so that BuildJoint can
// make it again. Calling it for a joint without a constraint does nothing.
void PhysicsWorld::DropJoint(JointState& state) {
  if (!state.constraint) return;
  world_->removeConstraint(state.constraint.get());
  // Read before the reset below, since the references come from the constraint. One of the two may
  // be the library's fixed body, which all joints to the world share, so an entry left on it would
  // outlast this joint.
  btRigidBody& a = state.constraint->getRigidBodyA();
  btRigidBody& b = state.constraint->getRigidBodyB();
  if (!state.joint->enableCollision) {
    a.setIgnoreCollisionCheck(&b, false);
    b.setIgnoreCollisionCheck(&a, false);
  }
  state.constraint.reset();
  // Sleeping bodies that the joint held up must wake, or they would stay where they hang.
  for (BodyState* body : {state.ownBody, state.connectedBody}) {
    if (body && body->body) body->body->activate(true);
  }
  state.ownBody = state.connectedBody = nullptr;
}

// A collider belongs to the nearest running body on its object or above.
void PhysicsWorld::AssignBodies() {
  bodiesAreStale_ = false;
  for (auto& state : colliders_) {
    BodyState* body = nullptr;
    for (const Object* object = &state->collider->Owner(); object && !body; object = object->Parent()) {
      for (Rigidbody* rigidbody : object->GetAll<Rigidbody>()) {
        // A body that is not running has no state, so the search goes past it to the next one
        // above.
        if (rigidbody->state_) {
          body = rigidbody->state_;
          break;
        }
      }
    }
    if (body == state->body) continue;
    // Both the body that loses the collider and the one that gains it need a new shape and centre
    // of mass.
    if (state->body) state->body->isStale = true;
    if (body) body->isStale = true;
    // Its own library object leaves the world, since the collider may now become a part of a body.
    // If it does not, PlaceCollider puts it back in the same Sync.
    if (state->inWorld) {
      world_->removeCollisionObject(state->object.get());
      state->inWorld = false;
    }
    // A pair that still touches after the change of body enters anew in the next step.
    ForgetContacts(state->serial);
    state->body = body;
    state->part = -1;
  }
}

// Makes the library shape with the world scale worked into its size, as the library's objects have
// no scale here. It leaves the shape null if the collider has no usable geometry, and the methods
// that place colliders and build bodies skip such a state.
void PhysicsWorld::BuildShape(ColliderState& state, Vec3 scale) {
  state.shapeIsStale = false;
  state.shapeScale = scale;
  const Collider& collider = *state.collider;
  const Vec3 size = glm::abs(scale);
  const float most = std::max({size.x, size.y, size.z});
  std::unique_ptr<btCollisionShape> shape;
  if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    const Vec3 half = glm::max(glm::abs(box->Size()) * size / 2.f, Vec3(kSmallest));
    auto made = std::make_unique<btBoxShape>(ToBullet(half));
    // A box's margin lies within its half extents, so a thin box needs a smaller one: a least half
    // extent of 0.05 gives 0.01, while anything from 0.2 upwards keeps 0.04.
    made->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    shape = std::move(made);
  } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    shape = std::make_unique<btSphereShape>(std::max(kSmallest, std::abs(sphere->Radius()) * most));
  } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    const int axis = static_cast<int>(capsule->Direction());
    const float along = size[axis];
    // The scale along the capsule stretches its height and the larger of the other two its radius.
    // Upright with scale (1, 3, 2), radius 0.5 and height 2, the radius becomes 1 and the cylinder
    // 2 * 3 - 2 = 4 long.
    const float across = std::max(size[(axis + 1) % 3], size[(axis + 2) % 3]);
    const float radius = std::max(kSmallest, std::abs(capsule->Radius()) * across);
    const float length = std::max(0.f, std::abs(capsule->Height()) * along - 2 * radius);
    // The library has a class for each axis, and its height is that of the cylinder without the
    // caps.
    if (axis == 0) shape = std::make_unique<btCapsuleShapeX>(radius, length);
    if (axis == 1) shape = std::make_unique<btCapsuleShape>(radius, length);
    if (axis == 2) shape = std::make_unique<btCapsuleShapeZ>(radius, length);
  } else if (auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
    state.vertices.clear();
    state.indices.clear();
    if (const auto& triangles = mesh->Mesh()) {
      for (Vec3 vertex : triangles->vertices) state.vertices.push_back(vertex * scale);
      const int count = static_cast<int>(triangles->vertices.size());
      // Leaves out a last triangle with fewer than three indices and any triangle that names a
      // vertex out of range, as the library would read past the array.
      for (size_t i = 0; i + 2 < triangles->indices.size(); i += 3) {
        const int* corner = &triangles->indices[i];
        if (std::all_of(corner, corner + 3, [count](int index) { return index >= 0 && index < count; })) {
          state.indices.insert(state.indices.end(), corner, corner + 3);
        }
      }
    }
    retiredTriangles_.push_back(std::move(state.triangles));
    if (!state.indices.empty()) {
      // The library reads `indices` and `vertices` in place and makes no copy, so neither may
      // change or move while this shape is in use.
      state.triangles = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(state.indices.size() / 3), state.indices.data(), 3 * sizeof(int),
          static_cast<int>(state.vertices.size()), &state.vertices[0].x, sizeof(Vec3));
      shape = std::make_unique<btBvhTriangleMeshShape>(state.triangles.get(), true);
    }
  }
  // An object must not be in the world without a shape, so it leaves first. PlaceCollider sees
  // that it is out and puts it back with the new shape.
  if (state.inWorld) {
    world_->removeCollisionObject(state.object.get());
    state.inWorld = false;
  }
  if (state.object) state.object->setCollisionShape(nullptr);
  // The body's compound may point to the old shape until the body is rebuilt, so the shape is
  // retired instead of destroyed.
  retiredShapes_.push_back(std::move(state.shape));
  state.shape = std::move(shape);
  if (state.body) state.body->isStale = true;
}

// Makes or remakes the library body from its colliders and settings. It needs shapes and body
// assignments that are up to date, and it leaves the body in the world with its constraints
// dropped.
void PhysicsWorld::BuildBody(BodyState& state) {
  state.isStale = false;
  Rigidbody& rigidbody = *state.rigidbody;
  const Object& object = rigidbody.Owner();
  const Vec3 position = object.Position();
  const Quat rotation = object.Rotation();
  const Quat inverse = glm::conjugate(rotation);

  state.parts.clear();
  Vec3 weighted(0);
  float total = 0;
  for (auto& collider : colliders_) {
    if (collider->body != &state) continue;
    collider->part = -1;
    if (!collider->shape || !IsSolidPart(*collider->collider)) continue;
    const Object& owner = collider->collider->Owner();
    // Even a collider without volume gets a tiny weight, so that the total is above 0 as soon as
    // there is a part.
    const float volume = std::max(Volume(*collider->collider, owner.WorldScale()), 1e-9f);
    weighted += owner.TransformPoint(collider->collider->Center()) * volume;
    total += volume;
    // This number must equal the child index in the compound, as Find and FollowParts rely on it.
    // The compound below is therefore filled in the order of `parts`.
    collider->part = static_cast<int>(state.parts.size());
    state.parts.push_back(collider.get());
  }
  // The mean of the part centres weighted by volume, turned into the object's axes: volumes 1 and
  // 3 centred at x = 0 and x = 4 balance at x = 3. The library places a body by its centre of
  // mass, so each pose that passes between the two sides is shifted by this offset.
  state.centerOfMass = total > 0 ? inverse * (weighted / total - position) : Vec3(0);
  const Vec3 bodyPosition = position + rotation * state.centerOfMass;
  const btTransform bodyFrame = ToBullet(bodyPosition, rotation);

  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(state.parts.size()));
  for (ColliderState* part : state.parts) {
    const Object& owner = part->collider->Owner();
    const btTransform world = ToBullet(owner.TransformPoint(part->collider->Center()), owner.Rotation());
    compound->addChildShape(bodyFrame.inverse() * world, part->shape.get());
  }

  // A lone part on the body's own object sits at the centre of mass, and the library sweeps fast bodies
  // only when their shape is convex.
  const bool alone = state.parts.size() == 1 && &state.parts[0]->collider->Owner() == &object;
  btCollisionShape* shape = alone ? state.parts[0]->shape.get() : compound.get();
  const bool kinematic = rigidbody.IsKinematic();
  // A mass of 0 tells the library that nothing can push the body. Other bodies get at least 1e-4,
  // so that they are not taken for fixed ones.
  const float mass = kinematic ? 0.f : std::max(rigidbody.Mass(), 1e-4f);
  btVector3 inertia(0, 0, 0);
  if (mass > 0) {
    if (state.parts.empty()) {
      // An empty compound has no extent, so a body without parts turns like a small ball.
      btSphereShape(0.1f).calculateLocalInertia(mass, inertia);
    } else {
      shape->calculateLocalInertia(mass, inertia);
    }
  }

  btVector3 velocity(0, 0, 0), spin(0, 0, 0);
  // A rebuild must not stop a moving body, so its velocities are read here and given back below.
  // The body leaves the world before its shape and mass change, and returns with pairs that are
  // filtered anew.
  if (state.body) {
    velocity = state.body->getLinearVelocity();
    spin = state.body->getAngularVelocity();
    if (state.inWorld) world_->removeRigidBody(state.body.get());
    state.inWorld = false;
    state.body->setCollisionShape(shape);
    state.body->setMassProps(mass, inertia);
    state.body->updateInertiaTensor();
  } else {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_friction = kFriction;
    info.m_rollingFriction = kRollingFriction;
    info.m_spinningFriction = kSpinningFriction;
    state.body = std::make_unique<btRigidBody>(info);
    state.body->setUserIndex(static_cast<int>(Detail::Entry::Body));
    state.body->setUserPointer(&state);
  }
  // The old compound is destroyed here, which may only happen after the body was pointed to its
  // new shape above.
  state.compound = std::move(compound);
  btRigidBody& body = *state.body;
  body.setWorldTransform(bodyFrame);
  // Both transforms are set alike, because the library works out a kinematic body's velocity from
  // the difference between them. A rebuild is not a movement.
  body.setInterpolationWorldTransform(bodyFrame);
  int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  // Without this flag, adding the body to the world would replace its gravity with the world's.
  // Each body carries its own here, and Step keeps it up to date.
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.setGravity(rigidbody.UsesGravity() ? ToBullet(gravity_) : btVector3(0, 0, 0));
  body.setDamping(DampingFor(rigidbody.Drag()), DampingFor(rigidbody.AngularDrag()));
  body.setAngularFactor(rigidbody.FreezesRotation() ? 0.f : 1.f);
  body.setSleepingThresholds(rigidbody.linearSleep_, rigidbody.angularSleep_);
  if (kinematic) {
    body.setLinearVelocity({0, 0, 0});
    body.setAngularVelocity({0, 0, 0});
    // A kinematic body never falls asleep. Leaving this state takes `forceActivationState`, as the
    // plain setter ignores a body that has it, which matters when a body stops being kinematic.
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
    body.setLinearVelocity(velocity);
    body.setAngularVelocity(spin);
    // Small bodies sweep through their step, so that they do not pass through thin walls.
    btVector3 low, high;
    shape->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 half = (high - low) * 0.5f;
    const float smallest =
        state.parts.empty() ? 0.1f : std::max(kSmallest, std::min({half.x(), half.y(), half.z()}));
    // A ball of radius 0.5 is swept once it moves more than 0.5 in a step, with an inner ball of
    // radius 0.4. The inner ball is smaller than the shape, so that surfaces already touching do
    // not stop it.
    body.setCcdMotionThreshold(smallest);
    body.setCcdSweptSphereRadius(0.8f * smallest);
  }
  world_->addRigidBody(&body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
  state.inWorld = true;
  state.poseVersion = object.PoseVersion();
  state.hasTarget = false;

  // Constraint frames count from the centre of mass, which may have changed. Sync builds joints
  // after bodies, so the dropped ones come back in the same pass.
  for (auto& joint : joints_) {
    if (joint->ownBody == &state || joint->connectedBody == &state) DropJoint(*joint);
  }
}

// Code, an agent or an animation may have moved the object since the body last wrote it.
void PhysicsWorld::TakeInBodyPose(BodyState& state) {
  Rigidbody& rigidbody = *state.rigidbody;
  Object& object = rigidbody.Owner();
  const uint32_t version = object.PoseVersion();
  if (!state.hasTarget && version == state.poseVersion) return;
  Vec3 position = object.Position();
  Quat rotation = object.Rotation();
  // A target pose wins over the object's own and is used once. It is written to the object too, so
  // that the scene and the library agree.
  if (state.hasTarget) {
    position = state.targetPosition;
    rotation = state.targetRotation;
    state.hasTarget = false;
    rigidbody.Owner().SetPose(position, rotation);
  }
  // Read again after SetPose, so that this write is not taken for a movement from outside the next
  // time.
  state.poseVersion = object.PoseVersion();
  btRigidBody& body = *state.body;
  const btTransform frame = ToBullet(position + rotation * state.centerOfMass, rotation);
  body.setWorldTransform(frame);
  // A kinematic body keeps its old interpolation transform, so that the library sees a movement
  // and gives it the velocity that pushes others. Any other body is simply put in its new place,
  // with its velocity unchanged, and woken.
  if (!rigidbody.IsKinematic()) {
    body.setInterpolationWorldTransform(frame);
    body.activate(true);
  }
  // The broadphase still holds the bounds of the old place.
  world_->updateSingleAabb(&body);
}

// Parts on other objects may have been moved against the body, by an animation say.
void PhysicsWorld::FollowParts(BodyState& state) {
  const Object& object = state.rigidbody->Owner();
  // When the body uses its lone part's shape directly, that part is on the body's own object and
  // cannot move against it.
  if (state.body->getCollisionShape() != state.compound.get()) return;
  for (ColliderState* part : state.parts) {
    const Object& owner = part->collider->Owner();
    if (&owner == &object || owner.PoseVersion() == part->poseVersion) continue;
    const btTransform frame = state.body->getWorldTransform();
    const btTransform local =
        frame.inverse() * ToBullet(owner.TransformPoint(part->collider->Center()), owner.Rotation());
    const btTransform& kept = state.compound->getChildTransform(part->part);
    // A new pose version does not say that the part moved against the body, so the local
    // transforms are compared: more than 1e-5 apart, or turned noticeably. The dot product is
    // taken without its sign, since q and -q are the same rotation. The centre of mass and the
    // inertia stay as they were built.
    if ((local.getOrigin() - kept.getOrigin()).length2() > 1e-10f ||
        std::abs(local.getRotation().dot(kept.getRotation())) < 1 - 1e-6f) {
      state.compound->updateChildTransform(part->part, local, true);
    }
  }
}

// Keeps the library object of a collider that is no part of a body: a fixed collider, a trigger or
// a mesh. Those without a shape stay out of the world.
void PhysicsWorld::PlaceCollider(ColliderState& state) {
  if (!state.shape) return;
  const Object& object = state.collider->Owner();
  const uint32_t version = object.PoseVersion();
  if (!state.object) {
    state.object = std::make_unique<btCollisionObject>();
    state.object->setUserIndex(static_cast<int>(Detail::Entry::Collider));
    state.object->setUserPointer(&state);
    state.object->setFriction(kFriction);
    state.object->setRollingFriction(kRollingFriction);
    state.object->setSpinningFriction(kSpinningFriction);
  }
  btCollisionObject& body = *state.object;
  // Whatever changes the shape or the filtering takes the object out of the world first, so being
  // out is the sign that shape and flags must be set again.
  const bool fresh = !state.inWorld;
  if (fresh || version != state.poseVersion) {
    state.poseVersion = version;
    body.setWorldTransform(ToBullet(object.TransformPoint(state.collider->Center()), object.Rotation()));
    state.moved = true;
  }
  if (fresh) {
    body.setCollisionShape(state.shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // The library still finds contacts for a trigger but does not push anything with them.
    if (state.collider->IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    world_->addCollisionObject(&body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    state.inWorld = true;
  }
  // `moved` stays set until the end of Step, so that FindContacts can tell which colliders moved
  // into a sleeper.
  if (state.moved) {
    // Fixed colliders rest until they move; a moved one is looked at again in the next step.
    body.forceActivationState(ACTIVE_TAG);
    world_->updateSingleAabb(&body);
  }
}

void PhysicsWorld::BuildJoint(JointState& state) {
  Joint& joint = *state.joint;
  BodyState* own = BodyOf(joint.Owner().Get<Rigidbody>());
  Rigidbody* connected = state.connected.Get();
  BodyState* other = BodyOf(connected);
  // Either body may not be running or built yet. The joint then stays without a constraint, and a
  // later Sync tries again.
  if (!own || !own->body || (connected && (!other || !other->body))) return;

  // Recorded poses count from the object's origin, the library's frames from the centre of mass:
  // with that at (0, 1, 0), an anchor at the origin lies at (0, -1, 0).
  const auto frameIn = [](const BodyState& body, Vec3 position, Quat rotation) {
    return btTransform(ToBullet(Quat()), ToBullet(-body.centerOfMass)) * ToBullet(position, rotation);
  };
  // The frame's x axis is the joint's axis and its y axis the first swing direction.
  const Vec3 x = Normalized(joint.axis) == Vec3(0) ? kRight : Normalized(joint.axis);
  // Takes away the share of the swing axis that lies along the joint's axis, leaving a right angle
  // between them: axis (1, 0, 0) and swing axis (1, 1, 0) give (0, 1, 0).
  Vec3 y = joint.swingAxis - x * Dot(joint.swingAxis, x);
  if (Length(y) < kSmallest) y = std::abs(x.y) < 0.9f ? Cross(kForward, x) : Cross(x, kRight);
  y = Normalized(y);
  const Vec3 z = Cross(x, y);
  const Quat axes = glm::quat_cast(glm::mat3(x, y, z));
  // A hinge turns about its frame's z axis.
  const Quat hingeAxes = glm::quat_cast(glm::mat3(y, z, x));
  const Quat local = joint.kind == JointKind::Hinge ? hingeAxes : axes;

  // Both frames describe the same place and directions at the recorded pose, one from each body.
  // The joint is therefore at its zero angle there, even if the bodies have moved since.
  const btTransform inOwn = frameIn(*own, state.positionInOwn, state.rotationInOwn * local);
  const btTransform inOther =
      other ? frameIn(*other, state.positionInConnected, state.rotationInConnected * local)
            : ToBullet(state.positionInConnected, state.rotationInConnected * local);
  // Without a connected body, the other side is the library's fixed body, and the recorded world
  // pose serves as its frame unchanged.
  btRigidBody& a = other ? *other->body : btTypedConstraint::getFixedBody();
  const btTransform& frameA = inOther;
  if (joint.kind == JointKind::Hinge) {
    auto hinge = std::make_unique<btHingeConstraint>(a, *own->body, frameA, inOwn);
    hinge->setLimit(glm::radians(joint.lowLimit), glm::radians(joint.highLimit));
    state.constraint = std::move(hinge);
  } else {
    auto cone = std::make_unique<btConeTwistConstraint>(a, *own->body, frameA, inOwn);
    cone->setLimit(glm::radians(joint.swingLimit1), glm::radians(joint.swingLimit2),
                   glm::radians(joint.twistLimit));
    state.constraint = std::move(cone);
  }
  world_->addConstraint(state.constraint.get());
  if (!joint.enableCollision) {
    // Set on both bodies so that the pair is ignored whichever is asked. DropJoint undoes both
    // entries.
    a.setIgnoreCollisionCheck(own->body.get(), true);
    own->body->setIgnoreCollisionCheck(&a, true);
  }
  // These let a body that is rebuilt or removed find the constraints that point to it.
  state.ownBody = own;
  state.connectedBody = other;
}

// Brings the library's world in line with the scene. The order matters: bodies are assigned and
// shapes built first, as both mark bodies stale; bodies are built next, which settles which
// colliders are parts; then the separate colliders are placed, and joints come last because they
// need finished bodies.
void PhysicsWorld::Sync() {
  const uint64_t marks = Object::PoseMarks();
  // Nothing was changed through this class, no pose was marked and no collider is driven, so there
  // is nothing to do.
  if (!syncIsDue_ && !hasDrivenCollider_ && marks == syncedPoseMarks_) return;
  // Marks made while syncing (a body put where it was sent) are looked at again next time.
  syncedPoseMarks_ = marks;
  syncIsDue_ = false;
  hasDrivenCollider_ = false;
  if (bodiesAreStale_) AssignBodies();
  for (auto& state : colliders_) {
    const Object& object = state->collider->Owner();
    hasDrivenCollider_ = hasDrivenCollider_ || object.IsDriven();
    if (!state->shapeIsStale && object.PoseVersion() == state->poseVersion) continue;
    const Vec3 scale = object.WorldScale();
    // Shapes have the scale worked into them, so a pure move keeps the shape, while a change of
    // more than 1e-5 on any axis builds a new one.
    if (state->shapeIsStale || glm::any(glm::greaterThan(glm::abs(scale - state->shapeScale), Vec3(1e-5f)))) {
      BuildShape(*state, scale);
    }
  }
  for (auto& state : bodies_) {
    if (state->isStale) {
      BuildBody(*state);
    } else {
      TakeInBodyPose(*state);
      FollowParts(*state);
    }
  }
  for (auto& state : colliders_) {
    if (state->part < 0) {
      PlaceCollider(*state);
    } else {
      // A part is placed by its body. Its version is noted only after FollowParts has compared it
      // with the old one.
      state->poseVersion = state->collider->Owner().PoseVersion();
    }
  }
  for (auto& joint : joints_) {
    if (!joint->constraint) BuildJoint(*joint);
  }
  // By now every stale body and collider has its new shape, so nothing in the world points to the
  // retired ones.
  retiredShapes_.clear();
  retiredTriangles_.clear();
}

// Poses are written back before contacts are found, because sweeps and listeners read the objects.
// The step poses are kept afterwards, because the sweep still needs those of the step before.
void PhysicsWorld::Step(float seconds) {
  Sync();
  for (auto& state : bodies_) {
    btRigidBody& body = *state->body;
    const btVector3 gravity = state->rigidbody->UsesGravity() ? ToBullet(gravity_) : btVector3(0, 0, 0);
    // Gravity can change at any time without a body being marked stale, so it is compared before
    // each step.
    if (body.getGravity() != gravity) body.setGravity(gravity);
  }
  // With 0 substeps the library makes a single step of exactly this length instead of cutting time
  // into steps of its own.
  world_->stepSimulation(seconds, 0);
  WriteBackBodies();
  FindContacts();
  KeepStepPoses();
  for (auto& state : colliders_) {
    if (!state->moved || !state->inWorld) continue;
    state->moved = false;
    // The library skips a pair when neither side is active, so resting fixed colliders cost no
    // contact work against each other. This waits until the contacts are found, since `moved` is
    // read there.
    if (state->object->getActivationState() == ACTIVE_TAG) state->object->setActivationState(ISLAND_SLEEPING);
  }
}

// Parents first, so that writing a child's pose is not undone by its parent's.
void PhysicsWorld::WriteBackBodies() {
  std::vector<std::pair<int, BodyState*>> moving;
  for (auto& state : bodies_) {
    // Kinematic bodies are led by their objects and sleeping ones have not moved, so neither is
    // written.
    if (state->rigidbody->IsKinematic() || !state->body->isActive()) continue;
    moving.emplace_back(Depth(state->rigidbody->Owner()), state.get());
  }
  std::stable_sort(moving.begin(), moving.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto [depth, state] : moving) {
    btRigidBody& body = *state->body;
    const float most = state->rigidbody->MaxAngularVelocity();
    const btVector3 spin = body.getAngularVelocity();
    // Shortens the spin without turning its axis: 10 about y with a limit of 7 becomes 7 about y.
    if (spin.length() > most) body.setAngularVelocity(spin * (most / spin.length()));
    const btTransform& frame = body.getWorldTransform();
    const Quat rotation = FromBullet(frame.getRotation());
    // Goes back from the centre of mass to the object's origin, the reverse of the shift in
    // BuildBody.
    state->rigidbody->Owner().SetPose(FromBullet(frame.getOrigin()) - rotation * state->centerOfMass,
                                      rotation);
  }
  // A pass of its own, after all poses are written, as writing one body can move another below it.
  // Versions read too early would make the next Sync take the simulation's own result for a
  // movement from outside.
  for (auto [depth, state] : moving) state->poseVersion = state->rigidbody->Owner().PoseVersion();
}

// Wakes the bodies that touch an object about to leave the world. Asleep, they would not notice
// that their support is gone.
void PhysicsWorld::WakeTouching(const btCollisionObject& object) {
  for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
    btPersistentManifold& manifold = *dispatcher_->getManifoldByIndexInternal(i);
    const btCollisionObject* other = nullptr;
    if (manifold.getBody0() == &object) other = manifold.getBody1();
    if (manifold.getBody1() == &object) other = manifold.getBody0();
    if (other && !other->isStaticOrKinematicObject()) const_cast<btCollisionObject*>(other)->activate(true);
  }
}

void PhysicsWorld::ForgetContacts(uint64_t serial) {
  std::erase_if(contacts_, [serial](const Contact& contact) {
    return contact.first == serial || contact.second == serial;
  });
}

// Compares the pairs that touch now with those of the last step and raises the difference.
void PhysicsWorld::FindContacts() {
  std::vector<Contact> touching;
  for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
    btPersistentManifold& manifold = *dispatcher_->getManifoldByIndexInternal(i);
    const btCollisionObject& a = *manifold.getBody0();
    const btCollisionObject& b = *manifold.getBody1();
    for (int j = 0; j < manifold.getNumContacts(); ++j) {
      const btManifoldPoint& point = manifold.getContactPoint(j);
      // Looked up for each point, because one pair of bodies can touch through several of their
      // parts.
      ColliderState* first = Find(a, point.m_index0);
      ColliderState* second = Find(b, point.m_index1);
      if (!first || !second || first == second) continue;
      const bool isTrigger = first->collider->IsTrigger() || second->collider->IsTrigger();
      // The distance is positive across a gap. At 0.005 two solids count as touching, but a
      // trigger must really be reached.
      if (point.getDistance() > (isTrigger ? 0.f : kCollisionTouch)) continue;
      // A collision needs a body that something can push.
      const auto pushable = [](const ColliderState& state) {
        return state.body && !state.body->rigidbody->IsKinematic() && state.part >= 0;
      };
      if (!isTrigger && !pushable(*first) && !pushable(*second)) continue;
      // Ordered by serial, a pair has the same key whichever side the library lists first.
      if (first->serial > second->serial) std::swap(first, second);
      touching.push_back({first->collider, second->collider, first->serial, second->serial, isTrigger});
      // A fixed collider that moved into a sleeping body wakes it.
      for (const btCollisionObject* object : {&a, &b}) {
        if (object->getActivationState() == ISLAND_SLEEPING && !object->isStaticOrKinematicObject() &&
            (first->moved || second->moved)) {
          const_cast<btCollisionObject*>(object)->activate(true);
        }
      }
    }
  }
  SweepMovers(touching);
  // The earliest of a pair's contacts stands for it.
  std::sort(touching.begin(), touching.end(), [](const Contact& x, const Contact& y) {
    return std::pair(x.Key(), x.when) < std::pair(y.Key(), y.when);
  });
  touching.erase(std::unique(touching.begin(), touching.end(),
                             [](const Contact& x, const Contact& y) { return x.Key() == y.Key(); }),
                 touching.end());

  // With pairs A and B before and B and C now, C has entered, A has exited and B has stayed. The
  // set algorithms need both lists sorted by key, which `contacts_` is, having been `touching` in
  // an earlier step.
  std::vector<Contact> entered, exited, stayed;
  std::set_intersection(touching.begin(), touching.end(), contacts_.begin(), contacts_.end(),
                        std::back_inserter(stayed),
                        [](const Contact& x, const Contact& y) { return x.Key() < y.Key(); });
  std::erase_if(stayed, [](const Contact& contact) { return !contact.isTrigger; });
  std::set_difference(touching.begin(), touching.end(), contacts_.begin(), contacts_.end(),
                      std::back_inserter(entered),
                      [](const Contact& x, const Contact& y) { return x.Key() < y.Key(); });
  std::set_difference(contacts_.begin(), contacts_.end(), touching.begin(), touching.end(),
                      std::back_inserter(exited),
                      [](const Contact& x, const Contact& y) { return x.Key() < y.Key(); });
  // Stored before anything is raised. A listener may remove a collider, and ForgetContacts must
  // then find the new list; stored afterwards, the forgotten pairs would come back.
  contacts_ = std::move(touching);
  // What a fast mover crossed comes first, in the order it crossed them, so that a shell that stops at a
  // wall can switch itself off before it reaches the enemy behind.
  std::stable_sort(entered.begin(), entered.end(),
                   [](const Contact& x, const Contact& y) { return x.when < y.when; });
  RaiseContacts(entered, exited, stayed);
}

namespace {

// Every trigger a moving collider crosses, or every collider a moving trigger crosses, on its way.
class CrossingCollector final : public btCollisionWorld::ConvexResultCallback {
 public:
  CrossingCollector(const PhysicsWorld& world, const ColliderState& mover, const btCollisionObject& object)
      : world_(world), mover_(mover), object_(object) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto& other = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return &other != &object_ && world_.CanMeet(object_, other);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
    // For a compound, the library reports the child index in this field. Without shape
    // information, -1 makes Find fall back to the first part.
    const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    ColliderState* other = world_.Find(*result.m_hitCollisionObject, part);
    if (other && other != &mover_ && (mover_.collider->IsTrigger() || other->collider->IsTrigger())) {
      crossed.emplace_back(other, static_cast<float>(result.m_hitFraction));
    }
    // Returning the unchanged limit keeps the sweep at full length, so that colliders behind the
    // first hit are reported too.
    return m_closestHitFraction;
  }

  std::vector<std::pair<ColliderState*, float>> crossed;

 private:
  const PhysicsWorld& world_;
  const ColliderState& mover_;
  const btCollisionObject& object_;
};

}  // namespace

// A body can move further in a step than its colliders are thick: a shell, a thrown drum, a car whose
// position is written. The colliders that move with it are swept from where the last step left them to where
// they are now, and each trigger pair they cross counts as touching in this step. Solid against solid is the
// dynamics' own concern.
void PhysicsWorld::SweepMovers(std::vector<Contact>& touching) {
  for (auto& body : bodies_) {
    body->isSweeping = false;
    // A body that has not been through a step yet has no earlier pose to sweep from.
    if (!body->inWorld || !body->hasStepPose) continue;
    const Object& object = body->rigidbody->Owner();
    body->isSweeping = Distance(object.Position(), body->stepPosition) > kSmallest;
  }
  for (auto& state : colliders_) {
    BodyState* body = state->body;
    // The library can sweep convex shapes only, so a moving mesh is left out.
    if (!body || !body->isSweeping || !state->shape || !state->shape->isConvex()) continue;
    // A part is represented in the world by its body's object, any other collider by its own. The
    // collector needs the right one to leave the mover out of its own sweep.
    const btCollisionObject* object = state->part >= 0 ? body->body.get() : state->object.get();
    if (!object || (state->part < 0 && !state->inWorld)) continue;
    const Object& owner = state->collider->Owner();
    const Object& carrier = body->rigidbody->Owner();
    const btTransform to = ToBullet(owner.TransformPoint(state->collider->Center()), owner.Rotation());
    // Carries the collider's present place back with the body, as if the two were rigidly joined:
    // if the body went from x = 0 to x = 5 and the collider is now at x = 6, the sweep starts at x
    // = 1.
    const btTransform from = ToBullet(body->stepPosition, body->stepRotation) *
                             ToBullet(carrier.Position(), carrier.Rotation()).inverse() * to;
    // Slower than half its own thickness, what it meets is found where it stands.
    btVector3 low, high;
    state->shape->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 half = (high - low) * 0.5f;
    // With a least half extent of 0.5, a move of 0.4 is left to the ordinary contacts and a move
    // of 2 is swept.
    if ((to.getOrigin() - from.getOrigin()).length() <= std::min({half.x(), half.y(), half.z()})) continue;
    CrossingCollector collector(*this, *state, *object);
    world_->convexSweepTest(static_cast<const btConvexShape*>(state->shape.get()), from, to, collector);
    for (auto [other, when] : collector.crossed) {
      ColliderState* first = state.get();
      ColliderState* second = other;
      if (first->serial > second->serial) std::swap(first, second);
      // The fraction of the way travels along as `when`, which later puts the crossings in order.
      touching.push_back({first->collider, second->collider, first->serial, second->serial, true, when});
    }
  }
}

void PhysicsWorld::KeepStepPoses() {
  interpolating_ = 0;
  for (auto& body : bodies_) {
    const Object& object = body->rigidbody->Owner();
    // The last step's pose moves down one place and the present one takes over. In a body's first
    // step both are the present pose, so it is not drawn sliding in from somewhere else.
    body->lastStepPosition = body->hasStepPose ? body->stepPosition : object.Position();
    body->lastStepRotation = body->hasStepPose ? body->stepRotation : object.Rotation();
    body->stepPosition = object.Position();
    body->stepRotation = object.Rotation();
    body->stepPoseVersion = object.PoseVersion();
    body->hasStepPose = true;
    if (body->rigidbody->interpolate) ++interpolating_;
  }
}

Mat4 PhysicsWorld::DrawnLocalToWorld(const Object& object) const {
  // Spares the walk up the hierarchy when no body interpolated at the last step.
  if (interpolating_ == 0) return object.LocalToWorld();
  const Rigidbody* carrier = nullptr;
  for (const Object* above = &object; above && !carrier; above = above->Parent()) {
    for (const Rigidbody* rigidbody : above->GetAll<Rigidbody>()) {
      if (rigidbody->state_) {
        carrier = rigidbody;
        break;
      }
    }
  }
  if (!carrier || !carrier->interpolate) return object.LocalToWorld();
  const Object& moved = carrier->Owner();
  const Mat4 drawn = Compose(carrier->DrawnPosition(), carrier->DrawnRotation(), Vec3(1));
  const Mat4 held = Compose(moved.Position(), moved.Rotation(), Vec3(1));
  // Moves the object by the same rigid motion that leads from the body's real pose to its drawn
  // one: a body at x = 10 drawn at 9.5 shifts a child at 12 to 11.5. The body's scale stays out of
  // both poses, as the object's own matrix already holds it.
  return drawn * glm::inverse(held) * object.LocalToWorld();
}

void PhysicsWorld::RaiseContacts(const std::vector<Contact>& entered, const std::vector<Contact>& exited,
                                 const std::vector<Contact>& stayed) {
  enum class Call { Enter, Exit, Stay, Collide };
  const auto raise = [](const Contact& contact, Call call) {
    // Asked again before each listener, because the one before it may have switched off or
    // destroyed either collider. The rest of the contact is then not raised.
    const auto bothRun = [&] {
      return contact.a && contact.b && contact.a->IsRunning() && contact.b->IsRunning();
    };
    for (auto [self, other] : {std::pair(contact.a, contact.b), std::pair(contact.b, contact.a)}) {
      if (!bothRun()) return;
      std::vector<Object*> receivers{&self->Owner()};
      // The body's object hears of its colliders' contacts too, but only once if the collider is
      // on that same object.
      if (Rigidbody* body = self->AttachedRigidbody(); body && &body->Owner() != receivers[0]) {
        receivers.push_back(&body->Owner());
      }
      for (Object* receiver : receivers) {
        for (Component* component : receiver->Components()) {
          const Ref<Component> listener(component);
          if (!bothRun()) return;
          if (!listener || !listener->IsRunning()) continue;
          switch (call) {
            case Call::Enter: listener->OnTriggerEnter(*other); break;
            case Call::Exit: listener->OnTriggerExit(*other); break;
            case Call::Stay: listener->OnTriggerStay(*other); break;
            case Call::Collide: listener->OnCollisionEnter(*other); break;
          }
        }
      }
    }
  };
  // Exits come first, then stays, then entries. The end of a solid collision raises nothing.
  for (const Contact& contact : exited) {
    if (contact.isTrigger) raise(contact, Call::Exit);
  }
  for (const Contact& contact : stayed) raise(contact, Call::Stay);
  for (const Contact& contact : entered) raise(contact, contact.isTrigger ? Call::Enter : Call::Collide);
}

}  // namespace Engine
