#include "GoodsHall.h"
#include "engine/navigation/NavMesh.h"
#include "support/RunTest.h"

namespace Engine {
namespace {

using Testing::HallFigures;

class GoodsHallTest : public ::Testing::RunTest {
 protected:
  std::vector<Object*> LoadHall() {
    Scenes::Load("GoodsHall");
    EXPECT_TRUE(Navigation::HasMesh());
    auto figures = HallFigures();
    EXPECT_EQ(figures.size(), static_cast<size_t>(Testing::kFigureCount));
    return figures;
  }

  static NavMeshAgent& AgentOf(Object* figure) { return figure->Require<NavMeshAgent>(); }

  // The closest two figures walking on the mesh come, as a share of the room that their agents take. Those on
  // a link, at its start or in the air, are left out: agents do not avoid each other there.
  static float ClosestShare(const std::vector<Object*>& figures) {
    float closest = kInfinity;
    for (size_t i = 0; i < figures.size(); ++i) {
      if (AgentOf(figures[i]).IsOnOffMeshLink()) continue;
      for (size_t j = i + 1; j < figures.size(); ++j) {
        if (AgentOf(figures[j]).IsOnOffMeshLink()) continue;
        const float d = Length(Flat(figures[i]->Position() - figures[j]->Position()));
        closest = std::min(closest, d / (AgentOf(figures[i]).radius + AgentOf(figures[j]).radius));
      }
    }
    return closest;
  }
};

TEST_F(GoodsHallTest, ThirtyFiguresReachTheMovingTargetRoundThePartitionsAndUpTheDockWithoutStacking) {
  const auto figures = LoadHall();
  Object* target = FindObject("Target");
  const Vec3 targetStart = target->Position();
  float worst = kInfinity;
  int jumpsSeen = 0;
  std::vector<bool> jumping(figures.size());
  for (int frame = 0; frame < 60 * 30; ++frame) {
    Step();
    for (size_t i = 0; i < figures.size(); ++i) {
      const bool now = figures[i]->Require<Testing::RoomChaser>().IsJumping();
      if (now && !jumping[i]) ++jumpsSeen;
      jumping[i] = now;
      // Nobody walks through a partition: crossing the west one is only possible round its open end.
      const Vec3 at = figures[i]->Position();
      if (std::abs(at.x + 6) < 0.15f) {
        EXPECT_GT(at.z, 3) << figures[i]->Name() << " frame " << frame;
      }
      if (std::abs(at.x + 1) < 0.15f) {
        EXPECT_LT(at.z, -3) << figures[i]->Name() << " frame " << frame;
      }
    }
    if (frame > 30) worst = std::min(worst, ClosestShare(figures));
  }
  EXPECT_GT(Distance(target->Position(), targetStart), 0.5f) << "the target never moved";
  EXPECT_GE(jumpsSeen, Testing::kFigureCount);
  for (Object* figure : figures) {
    const Vec3 at = figure->Position();
    EXPECT_GT(at.x, Testing::kDockEdge) << figure->Name() << " is not on the dock";
    EXPECT_NEAR(at.y, Testing::kDockHeight, 0.15f) << figure->Name();
    EXPECT_LT(Distance(Flat(at), Flat(target->Position())), 4.5f) << figure->Name();
  }
  EXPECT_GT(ClosestShare(figures), 0.8f);
  EXPECT_GT(worst, 0.5f);
}

// Casts run between fixed steps too, and must see the pose that the animation gave this frame.
TEST_F(GoodsHallTest, ARayAimedAtAnAnimatedHeadHitsThatHead) {
  const auto figures = LoadHall();
  const Physics::CastFilter bones{.layers = LayerMask::Of(Testing::kHitLayer)};
  int aimed = 0;
  for (int frame = 0; frame < 150; ++frame) {
    Step();
    if (frame < 60 || frame % 7 != 0) continue;
    for (Object* figure : figures) {
      Object* head = figure->FindDescendant("Head");
      ASSERT_NE(head, nullptr);
      // At the edge of the head that leads, so that a collider left a frame behind is missed.
      const Vec3 centre = head->TransformPoint({0, 0.1f, 0.01f});
      const Vec3 ahead = Normalized(Flat(AgentOf(figure).Velocity()));
      const Vec3 aim = centre + ahead * 0.09f;
      const auto hit = Physics::Raycast({aim + Vec3(0, 2, 0), -kUp}, 4, bones);
      ASSERT_TRUE(hit) << figure->Name() << " frame " << frame;
      EXPECT_EQ(hit->collider->Owner().Name(), figure->Name() + "|Head") << "frame " << frame;
      ++aimed;
    }
  }
  EXPECT_GT(aimed, 300);
  // A figure switched off is gone from casts at once.
  Object* head = figures[0]->FindDescendant("Head");
  const Vec3 centre = head->TransformPoint({0, 0.1f, 0.01f});
  figures[0]->SetActive(false);
  const auto hit = Physics::Raycast({centre + Vec3(0, 2, 0), -kUp}, 4, bones);
  if (hit) {
    EXPECT_NE(Testing::HitZones::FigureOf(*hit->collider), figures[0]->Name());
  }
}

TEST_F(GoodsHallTest, AFigureThatBecomesARagdollSettlesWithoutJitterOrTunnelling) {
  const auto figures = LoadHall();
  StepFor(2);
  // One that runs, in the open between the partitions.
  Object* runner = nullptr;
  for (Object* figure : figures) {
    if (Length(AgentOf(figure).Velocity()) > 1.5f && figure->Position().x > -10) runner = figure;
  }
  ASSERT_NE(runner, nullptr);
  Ragdoll& ragdoll = Testing::BecomeRagdoll(*runner);
  EXPECT_FALSE(runner->IsActive());
  std::vector<float> reach;
  for (const RagdollBone& bone : ragdoll.bones) reach.push_back(Length(bone.bone->LocalPosition()));
  // Thrown hard at the floor and sideways, as a blast would.
  Step();
  ragdoll.Body(1)->AddForce({2500, -2500, 800});

  float lowest = kInfinity;
  ASSERT_TRUE(StepUntil(
      [&] {
        for (const RagdollBone& bone : ragdoll.bones) lowest = std::min(lowest, bone.bone->Position().y);
        return ragdoll.IsSleeping();
      },
      8))
      << "still moving after 8 s";
  EXPECT_GT(lowest, -0.05f) << "a bone went through the floor";
  std::vector<Vec3> rest;
  for (size_t i = 0; i < ragdoll.bones.size(); ++i) {
    const Object& bone = *ragdoll.bones[i].bone;
    rest.push_back(bone.Position());
    EXPECT_GT(bone.Position().y, -0.02f) << bone.Name();
    EXPECT_LT(std::abs(bone.Position().x), 12.f) << bone.Name();
    EXPECT_LT(std::abs(bone.Position().z), 8.f) << bone.Name();
    if (i > 0) {
      EXPECT_NEAR(Length(bone.LocalPosition()), reach[i], 0.03f) << bone.Name();
    }
  }
  // Asleep means still: not a hair of movement afterwards.
  StepFor(1.5f);
  for (size_t i = 0; i < rest.size(); ++i) EXPECT_EQ(ragdoll.bones[i].bone->Position(), rest[i]);
}

struct HallState {
  std::vector<Vec3> positions;
  std::vector<Quat> pose;
  Vec3 target;
};

TEST_F(GoodsHallTest, TwoRunsWithOneSeedEndInTheSameState) {
  const auto run = [&](uint64_t seed) {
    settings.seed = seed;
    Restart();
    const auto figures = LoadHall();
    StepFor(6);
    Testing::BecomeRagdoll(*figures[3]);
    StepFor(2);
    HallState state;
    state.target = FindObject("Target")->Position();
    for (Object* figure : figures) {
      state.positions.push_back(figure->Position());
      std::vector<Object*> below{figure};
      for (size_t i = 0; i < below.size(); ++i) {
        state.pose.push_back(below[i]->LocalRotation());
        for (Object* child : below[i]->Children()) below.push_back(child);
      }
    }
    for (const RagdollBone& bone : FindComponent<Ragdoll>()->bones)
      state.positions.push_back(bone.bone->Position());
    return state;
  };
  const HallState first = run(7);
  const HallState second = run(7);
  EXPECT_EQ(first.target, second.target);
  ASSERT_EQ(first.positions.size(), second.positions.size());
  for (size_t i = 0; i < first.positions.size(); ++i) EXPECT_EQ(first.positions[i], second.positions[i]) << i;
  for (size_t i = 0; i < first.pose.size(); ++i) EXPECT_EQ(first.pose[i], second.pose[i]) << i;
  // The seed is what decides: another one sends the target elsewhere.
  EXPECT_NE(run(8).target, first.target);
}

}  // namespace
}  // namespace Engine
