#pragma once

#include "engine/scene/Component.h"

namespace Engine {

namespace Detail {
struct BodyState;
}

enum class ForceMode {
  Force,           // Over the next fixed step, divided by the mass.
  Acceleration,    // Over the next fixed step, whatever the mass.
  Impulse,         // At once, divided by the mass.
  VelocityChange,  // At once, whatever the mass.
};

// Moves its object, with the colliders on it and below it that have no body of their own, under gravity,
// forces and contacts. Each fixed step writes the object's pose; if code writes the pose in between, the body
// jumps there and keeps its velocity.
//
// The triggers and solid parts that move with a body are swept from where the last step left them, so that
// a fast one raises enter for every trigger it crosses, in the order it crosses them, and exit in the next
// step; a collider with no body of its own that code moves is placed, not swept.
//
// A kinematic body is not pushed by anything: it follows its object, wherever code, an agent or an
// animation puts it, and shoves dynamic bodies out of its way.
//
// Until it is running the calls that act on it do nothing and its readings are zero.
class Rigidbody : public Component {
 public:
  static void Reflect(Schema<Rigidbody>& schema);
  ~Rigidbody() override;

  float Mass() const { return mass_; }
  void SetMass(float mass);
  // Slows it by this fraction of its velocity per second.
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDrag);
  bool UsesGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  bool IsKinematic() const { return isKinematic_; }
  void SetKinematic(bool isKinematic);
  // Keeps it from turning, whatever hits it.
  bool FreezesRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  // In radians per second; spins are cut back to this after every step.
  float MaxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond);
  // It falls asleep once it has moved slower than these for `sleepDelay` seconds, it and all it rests on.
  void SetSleepThresholds(float linear, float angular);

  Vec3 Velocity() const;
  void SetVelocity(Vec3 velocity);
  // In radians per second, about the world's axes.
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(Vec3 radiansPerSecond);
  Vec3 WorldCenterOfMass() const;

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  // Pushes at a world point, which also turns it.
  void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  // A push away from `position` that fades linearly to nothing at `radius`; a radius of 0 reaches any
  // distance. `upwards` lowers the centre of the blast, which throws things up.
  void AddExplosionForce(float force, Vec3 position, float radius, float upwards = 0,
                         ForceMode mode = ForceMode::Force);

  // Moves it there during the next fixed step. A kinematic body sweeps there and pushes what is in the way;
  // a dynamic one is placed there.
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);
  // Puts it and its object there at once, at rest, without sweeping or drawing it along the way.
  void Teleport(Vec3 position, Quat rotation);

  // Drawn between its last two fixed steps, by how far the frame is past the latest, so that it moves
  // smoothly when frames and steps do not line up. Only drawing sees it: the object's pose is still the last
  // step's. Code that writes the pose between steps has it drawn there.
  bool interpolate = false;
  // Where it is drawn; a camera that follows it should follow this.
  Vec3 DrawnPosition() const;
  Quat DrawnRotation() const;

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

 private:
  friend class PhysicsWorld;

  void OnEnable() override;
  void OnDisable() override;
  void OnLayerChange() override;
  void Refresh();

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool freezeRotation_ = false;
  float maxAngularVelocity_ = 7;
  float linearSleep_ = 0.12f;
  float angularSleep_ = 0.2f;
  Detail::BodyState* state_ = nullptr;
};

}  // namespace Engine
