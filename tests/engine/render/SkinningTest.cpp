#include "engine/animation/Animator.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Templates.h"
#include "support/RunTest.h"

namespace Testing {
namespace {

using Engine::Object;
using Engine::SkinnedMeshRenderer;
using Engine::Vec3;

// An arm of two bones, upper and lower, each with a cylinder that ends at the elbow.
constexpr std::string_view kArmSkeleton = R"(
<Object name="Upper" position="0 1 0">
  <Object name="Lower" position="0 -0.5 0" />
</Object>)";

std::string ArmSkin(float blend) {
  return fmt::format(R"(
<Skin skeleton="Figures/Test/Arm" blend="{}">
  <Bone name="Upper"><Cylinder radius="0.05" height="0.5" position="0 -0.25 0" sides="6" caps="false" /></Bone>
  <Bone name="Lower"><Cylinder radius="0.05" height="0.5" position="0 -0.25 0" sides="6" caps="false" /></Bone>
</Skin>)",
                     blend);
}

class SkinningTest : public RunTest {
 protected:
  SkinningTest() { AddFile("Figures/Test/Arm.xml", std::string(kArmSkeleton)); }

  // An arm bent at the elbow by `degrees`, posed; its renderer.
  SkinnedMeshRenderer& BentArm(float blend, float degrees) {
    // Assets are read once per run, so each skin has a file of its own.
    const std::string skin = fmt::format("Figures/Test/ArmSkin{}", static_cast<int>(blend * 1000));
    AddFile(skin + ".xml", ArmSkin(blend));
    Object& arm = Make(fmt::format(R"(<Object name="Arm">
        <SkinnedMeshRenderer pieces="{}" />
        <Object name="Upper" base="Figures/Test/Arm" />
      </Object>)",
                                   skin));
    arm.Find("Upper/Lower")->SetEulerAngles({degrees, 0, 0});
    auto& renderer = arm.Require<SkinnedMeshRenderer>();
    renderer.UpdatePose();
    return renderer;
  }
};

// The posed vertices of the upper cylinder's bottom rim and the lower one's top rim, which meet at the elbow.
std::pair<std::vector<Vec3>, std::vector<Vec3>> ElbowRims(SkinnedMeshRenderer& renderer) {
  const auto& bind = renderer.Skin()->Vertices();
  const auto& posed = renderer.mesh->Vertices();
  std::vector<Vec3> upper, lower;
  for (size_t i = 0; i < bind.size(); ++i) {
    if (std::abs(bind[i].position.y - 0.5f) > 1e-4f) continue;
    // The upper bone's shape comes first in the skin.
    (i < bind.size() / 2 ? upper : lower).push_back(posed[i].position);
  }
  return {upper, lower};
}

float WidestGap(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
  float widest = 0;
  for (const Vec3& p : a) {
    float nearest = Engine::kInfinity;
    for (const Vec3& q : b) nearest = std::min(nearest, Engine::Distance(p, q));
    widest = std::max(widest, nearest);
  }
  return widest;
}

TEST_F(SkinningTest, AnElbowBendsWithoutTearingWhenItsJointIsBlended) {
  {
    auto [upper, lower] = ElbowRims(BentArm(0.08f, 90));
    ASSERT_EQ(upper.size(), lower.size());
    ASSERT_FALSE(upper.empty());
    EXPECT_LT(WidestGap(upper, lower), 1e-4f);
  }
  // Rigid pieces part at the elbow's inside and outside.
  auto [upper, lower] = ElbowRims(BentArm(0, 90));
  EXPECT_GT(WidestGap(upper, lower), 0.03f);
}

TEST_F(SkinningTest, ARigidlyBoundVertexFollowsItsBoneThroughTheAnimation) {
  Object& zombie = Engine::Instantiate("Figures/Zombie/Zombie", Vec3(2, 0, 5), Engine::Euler(0, 90, 0));
  auto& renderer = zombie.Require<SkinnedMeshRenderer>();
  auto& animator = zombie.Require<Engine::Animator>();
  // The wind-up of the attack, arms high over the head.
  animator.Play("Attack", 0, 0.34f);
  animator.speed = 0;
  Step();
  renderer.UpdatePose();

  const auto& skeleton = renderer.Skin()->GetSkeleton();
  const int hand = skeleton.BoneIndex("LeftHand");
  const Object& handBone = *renderer.Bones()[hand];
  const Object& head = *zombie.FindDescendant("Head");
  const auto& bind = renderer.Skin()->Vertices();
  const auto& posed = renderer.mesh->Vertices();
  const auto& influences = renderer.Skin()->Influences();
  int checked = 0;
  for (size_t i = 0; i < bind.size(); ++i) {
    if (influences[i].first != hand || influences[i].weight < 1) continue;
    const Vec3 world = zombie.TransformPoint(posed[i].position);
    // Where it was on the bone in the bind pose, it is on the moved bone now.
    const Vec3 onBone = Engine::TransformPoint(skeleton.InverseBindPose(hand), bind[i].position);
    EXPECT_LT(Engine::Distance(world, handBone.TransformPoint(onBone)), 1e-4f);
    EXPECT_GT(world.y, head.Position().y);
    ++checked;
  }
  EXPECT_GT(checked, 8);
}

TEST_F(SkinningTest, PiecesCombineIntoOneSharedMeshAndCanBeSwitchedOff) {
  Object& first = Engine::Instantiate("Figures/Zombie/Zombie");
  Object& second = Engine::Instantiate("Figures/Zombie/Zombie");
  auto& a = first.Require<SkinnedMeshRenderer>();
  auto& b = second.Require<SkinnedMeshRenderer>();
  int sum = 0;
  for (const auto& piece : a.pieces) sum += piece->TriangleCount();
  EXPECT_EQ(a.mesh->TriangleCount(), sum);
  EXPECT_EQ(a.Skin(), b.Skin());
  // One figure, one draw: the figure's only mesh renderer besides its shadow.
  EXPECT_EQ(first.GetAllInChildren<Engine::MeshRenderer>().size(), 2u);

  const int hair = 3;
  b.SetPieceVisible(hair, false);
  b.UpdatePose();
  EXPECT_EQ(b.mesh->TriangleCount(), sum - b.pieces[hair]->TriangleCount());
  EXPECT_NE(a.Skin(), b.Skin());
}

}  // namespace
}  // namespace Testing
