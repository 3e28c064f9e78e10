/*
 * Turns a list of bones into jointed physics objects by adding whichever of collider, body and
 * joint each bone's object lacks. Creation runs `Build` over the component's own list, and `Build`
 * is static, so other code can run it on any list. Afterwards the component keeps no pointers to
 * what was added: `Body` looks each body up again through the bone, and the sleep and kinematic
 * calls go through `Body`.
 */
#include "engine/physics/Ragdoll.h"

namespace Engine {

REGISTER_COMPONENT(Ragdoll);

namespace {

// Limbs turn slowly to rest instead of swinging on their joints.
constexpr float kBoneDrag = 0.1f;
constexpr float kBoneAngularDrag = 2;
// Bullet lets a body fall asleep only after both its linear and its angular speed have stayed
// below these for a while.
constexpr float kBoneLinearSleep = 0.25f;
constexpr float kBoneAngularSleep = 0.4f;

// Reads only the fields that the chosen shape uses; the centre applies to all three, so it is set
// once at the end through the base pointer.
void AddShape(Object& object, const RagdollBone& bone) {
  Collider* collider = nullptr;
  switch (bone.shape) {
    case BoneShape::Box: {
      auto& box = object.Add<BoxCollider>();
      box.SetSize(bone.size);
      collider = &box;
      break;
    }
    case BoneShape::Sphere: {
      auto& sphere = object.Add<SphereCollider>();
      sphere.SetRadius(bone.radius);
      collider = &sphere;
      break;
    }
    case BoneShape::Capsule: {
      auto& capsule = object.Add<CapsuleCollider>();
      capsule.SetRadius(bone.radius);
      capsule.SetHeight(bone.height);
      capsule.SetDirection(bone.direction);
      collider = &capsule;
      break;
    }
  }
  collider->SetCenter(bone.center);
}

}  // namespace

void RagdollBone::Reflect(Schema<RagdollBone>& schema) {
  schema.Field("bone", &RagdollBone::bone)
      .Field("shape", &RagdollBone::shape)
      .Field("center", &RagdollBone::center)
      .Field("size", &RagdollBone::size)
      .Field("radius", &RagdollBone::radius)
      .Field("height", &RagdollBone::height)
      .Field("direction", &RagdollBone::direction)
      .Field("mass", &RagdollBone::mass)
      .Field("parent", &RagdollBone::parent)
      .Field("joint", &RagdollBone::joint)
      .Field("axis", &RagdollBone::axis)
      .Field("swingAxis", &RagdollBone::swingAxis)
      .Field("twistLimit", &RagdollBone::twistLimit)
      .Field("swingLimit1", &RagdollBone::swingLimit1)
      .Field("swingLimit2", &RagdollBone::swingLimit2)
      .Field("lowLimit", &RagdollBone::lowLimit)
      .Field("highLimit", &RagdollBone::highLimit);
}

void Ragdoll::Reflect(Schema<Ragdoll>& schema) { schema.Field("bones", &Ragdoll::bones); }

void Ragdoll::Build(std::span<const RagdollBone> bones) {
  // The whole list is checked before anything is added, so a bad index throws with every object
  // untouched. For bone 2, parents 0 and 1 pass, while 2 or 3 throws.
  for (size_t i = 0; i < bones.size(); ++i) {
    if (bones[i].parent >= static_cast<int>(i)) {
      throw ValueError(
          fmt::format("bone {} hangs from bone {}, which does not come before it", i, bones[i].parent));
    }
  }
  for (const RagdollBone& bone : bones) {
    Object* object = bone.bone.Get();
    // A bone without an object is skipped but keeps its index, so the parent indices of later
    // bones still hold.
    if (!object) continue;
    // Collider, body and joint are tested separately, so a second build adds nothing, and changed
    // bone settings do not reach components that already exist.
    if (!object->Get<Collider>()) AddShape(*object, bone);
    if (!object->Get<Rigidbody>()) {
      auto& body = object->Add<Rigidbody>();
      body.SetMass(bone.mass);
      body.SetDrag(kBoneDrag);
      body.SetAngularDrag(kBoneAngularDrag);
      body.SetSleepThresholds(kBoneLinearSleep, kBoneAngularSleep);
    }
    if (bone.parent < 0 || object->Get<Joint>()) continue;
    // The parent comes earlier in the list, so its body has been added by now. If its object is
    // gone, the joint is connected to null.
    Object* parent = bones[bone.parent].bone.Get();
    auto& joint = object->Add<Joint>();
    joint.kind = bone.joint;
    joint.axis = bone.axis;
    joint.swingAxis = bone.swingAxis;
    joint.twistLimit = bone.twistLimit;
    joint.swingLimit1 = bone.swingLimit1;
    joint.swingLimit2 = bone.swingLimit2;
    joint.lowLimit = bone.lowLimit;
    joint.highLimit = bone.highLimit;
    joint.Connect(parent ? parent->Get<Rigidbody>() : nullptr);
  }
}

Rigidbody* Ragdoll::Body(int index) const {
  if (index < 0 || index >= static_cast<int>(bones.size())) return nullptr;
  Object* object = bones[index].bone.Get();
  Rigidbody* body = object ? object->Get<Rigidbody>() : nullptr;
  return body && body->IsRunning() ? body : nullptr;
}

// Kinematic bodies and those that are not running are passed over, so a ragdoll with no other
// bodies counts as asleep.
bool Ragdoll::IsSleeping() const {
  for (int i = 0; i < static_cast<int>(bones.size()); ++i) {
    if (Rigidbody* body = Body(i); body && !body->IsKinematic() && !body->IsSleeping()) return false;
  }
  return true;
}

void Ragdoll::SetKinematic(bool isKinematic) {
  for (int i = 0; i < static_cast<int>(bones.size()); ++i) {
    // Bodies that are switched off are skipped and keep the setting they had.
    if (Rigidbody* body = Body(i)) body->SetKinematic(isKinematic);
  }
}

void Ragdoll::OnCreate() { Build(bones); }

}  // namespace Engine
