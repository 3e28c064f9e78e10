/*
 * Builds a jointed figure from a table of bones and checks that it comes to rest, follows a posed
 * skeleton and repeats a run exactly. Figure creates the nested objects, fills the ragdoll's bone
 * list and calls Ragdoll::Build on it; the tests then push bodies or move bones. Bones are known
 * by their index in that list, which differs from their place in the table, so tests that use an
 * index depend on the order Figure builds in.
 */
#include "PhysicsFixture.h"
#include "engine/physics/Ragdoll.h"

namespace Engine {
namespace {

class RagdollTest : public PhysicsTest {
 protected:
  // An eleven-bone figure, its bones nested as a skeleton's are, standing with its feet at `feet`.
  Ragdoll& Figure(Vec3 feet) {
    Object& root = Thing("Figure", feet);
    struct Part {
      const char* name;
      // Index of the parent within this table, or -1 for the root bone. It is turned into an index
      // of the bone list further down.
      int parent;
      Vec3 offset;  // from the parent bone
      BoneShape shape;
      float radius, height;
      CapsuleAxis direction;
      Vec3 center;
      JointKind joint;
      float mass;
    };
    // Heights add up along the parents: the pelvis is at 1, the spine at 1.2 and the head bone at
    // 1.55, with its sphere centred at 1.65. The lower end of the knee capsules comes to 0.055,
    // just above the feet.
    const Part parts[] = {
        {"Pelvis", -1, {0, 1, 0}, BoneShape::Box, 0, 0, CapsuleAxis::Y, {}, JointKind::ConeTwist, 3},
        {"LeftHips",
         0,
         {-0.12f, -0.05f, 0},
         BoneShape::Capsule,
         0.08f,
         0.45f,
         CapsuleAxis::Y,
         {0, -0.22f, 0},
         JointKind::ConeTwist,
         1.5f},
        {"LeftKnee",
         1,
         {0, -0.45f, 0},
         BoneShape::Capsule,
         0.06f,
         0.45f,
         CapsuleAxis::Y,
         {0, -0.22f, 0},
         JointKind::Hinge,
         1},
        {"RightHips",
         0,
         {0.12f, -0.05f, 0},
         BoneShape::Capsule,
         0.08f,
         0.45f,
         CapsuleAxis::Y,
         {0, -0.22f, 0},
         JointKind::ConeTwist,
         1.5f},
        {"RightKnee",
         3,
         {0, -0.45f, 0},
         BoneShape::Capsule,
         0.06f,
         0.45f,
         CapsuleAxis::Y,
         {0, -0.22f, 0},
         JointKind::Hinge,
         1},
        {"LeftArm",
         9,
         {-0.2f, 0.2f, 0},
         BoneShape::Capsule,
         0.05f,
         0.3f,
         CapsuleAxis::X,
         {-0.15f, 0, 0},
         JointKind::ConeTwist,
         1},
        {"LeftElbow",
         5,
         {-0.3f, 0, 0},
         BoneShape::Capsule,
         0.045f,
         0.3f,
         CapsuleAxis::X,
         {-0.15f, 0, 0},
         JointKind::Hinge,
         0.7f},
        {"RightArm",
         9,
         {0.2f, 0.2f, 0},
         BoneShape::Capsule,
         0.05f,
         0.3f,
         CapsuleAxis::X,
         {0.15f, 0, 0},
         JointKind::ConeTwist,
         1},
        {"RightElbow",
         7,
         {0.3f, 0, 0},
         BoneShape::Capsule,
         0.045f,
         0.3f,
         CapsuleAxis::X,
         {0.15f, 0, 0},
         JointKind::Hinge,
         0.7f},
        {"MiddleSpine",
         0,
         {0, 0.2f, 0},
         BoneShape::Box,
         0,
         0,
         CapsuleAxis::Y,
         {0, 0.1f, 0},
         JointKind::ConeTwist,
         3},
        {"Head",
         9,
         {0, 0.35f, 0},
         BoneShape::Sphere,
         0.11f,
         0,
         CapsuleAxis::Y,
         {0, 0.1f, 0},
         JointKind::ConeTwist,
         1},
    };
    std::vector<Object*> objects;
    auto& ragdoll = root.Add<Ragdoll>();
    // Arms hang from the spine, which comes later in the list, so the list is built in tree order.
    const int order[] = {0, 9, 10, 1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> slot(11);
    // The inverse of order: it tells where a table entry ends up in the bone list. Head is entry
    // 10 and comes third, so slot[10] = 2.
    for (int i = 0; i < 11; ++i) slot[order[i]] = i;
    objects.resize(11);
    for (int index : order) {
      const Part& part = parts[index];
      Object* parent = part.parent < 0 ? &root : objects[part.parent];
      objects[index] = &Object::Create(part.name, parent);
      // Offsets are local, so moving the root to the given feet carries the whole figure with it.
      objects[index]->SetLocalPosition(part.offset);
      RagdollBone bone;
      bone.bone = objects[index];
      bone.shape = part.shape;
      // Entries 0 and 9 are the boxes, pelvis and spine, and get a size each. The round bones are
      // handed the spine's size too and have their radius and height besides.
      bone.size = index == 0 ? Vec3(0.3f, 0.15f, 0.18f) : Vec3(0.32f, 0.2f, 0.18f);
      bone.radius = part.radius;
      bone.height = part.height;
      bone.direction = part.direction;
      bone.center = part.center;
      bone.mass = part.mass;
      // Translates from table to list: the left arm names entry 9, the spine, which is at 1 in the
      // list.
      bone.parent = part.parent < 0 ? -1 : slot[part.parent];
      bone.joint = part.joint;
      bone.axis = part.joint == JointKind::Hinge ? kRight : (part.direction == CapsuleAxis::X ? kRight : kUp);
      bone.swingAxis = kForward;
      // The range lies on one side of zero, chosen by the capsule's direction: 0 to 120 for the
      // arms, which lie along X, and -120 to 0 for the rest.
      bone.lowLimit = part.direction == CapsuleAxis::X ? 0 : -120;
      bone.highLimit = part.direction == CapsuleAxis::X ? 120 : 0;
      ragdoll.bones.push_back(bone);
    }
    // Runs after the loop, when the list is complete and each parent index points at a filled
    // entry.
    Ragdoll::Build(ragdoll.bones);
    return ragdoll;
  }
};

TEST_F(RagdollTest, AFallenFigureSettlesOnTheFloorWithoutJitter) {
  Floor();
  Ragdoll& ragdoll = Figure({0, 0.3f, 0});
  std::vector<float> reach;
  // Taken before any step, while the joints are still exactly as built.
  for (const RagdollBone& bone : ragdoll.bones) reach.push_back(Length(bone.bone->LocalPosition()));
  ragdoll.Body(0)->AddForce({0, 0, 600});
  // The head has mass 1, so this impulse alone would give it 40 units a second. It strains the
  // neck joint far more than the fall does.
  ragdoll.Body(2)->AddForce({40, 0, 0}, ForceMode::Impulse);

  ASSERT_TRUE(StepUntil([&] { return ragdoll.IsSleeping(); }, 10));
  std::vector<Vec3> rest;
  for (const RagdollBone& bone : ragdoll.bones) {
    rest.push_back(bone.bone->Position());
    EXPECT_GT(bone.bone->Position().y, -0.02f) << bone.bone->Name();
  }
  // Joints hold: each bone is as far from its parent as it was.
  for (size_t i = 1; i < ragdoll.bones.size(); ++i) {
    EXPECT_NEAR(Length(ragdoll.bones[i].bone->LocalPosition()), reach[i], 0.03f)
        << ragdoll.bones[i].bone->Name();
  }
  StepFor(1);
  // Compared exactly, since a sleeping body isn't moved at all. A tolerance would let slow
  // creeping through.
  for (size_t i = 0; i < rest.size(); ++i) EXPECT_EQ(ragdoll.bones[i].bone->Position(), rest[i]);
}

TEST_F(RagdollTest, BodiesFollowAPoseCopiedOntoTheBonesAfterTheBuild) {
  Ragdoll& ragdoll = Figure({0, 0, 0});
  // Makes the bodies take their places from the bones, so the pose written below isn't overruled
  // by the simulation.
  ragdoll.SetKinematic(true);
  Object& head = *ragdoll.bones[2].bone;
  ASSERT_EQ(head.Name(), "Head");
  head.SetLocalPosition({0, 0.35f, 0.2f});
  // Starts 3 in front of the moved head at the height of its sphere's centre, 1.55 + 0.1 = 1.65,
  // clear above the spine box, which ends at 1.4.
  const auto hit = Physics::Raycast({head.Position() + Vec3(0, 0.1f, -3), kForward});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->Owner().Name(), "Head");
}

TEST_F(RagdollTest, TwoRunsWithOneSeedEndAlike) {
  // One whole scene from floor to final pose, so that both runs create the same things in the same
  // order.
  const auto run = [this] {
    Floor();
    Ragdoll& ragdoll = Figure({0, 1, 0});
    ragdoll.Body(0)->AddForce({300, 0, 200});
    // Eight balls at heights from 3 to 10, each a little to the side of the last, so they land one
    // after another and make many contacts whose order could matter.
    for (int i = 0; i < 8; ++i) Body(Ball("Ball", {0.3f * i, 3 + i, 0.1f * i}, 0.2f));
    StepFor(3);
    std::vector<Vec3> poses;
    for (const RagdollBone& bone : ragdoll.bones) poses.push_back(bone.bone->Position());
    return poses;
  };
  const auto first = run();
  Restart();
  // Exact equality of the floats: any difference in the order of contacts or joints would soon
  // grow into different positions. Restart comes between the runs so that the second doesn't begin
  // among the first one's bodies.
  EXPECT_EQ(run(), first);
}

}  // namespace
}  // namespace Engine
