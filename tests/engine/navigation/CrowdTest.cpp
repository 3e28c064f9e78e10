/*
 * Runs crowds of agents over a built mesh and checks that they arrive, keep apart and repeat
 * exactly. In each test the colliders are placed first, the mesh is built from them, and then
 * frames are stepped. Restart gives each pass of a loop an empty world, so the level is made anew
 * every time.
 */
#include "AgentRoom.h"
#include "engine/navigation/NavMesh.h"
#include "support/RunTest.h"

namespace Engine {
namespace {

class CrowdTest : public ::Testing::RunTest {};

TEST_F(CrowdTest, ThirtyAgentsReachAMovingTargetRoundWallsAndOverLinksWithoutStacking) {
  auto room = Testing::MakeAgentRoom();
  ASSERT_TRUE(Navigation::Build(Testing::CrowdSettings()));
  float worstWhileWalking = kInfinity;
  for (int frame = 0; frame < 60 * 25; ++frame) {
    Step();
    std::vector<NavMeshAgent*> walking;
    for (NavMeshAgent* agent : room.agents) {
      // Agents on a link are carried along an arc, and ClosestShare ignores height, so one passing
      // overhead would count as a collision.
      if (!agent->IsOnOffMeshLink()) walking.push_back(agent);
    }
    if (frame > 30) worstWhileWalking = std::min(worstWhileWalking, Testing::ClosestShare(walking));
  }
  const Vec3 target = room.target->Position();
  for (NavMeshAgent* agent : room.agents) {
    // The links land at x = 2.5, so an agent beyond 2.4 has crossed the gap.
    EXPECT_GT(agent->Position().x, 2.4f) << "still on the first floor";
    EXPECT_LT(Distance(Flat(agent->Position()), Flat(target)), 4.f);
    EXPECT_NEAR(agent->Position().y, 0, 0.15f);
  }
  // Each radius is 0.3, so 0.85 means at least 0.51 between centres.
  EXPECT_GT(Testing::ClosestShare(room.agents), 0.85f);
  EXPECT_GT(worstWhileWalking, 0.5f);
}

// One who stands in the way and whom the walker must give way to, as the player is to an escorted
// survivor, is walked round, not stood behind for ever; a lone walker as well as one off to the side.
TEST_F(CrowdTest, AWalkerGoesRoundOneStandingInItsWay) {
  // At offset 0 the two are exactly in line, and nothing in their positions favours a side.
  for (const float offset : {0.f, 0.15f, -0.3f}) {
    Restart();
    Testing::AddBox("Floor", {0, -0.5f, 0}, {14, 1, 6});
    ASSERT_TRUE(Navigation::Build(Testing::CrowdSettings()));
    Object& stander = Object::Create("Stander");
    stander.SetPosition({0, 0, offset});
    auto& standing = stander.Add<NavMeshAgent>();
    standing.radius = 0.35f;
    // The lowest number takes precedence, so it is the walker that has to yield.
    standing.SetAvoidancePriority(0);
    Object& walker = Object::Create("Walker");
    walker.SetPosition({-5, 0, 0});
    auto& walking = walker.Add<NavMeshAgent>();
    walking.radius = Testing::kCrowdRadius;
    Step();
    ASSERT_TRUE(walking.SetDestination({5, 0, 0}));
    Step(60 * 6);
    EXPECT_GT(walker.Position().x, 4.f) << "offset " << offset;
    EXPECT_LT(Distance(Flat(stander.Position()), Vec3(0, 0, offset)), 0.05f) << "the stander was not pushed";
  }
}

TEST_F(CrowdTest, TwoRunsWithTheSameStartEndAlike) {
  std::vector<Vec3> first;
  for (int run = 0; run < 2; ++run) {
    Restart();
    auto room = Testing::MakeAgentRoom(12);
    ASSERT_TRUE(Navigation::Build(Testing::CrowdSettings()));
    Step(60 * 6);
    for (size_t i = 0; i < room.agents.size(); ++i) {
      // The first run is recorded and the second compared without tolerance, so even a rounding
      // difference fails.
      if (run == 0)
        first.push_back(room.agents[i]->Position());
      else
        EXPECT_EQ(first[i], room.agents[i]->Position()) << i;
    }
  }
}

}  // namespace
}  // namespace Engine
