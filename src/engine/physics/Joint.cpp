/*
 * Registers the joint component with its reflected fields and hands its life to `PhysicsWorld`,
 * which keeps the rest pose and the constraint: enabling adds the joint, disabling or destroying
 * it removes it.
 */
#include "engine/physics/Joint.h"

#include "engine/core/RunState.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

REGISTER_COMPONENT(Joint);

void Joint::Reflect(Schema<Joint>& schema) {
  schema.Field("connectedBody", &Joint::connectedBody)
      .Field("kind", &Joint::kind)
      .Field("axis", &Joint::axis)
      .Field("swingAxis", &Joint::swingAxis)
      .Field("twistLimit", &Joint::twistLimit)
      .Field("swingLimit1", &Joint::swingLimit1)
      .Field("swingLimit2", &Joint::swingLimit2)
      .Field("lowLimit", &Joint::lowLimit)
      .Field("highLimit", &Joint::highLimit)
      .Field("enableCollision", &Joint::enableCollision);
}

Joint::~Joint() {
  if (auto* world = FindRunState<PhysicsWorld>()) world->Remove(*this);
}

void Joint::Connect(Rigidbody* body) {
  connectedBody = body;
  if (!state_) return;
  // Adding does nothing for a joint that still has a state, so the old state goes first. The new
  // one takes the present pose as the rest pose.
  RunState<PhysicsWorld>().Remove(*this);
  RunState<PhysicsWorld>().Add(*this);
}

void Joint::OnEnable() { RunState<PhysicsWorld>().Add(*this); }

void Joint::OnDisable() {
  if (auto* world = FindRunState<PhysicsWorld>()) world->Remove(*this);
}

}  // namespace Engine
