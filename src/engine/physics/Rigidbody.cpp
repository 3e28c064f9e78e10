/*
 * Carries a body's settings, forces and moves from game code to the Bullet body that the physics
 * world owns. Settings live in the component's own fields, so they can be changed while it is not
 * running; enabling it adds it to the world, and disabling or destroying it removes it. Calls that
 * need the live body go through `Built`, which syncs the world first if the body is missing or
 * stale. Poses requested for later are left in the shared `BodyState`, which also holds the step
 * poses that drawing blends.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/RunState.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

REGISTER_COMPONENT(Rigidbody);

namespace {

// The body, built if it is due, or none while the component is not running.
btRigidBody* Built(Detail::BodyState* state) {
  if (!state) return nullptr;
  // Even a getter can therefore set off a full sync. The pointer is read afterwards because the
  // sync may be what creates the body.
  if (state->isStale || !state->body) RunState<PhysicsWorld>().Sync();
  return state->body.get();
}

}  // namespace

// Properties go through their setters, so a value written by name also refreshes a live body. The
// sleep thresholds are not part of the schema.
void Rigidbody::Reflect(Schema<Rigidbody>& schema) {
  schema.Property("mass", &Rigidbody::Mass, &Rigidbody::SetMass)
      .Property("drag", &Rigidbody::Drag, &Rigidbody::SetDrag)
      .Property("angularDrag", &Rigidbody::AngularDrag, &Rigidbody::SetAngularDrag)
      .Property("useGravity", &Rigidbody::UsesGravity, &Rigidbody::SetUseGravity)
      .Property("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetKinematic)
      .Property("freezeRotation", &Rigidbody::FreezesRotation, &Rigidbody::SetFreezeRotation)
      .Property("maxAngularVelocity", &Rigidbody::MaxAngularVelocity, &Rigidbody::SetMaxAngularVelocity)
      .Field("interpolate", &Rigidbody::interpolate);
}

Rigidbody::~Rigidbody() {
  // The lookup can return null, and then there is no world left to be removed from.
  if (auto* world = FindRunState<PhysicsWorld>()) world->Remove(*this);
}

void Rigidbody::Refresh() {
  // Without a state the new value just stays in its field.
  if (state_) RunState<PhysicsWorld>().Refresh(*this);
}

void Rigidbody::SetMass(float mass) {
  mass_ = mass;
  Refresh();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = drag;
  Refresh();
}

void Rigidbody::SetAngularDrag(float angularDrag) {
  angularDrag_ = angularDrag;
  Refresh();
}

// Read at every step.
void Rigidbody::SetUseGravity(bool useGravity) { useGravity_ = useGravity; }

void Rigidbody::SetKinematic(bool isKinematic) {
  // Setting the same value again costs no refresh.
  if (isKinematic == isKinematic_) return;
  isKinematic_ = isKinematic;
  Refresh();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  Refresh();
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = radiansPerSecond; }

void Rigidbody::SetSleepThresholds(float linear, float angular) {
  linearSleep_ = linear;
  angularSleep_ = angular;
  // Goes straight to the body, so no refresh is needed; if none is built yet, only the fields are
  // set.
  if (state_ && state_->body) state_->body->setSleepingThresholds(linear, angular);
}

Vec3 Rigidbody::Velocity() const {
  const btRigidBody* body = Built(state_);
  return body ? FromBullet(body->getLinearVelocity()) : Vec3(0);
}

void Rigidbody::SetVelocity(Vec3 velocity) {
  btRigidBody* body = Built(state_);
  if (!body || isKinematic_) return;
  body->setLinearVelocity(ToBullet(velocity));
  // Bullet does not move a sleeping body, and setting a velocity does not wake it, so it is woken
  // here. The force and torque methods do the same.
  body->activate(true);
}

Vec3 Rigidbody::AngularVelocity() const {
  const btRigidBody* body = Built(state_);
  return body ? FromBullet(body->getAngularVelocity()) : Vec3(0);
}

void Rigidbody::SetAngularVelocity(Vec3 radiansPerSecond) {
  btRigidBody* body = Built(state_);
  if (!body || isKinematic_) return;
  // Bullet stores an angular velocity as given, so the factor is applied here to zero the locked
  // axes.
  body->setAngularVelocity(ToBullet(radiansPerSecond) * body->getAngularFactor());
  body->activate(true);
}

Vec3 Rigidbody::WorldCenterOfMass() const {
  const btRigidBody* body = Built(state_);
  return body ? FromBullet(body->getCenterOfMassPosition()) : Position();
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  btRigidBody* body = Built(state_);
  if (!body || isKinematic_) return;
  const btVector3 f = ToBullet(force);
  // With mass 2 and a force of 10, `Force` adds 0.1 to the speed over a 0.02 s step and
  // `Acceleration` adds 0.2, while `Impulse` adds 5 and `VelocityChange` 10 at once.
  switch (mode) {
    case ForceMode::Force: body->applyCentralForce(f); break;
    case ForceMode::Acceleration: body->applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: body->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body->setLinearVelocity(body->getLinearVelocity() + f); break;
  }
  body->activate(true);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
  btRigidBody* body = Built(state_);
  if (!body || isKinematic_) return;
  // Bullet wants the point relative to the centre of mass, not in world coordinates.
  const btVector3 arm = ToBullet(position) - body->getCenterOfMassPosition();
  const btVector3 f = ToBullet(force);
  switch (mode) {
    case ForceMode::Force: body->applyForce(f, arm); break;
    case ForceMode::Acceleration: body->applyForce(f * mass_, arm); break;
    case ForceMode::Impulse: body->applyImpulse(f, arm); break;
    case ForceMode::VelocityChange: body->applyImpulse(f * mass_, arm); break;
  }
  body->activate(true);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  btRigidBody* body = Built(state_);
  if (!body || isKinematic_) return;
  const btVector3 t = ToBullet(torque);
  // The world inertia turns an angular acceleration into a torque.
  const auto scaled = [&] {
    const btMatrix3x3& inverse = body->getInvInertiaTensorWorld();
    // Bullet keeps only the inverse inertia, so it is inverted back. A body that cannot turn about
    // some axis has a determinant of zero and no inverse, and the torque then passes unscaled.
    return inverse.determinant() != 0 ? inverse.inverse() * t : t;
  };
  switch (mode) {
    case ForceMode::Force: body->applyTorque(t); break;
    case ForceMode::Acceleration: body->applyTorque(scaled()); break;
    case ForceMode::Impulse: body->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange:
      body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
      break;
  }
  body->activate(true);
}

void Rigidbody::AddExplosionForce(float force, Vec3 position, float radius, float upwards, ForceMode mode) {
  if (!Built(state_) || isKinematic_) return;
  const Vec3 center = WorldCenterOfMass();
  // Lowering the origin by `upwards` tilts the push towards the sky; the falloff below still uses
  // the real distance.
  const Vec3 away = center - (position - kUp * upwards);
  const float distance = Distance(center, position);
  if (radius > 0 && distance > radius) return;
  // Falls off linearly to nothing at the edge: at distance 2.5 of radius 10, a force of 100
  // becomes 75. A radius of zero or less means full force at any distance.
  const float share = radius > 0 ? 1 - distance / radius : 1;
  // A body right at the origin has no direction away from it, so it is pushed up.
  const Vec3 direction = Normalized(away) == Vec3(0) ? kUp : Normalized(away);
  AddForce(direction * (force * share), mode);
}

void Rigidbody::MovePosition(Vec3 position) {
  if (!Built(state_)) return;
  // The target is a whole pose. The first call fills the other half from the current pose, and a
  // later `MoveRotation` changes only the rotation, so the two combine in either order.
  if (!state_->hasTarget) state_->targetRotation = Rotation();
  state_->targetPosition = position;
  state_->hasTarget = true;
  RunState<PhysicsWorld>().MarkUnsynced();
}

void Rigidbody::MoveRotation(Quat rotation) {
  if (!Built(state_)) return;
  if (!state_->hasTarget) state_->targetPosition = Position();
  state_->targetRotation = rotation;
  state_->hasTarget = true;
  RunState<PhysicsWorld>().MarkUnsynced();
}

// Moves the object at once and leaves the body at rest there. The owner's pose is set first, so
// this also works without a running body.
void Rigidbody::Teleport(Vec3 position, Quat rotation) {
  Owner().SetPose(position, rotation);
  btRigidBody* body = Built(state_);
  if (!body) return;
  // Bullet places a body by its centre of mass. With the centre at (0, 1, 0), a quarter turn about
  // Z and position (5, 0, 0), the frame sits at (4, 0, 0).
  const btTransform frame = ToBullet(position + rotation * state_->centerOfMass, rotation);
  body->setWorldTransform(frame);
  // Bullet keeps a second transform and velocities for interpolation, which would otherwise still
  // hold the old motion.
  body->setInterpolationWorldTransform(frame);
  body->setLinearVelocity({0, 0, 0});
  body->setAngularVelocity({0, 0, 0});
  body->setInterpolationLinearVelocity({0, 0, 0});
  body->setInterpolationAngularVelocity({0, 0, 0});
  body->clearForces();
  if (!isKinematic_) body->activate(true);
  // Updates the bounds now, so the broadphase has the body at its new place before the next step.
  RunState<PhysicsWorld>().World().updateSingleAabb(body);
  // Drops a pending move, which would pull the body away again.
  state_->hasTarget = false;
  state_->poseVersion = Owner().PoseVersion();
  // Both step poses become the new one, so drawing does not glide across the gap.
  state_->stepPosition = state_->lastStepPosition = position;
  state_->stepRotation = state_->lastStepRotation = rotation;
  state_->stepPoseVersion = Owner().PoseVersion();
}

namespace {

// Whether it is drawn between steps now: nothing has moved it since the last.
bool DrawsBetweenSteps(const Rigidbody& rigidbody, const Detail::BodyState* state) {
  return rigidbody.interpolate && state && state->hasStepPose &&
         rigidbody.Owner().PoseVersion() == state->stepPoseVersion;
}

}  // namespace

Vec3 Rigidbody::DrawnPosition() const {
  if (!DrawsBetweenSteps(*this, state_)) return Position();
  // Drawing trails the simulation by up to one step: from x = 0 to x = 1 at fraction 0.25, it is
  // drawn at 0.25.
  return glm::mix(state_->lastStepPosition, state_->stepPosition, Time::FixedStepFraction());
}

Quat Rigidbody::DrawnRotation() const {
  if (!DrawsBetweenSteps(*this, state_)) return Rotation();
  return glm::slerp(state_->lastStepRotation, state_->stepRotation, Time::FixedStepFraction());
}

bool Rigidbody::IsSleeping() const {
  const btRigidBody* body = Built(state_);
  // False as well for a kinematic body or one that is not running.
  return body && !isKinematic_ && body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  btRigidBody* body = Built(state_);
  if (!body || isKinematic_) return;
  // Stopped first, so that it does not resume its old motion when woken.
  body->setLinearVelocity({0, 0, 0});
  body->setAngularVelocity({0, 0, 0});
  body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (btRigidBody* body = Built(state_); body && !isKinematic_) body->activate(true);
}

void Rigidbody::OnEnable() { RunState<PhysicsWorld>().Add(*this); }

void Rigidbody::OnDisable() {
  if (auto* world = FindRunState<PhysicsWorld>()) world->Remove(*this);
}

void Rigidbody::OnLayerChange() { Refresh(); }

}  // namespace Engine
