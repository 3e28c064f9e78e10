#pragma once

#include <span>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

enum class BoneShape { Capsule, Box, Sphere };

// One body of a ragdoll: the bone it moves, its shape in the bone's space, and the joint to its parent.
struct RagdollBone {
  static void Reflect(Schema<RagdollBone>& schema);

  Ref<Object> bone;
  BoneShape shape = BoneShape::Capsule;
  Vec3 center;
  // A box's lengths.
  Vec3 size{0.2f};
  // A sphere's or a capsule's.
  float radius = 0.1f;
  float height = 0.4f;
  CapsuleAxis direction = CapsuleAxis::Y;
  float mass = 1;
  // The index of the bone it hangs from; -1 for the root, which has no joint.
  int parent = -1;
  JointKind joint = JointKind::ConeTwist;
  Vec3 axis = kUp;
  Vec3 swingAxis = kForward;
  float twistLimit = 20;
  float swingLimit1 = 40;
  float swingLimit2 = 40;
  float lowLimit = -90;
  float highLimit = 0;
};

// Jointed bodies for a figure, built from its bones when first switched on, in the pose they have then. Pose
// the bones afterwards (from a live figure, say): the bodies follow at the next step. Bones that already
// carry a body or collider keep theirs.
class Ragdoll : public Component {
 public:
  static void Reflect(Schema<Ragdoll>& schema);

  // Adds a collider, a body and a joint to each bone, parents first. A parent index that does not come
  // before its bone is a `ValueError`.
  static void Build(std::span<const RagdollBone> bones);

  std::vector<RagdollBone> bones;

  // None for an index out of range or a bone switched off.
  Rigidbody* Body(int index) const;
  // True when every running body sleeps.
  bool IsSleeping() const;
  void SetKinematic(bool isKinematic);

 private:
  void OnCreate() override;
};

}  // namespace Engine
