#pragma once

#include "engine/scene/Component.h"

namespace Engine {

class Rigidbody;
namespace Detail {
struct JointState;
}

enum class JointKind {
  ConeTwist,  // A shoulder or a hip: swings within a cone about `axis` and twists a little about it.
  Hinge,      // An elbow or a knee: turns about `axis` only.
};

// Holds the `Rigidbody` on its object to `connectedBody` (or to the world, without one) at the object's
// origin. The angles count from the pose the two were in when the joint was switched on, so switch it on in
// the rest pose and pose the bodies afterwards. It goes with either body.
class Joint : public Component {
 public:
  static void Reflect(Schema<Joint>& schema);
  ~Joint() override;

  // Joins it to `body` in the pose the two are in now.
  void Connect(Rigidbody* body);

  Ref<Rigidbody> connectedBody;
  JointKind kind = JointKind::ConeTwist;
  // In the object's own space: the twist axis of a cone, the axle of a hinge.
  Vec3 axis = kRight;
  // Across `axis`: the first direction of swing.
  Vec3 swingAxis = kUp;
  // Degrees. A cone twists by up to `twistLimit` either way and swings by up to `swingLimit1` towards
  // `swingAxis` and `swingLimit2` across it.
  float twistLimit = 20;
  float swingLimit1 = 40;
  float swingLimit2 = 40;
  // Degrees. A hinge turns from `lowLimit` to `highLimit`.
  float lowLimit = -90;
  float highLimit = 0;
  // Whether the two bodies still collide with each other.
  bool enableCollision = false;

 private:
  friend class PhysicsWorld;

  void OnEnable() override;
  void OnDisable() override;

  Detail::JointState* state_ = nullptr;
};

}  // namespace Engine
