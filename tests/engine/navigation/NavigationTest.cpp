/*
 * Checks path queries, sampling and rays on the mesh, then single agents, their avoidance and
 * their crossing of links. The fixture builds one level for each test; a test that adds walls or
 * links has to call Rebuild before they count. Queries give their answer at once, whereas an agent
 * takes a destination and walks only as frames are stepped. On a link it waits until the test
 * moves its object to the far end and calls CompleteOffMeshLink.
 */
#include "AgentRoom.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "support/RunTest.h"

namespace Engine {
namespace {

using Testing::AddBox;

constexpr int kMud = 3;

// A 20 by 20 floor split by a wall with a way round at its +x end, a strip of mud across the far half, and
// an island that nothing joins.
class NavigationTest : public ::Testing::RunTest {
 protected:
  // The wall runs from x = -10 to 6, which leaves the way round between 6 and 10. The island
  // starts at x = 11, one unit past the floor's edge. The mesh is built last, so that it takes in
  // the mud volume as well.
  void SetUp() override {
    AddBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    AddBox("Wall", {-2, 1, 0}, {16, 2, 0.4f});
    AddBox("Island", {13, -0.5f, -5}, {4, 1, 4});
    Object& mud = Object::Create("Mud");
    mud.SetPosition({0, 0, 5});
    auto& volume = mud.Add<NavMeshVolume>();
    volume.size = {20, 2, 1};
    volume.area = kMud;
    Rebuild();
  }

  // A failed ASSERT leaves only this function, and the calling test goes on.
  static void Rebuild() {
    NavMeshSettings settings;
    settings.tileSize = 4;
    ASSERT_TRUE(Navigation::Build(settings));
  }

  // The body is placed before the agent is added, so the agent starts at `at`. A speed of 0 makes
  // one that stands still.
  static NavMeshAgent& Agent(Vec3 at, float speed = 3.5f) {
    Object& body = Object::Create("Agent");
    body.SetPosition(at);
    auto& agent = body.Add<NavMeshAgent>();
    agent.speed = speed;
    return agent;
  }
};

TEST_F(NavigationTest, PathsSayWhetherTheyArriveAndKeepOnlyRealBends) {
  const auto straight = Navigation::CalculatePath({-8, 0, -8}, {8, 0, -8});
  EXPECT_EQ(straight.status, PathStatus::Complete);
  // It crosses several tiles, whose borders are no bends.
  EXPECT_EQ(straight.corners.size(), 2u);

  const auto round = Navigation::CalculatePath({0, 0, -5}, {0, 0, 2});
  EXPECT_EQ(round.status, PathStatus::Complete);
  ASSERT_GE(round.corners.size(), 3u);
  EXPECT_LT(Distance(Flat(round.corners.front()), Vec3(0, 0, -5)), 0.01f);
  EXPECT_LT(Distance(Flat(round.corners.back()), Vec3(0, 0, 2)), 0.01f);
  for (Vec3 corner : round.corners) EXPECT_GT(corner.x, -0.1f) << "goes round the +x end";

  // Partial means that the goal is on the mesh but can't be reached. Invalid means that there is
  // no mesh near the goal, and then there are no corners either.
  EXPECT_EQ(Navigation::CalculatePath({0, 0, -5}, {13, 0, -5}).status, PathStatus::Partial);
  EXPECT_EQ(Navigation::CalculatePath({0, 0, -5}, {100, 0, 100}).status, PathStatus::Invalid);
  EXPECT_TRUE(Navigation::CalculatePath({0, 0, -5}, {100, 0, 100}).corners.empty());

  // Mud is crossed only by paths whose mask has it.
  EXPECT_EQ(Navigation::CalculatePath({8, 0, 2}, {8, 0, 8}, AreaMask::Of(NavArea::kWalkable)).status,
            PathStatus::Partial);
  EXPECT_EQ(Navigation::CalculatePath({8, 0, 2}, {8, 0, 8}).status, PathStatus::Complete);
}

TEST_F(NavigationTest, SamplingTakesATrueRadiusAndAMask) {
  // 0.6 past the worn edge and 0.6 up: inside a box of 0.7 but not a ball.
  const Vec3 beyond(9.5f + 0.6f, 0.7f, 0);
  // The nearest mesh is about 0.6 away both across and up, which is some 0.85 or more in a
  // straight line: too far for 0.7, within reach of 1.2.
  EXPECT_FALSE(Navigation::SamplePosition(beyond, 0.7f));
  const auto hit = Navigation::SamplePosition(beyond, 1.2f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, Distance(beyond, hit->position), 1e-4f);
  EXPECT_LT(hit->position.x, 9.6f);

  const auto mud = Navigation::SamplePosition({0, 0.5f, 5}, 1);
  ASSERT_TRUE(mud);
  EXPECT_EQ(mud->area, kMud);
  // The mask makes the search pass over the mud underfoot to the nearest dry edge. The strip is 1
  // wide, so from its middle that edge is about 0.5 away, and the radius of 0.3 below finds
  // nothing.
  const auto dry = Navigation::SamplePosition({0, 0.5f, 5}, 2, AreaMask::Of(NavArea::kWalkable));
  ASSERT_TRUE(dry);
  EXPECT_GT(std::abs(dry->position.z - 5), 0.4f);
  EXPECT_FALSE(Navigation::SamplePosition({0, 0.5f, 5}, 0.3f, AreaMask::Of(NavArea::kWalkable)));
}

TEST_F(NavigationTest, RaysAlongTheMeshStopAtWalls) {
  // An empty result means that the ray reached its end unhindered.
  EXPECT_FALSE(Navigation::Raycast({-8, 0, -5}, {8, 0, -5}));
  const auto hit = Navigation::Raycast({0, 0, -5}, {0, 0, 5});
  ASSERT_TRUE(hit);
  // The wall's face is at z = -0.2 and the mesh keeps about 0.5 away from it. The normal points
  // back to where the ray came from.
  EXPECT_NEAR(hit->position.z, -0.7f, 0.2f);
  EXPECT_LT(hit->normal.z, -0.9f);
}

TEST_F(NavigationTest, AnAgentArrivesWithinATenthAndStops) {
  auto& agent = Agent({0, 0, -5});
  ASSERT_TRUE(agent.SetDestination({0, 0, 2}));
  Step();
  EXPECT_GT(Length(agent.Velocity()), 0);
  EXPECT_GT(Length(agent.DesiredVelocity()), 0);
  // The goal is at x = 0, so a target further along +x shows that the agent heads for the bend and
  // not straight at the wall.
  EXPECT_GT(agent.SteeringTarget().x, 0.5f);
  const auto corners = agent.PathCorners();
  ASSERT_GE(corners.size(), 3u);
  EXPECT_EQ(corners.front(), agent.NextPosition());
  ASSERT_TRUE(StepUntil([&] { return agent.HasArrived(); }));
  // The extra second lets the agent come to rest before its place and speed are read.
  StepFor(1);
  EXPECT_LT(Distance(Flat(agent.Position()), Vec3(0, 0, 2)), 0.1f);
  EXPECT_LT(Length(agent.Velocity()), 0.01f);
  EXPECT_EQ(agent.Owner().Position(), agent.NextPosition());
}

TEST_F(NavigationTest, AnAgentPlansAPathOverItsAreasWithoutTakingIt) {
  auto& agent = Agent({0, 0, -5});
  const auto round = agent.CalculatePath({0, 0, 2});
  EXPECT_EQ(round.status, PathStatus::Complete);
  ASSERT_GE(round.corners.size(), 3u);
  // The plan starts from where the agent stands, so the caller gives only the goal.
  EXPECT_EQ(round.corners.front(), agent.NextPosition());
  for (Vec3 corner : round.corners) EXPECT_GT(corner.x, -0.1f) << "goes round the +x end";
  EXPECT_FALSE(agent.HasPath()) << "planning is not walking";
  StepFor(0.5f);
  EXPECT_LT(Distance(agent.Position(), round.corners.front()), 0.01f);

  EXPECT_EQ(agent.CalculatePath({13, 0, -5}).status, PathStatus::Partial);
  EXPECT_EQ(agent.CalculatePath({100, 0, 100}).status, PathStatus::Invalid);
  agent.areaMask = AreaMask::Of(NavArea::kWalkable);
  // The mud lies between here and the goal, and the agent's own mask now leaves it out.
  agent.Warp({8, 0, 2});
  EXPECT_EQ(agent.CalculatePath({8, 0, 8}).status, PathStatus::Partial) << "its mask keeps it out of the mud";

  ASSERT_TRUE(agent.SetDestination({-5, 0, -5}));
  // Kept as a copy, to compare after the agent has planned a different path.
  const auto kept = agent.PathCorners();
  agent.CalculatePath({8, 0, -8});
  EXPECT_EQ(agent.PathCorners(), kept) << "its own path stands";
  // The same goal gave a complete path above, so Invalid comes from the agent being disabled.
  agent.SetEnabled(false);
  EXPECT_EQ(agent.CalculatePath({0, 0, 2}).status, PathStatus::Invalid);
}

TEST_F(NavigationTest, AFarStoppingDistanceCountsTheWholeWinding) {
  // A second wall with its way round at the -x end: the path bends four times, more than an agent looks
  // ahead at once, and the first few bends are close together.
  AddBox("Wall2", {3, 1, 4}, {14, 2, 0.4f});
  // The added wall is not part of the mesh until this call.
  Rebuild();
  auto& agent = Agent({5, 0, -1});
  // The goal is only about 9.5 away in a straight line, so an agent that measured that way would
  // stop at once. The winding route is well over 15 long, and the agent has to walk until no more
  // than 15 of it is left.
  agent.stoppingDistance = 15;
  ASSERT_TRUE(agent.SetDestination({8, 0, 8}));
  // The start, four bends and the goal.
  ASSERT_GE(agent.PathCorners().size(), 6u);
  StepFor(10);
  EXPECT_GT(agent.Position().z, 1) << "it went round the first wall's end";
  EXPECT_LE(agent.RemainingDistance(), 15) << "and stopped once the whole way left was that short";
  EXPECT_GT(agent.RemainingDistance(), 5);
  EXPECT_LT(Length(agent.Velocity()), 0.01f);
}

TEST_F(NavigationTest, MoveSlidesAlongEdgesAndStandsOnTheMesh) {
  auto& agent = Agent({0, 0, -2});
  // The full move would end at z = 1, beyond the wall. The part along the wall is kept whole, the
  // part into it is cut short, and the height of 5 is dropped because the agent stays on the mesh.
  agent.Move({1, 5, 3});
  EXPECT_NEAR(agent.Position().x, 1, 0.05f);
  EXPECT_LT(agent.Position().z, -0.5f);
  EXPECT_NEAR(agent.Position().y, 0, 0.15f);
}

TEST_F(NavigationTest, ADisabledAgentIgnoresCallsAndSnapsToTheMeshWhenEnabled) {
  auto& agent = Agent({0, 0, -5});
  const Vec3 start = agent.Position();
  agent.SetEnabled(false);
  EXPECT_FALSE(agent.SetDestination({5, 0, -5}));
  agent.Move({1, 0, 0});
  EXPECT_FALSE(agent.HasPath());
  StepFor(1);
  EXPECT_EQ(agent.Position(), start);
  // Moved while disabled, the object may hang above the floor; enabling the agent brings it down
  // to the mesh.
  agent.Owner().SetPosition({3, 1.5f, -3});
  agent.SetEnabled(true);
  EXPECT_NEAR(agent.Position().y, 0, 0.15f);
  EXPECT_TRUE(agent.SetDestination({5, 0, -5}));
}

TEST_F(NavigationTest, TheLowerPriorityWinsAndStillAgentsAreParted) {
  auto& runner = Agent({-6, 0, -5});
  // Priorities are held between 0 and 99: -20 becomes 0, which wins over the others, and 500
  // becomes 99.
  runner.SetAvoidancePriority(-20);
  EXPECT_EQ(runner.AvoidancePriority(), 0);
  auto& stander = Agent({0, 0, -5}, 0);
  stander.SetAvoidancePriority(500);
  EXPECT_EQ(stander.AvoidancePriority(), 99);
  // Both stand on the same spot, so their positions give no direction in which to part them, and
  // they still have to separate.
  auto& twinA = Agent({5, 0, -8}, 0);
  auto& twinB = Agent({5, 0, -8}, 0);

  ASSERT_TRUE(runner.SetDestination({6, 0, -5}));
  ASSERT_TRUE(StepUntil([&] { return runner.HasArrived(); }));
  EXPECT_GT(Length(Flat(stander.Position() - Vec3(0, 0, -5))), 0.3f) << "pushed aside";
  EXPECT_GT(Length(Flat(twinA.Position() - twinB.Position())), 0.95f);
}

TEST_F(NavigationTest, AnAgentWaitsOnALinkUntilItsOwnerBringsItAcross) {
  // Joins the floor's worn edge to the island across the gap; without the link the goal below
  // could not be reached.
  Testing::AddLink("Jump", {9.5f, 0, -5}, {12, 0, -5}, Testing::kJumpArea);
  Rebuild();
  auto& agent = Agent({6, 0, -5});
  ASSERT_TRUE(agent.SetDestination({14, 0, -4}));
  EXPECT_EQ(agent.GetPathStatus(), PathStatus::Complete);
  ASSERT_TRUE(StepUntil([&] { return agent.IsOnOffMeshLink(); }));
  // Copied by value, so that the ends can still be read as the agent's own state moves on.
  const OffMeshLinkData link = *agent.CurrentOffMeshLink();
  EXPECT_EQ(link.area, Testing::kJumpArea);
  EXPECT_TRUE(link.link);
  EXPECT_LT(link.startPosition.x, 10);
  EXPECT_GT(link.endPosition.x, 11.5f);
  StepFor(1);
  EXPECT_TRUE(agent.IsOnOffMeshLink()) << "never crossed by itself";
  EXPECT_LT(Distance(agent.Position(), link.startPosition), 0.1f);
  // A new destination keeps the link.
  EXPECT_TRUE(agent.SetDestination({14, 0, -6}));
  EXPECT_TRUE(agent.IsOnOffMeshLink());

  // While on the link the agent takes the position its object is given, even in mid-air over the
  // gap.
  agent.Owner().SetPosition({11, 1, -5});
  Step();
  EXPECT_EQ(agent.Position(), Vec3(11, 1, -5));
  // The object has to stand at the far end before the link is completed. The agent then walks on
  // by itself to the newest destination, not to the first.
  agent.Owner().SetPosition(link.endPosition);
  agent.CompleteOffMeshLink();
  EXPECT_FALSE(agent.IsOnOffMeshLink());
  ASSERT_TRUE(StepUntil([&] { return agent.HasArrived(); }));
  EXPECT_LT(Distance(Flat(agent.Position()), Vec3(14, 0, -6)), 0.1f);
}

TEST_F(NavigationTest, AgentsTakeTurnsAtALinkStartAndKeepApart) {
  Testing::AddLink("Jump", {9.5f, 0, -5}, {12, 0, -5}, Testing::kJumpArea);
  Rebuild();
  // Both start 0.6 to either side of the link's line, equally far from it, so either may get there
  // first and the test sorts out which did.
  auto& first = Agent({6, 0, -5.6f});
  auto& second = Agent({6, 0, -4.4f});
  for (NavMeshAgent* agent : {&first, &second}) ASSERT_TRUE(agent->SetDestination({14, 0, -5}));
  ASSERT_TRUE(StepUntil([&] { return first.IsOnOffMeshLink() || second.IsOnOffMeshLink(); }));
  NavMeshAgent& ahead = first.IsOnOffMeshLink() ? first : second;
  NavMeshAgent& behind = &ahead == &first ? second : first;
  float closest = kInfinity;
  for (int frame = 0; frame < 60; ++frame) {
    Step();
    closest = std::min(closest, Length(Flat(ahead.Position() - behind.Position())));
  }
  EXPECT_FALSE(behind.IsOnOffMeshLink()) << "waits while the start is taken";
  EXPECT_GT(closest, 0.95f * (ahead.radius + behind.radius));
  EXPECT_LT(Distance(ahead.Position(), ahead.CurrentOffMeshLink()->startPosition), 0.1f);

  // Completing the link frees its start for the one behind.
  ahead.Owner().SetPosition(ahead.CurrentOffMeshLink()->endPosition);
  ahead.CompleteOffMeshLink();
  // An agent counts as being on the link before it stands at the start, hence the second wait.
  ASSERT_TRUE(StepUntil([&] { return behind.IsOnOffMeshLink(); }));
  ASSERT_TRUE(StepUntil(
      [&] { return Distance(behind.Position(), behind.CurrentOffMeshLink()->startPosition) < 0.1f; }));
}

// A link may be priced apart from its area, moved with its ends, and shut.
TEST_F(NavigationTest, ALinkHasItsOwnPriceAndFollowsItsEnds) {
  auto& near = Testing::AddLink("Near", {9.5f, 0, -5}, {12, 0, -5}, Testing::kJumpArea);
  auto& far = Testing::AddLink("Far", {9.5f, 0, -3.6f}, {12, 0, -3.6f}, Testing::kJumpArea);
  Rebuild();
  // Tells which link a path takes by the z of its corner at the links' common start, x = 9.5. The
  // links are 1.4 apart, so a tolerance of 0.2 can't confuse them. Infinity means that no link was
  // used.
  const auto crossesAt = [](Vec3 to) {
    const NavMeshPath path = Navigation::CalculatePath({6, 0, -5}, to);
    for (Vec3 corner : path.corners) {
      if (std::abs(corner.x - 9.5f) < 0.2f) return corner.z;
    }
    return kInfinity;
  };
  EXPECT_NEAR(crossesAt({14, 0, -5}), -5, 0.2f);
  near.costOverride = 20;
  EXPECT_NEAR(crossesAt({14, 0, -5}), -3.6f, 0.2f);
  // A negative override hands the price back to the link's area.
  near.costOverride = -1;
  Navigation::SetAreaCost(Testing::kJumpArea, 20);
  EXPECT_NEAR(crossesAt({14, 0, -5}), -5, 0.2f) << "both priced alike by their area";
  Navigation::SetAreaCost(Testing::kJumpArea, 1);
  // The mask has all areas but the jump area, so neither link may be used.
  EXPECT_EQ(Navigation::CalculatePath({6, 0, -5}, {14, 0, -5}, {~(1u << Testing::kJumpArea)}).status,
            PathStatus::Partial);

  // Shutting a link and moving its ends both work on the built mesh; no Rebuild follows.
  far.SetActivated(false);
  near.startTransform->SetPosition({9.5f, 0, -6.2f});
  near.endTransform->SetPosition({12, 0, -6.2f});
  EXPECT_NEAR(crossesAt({14, 0, -6}), -5, 0.2f) << "until its ends are taken in";
  near.UpdatePositions();
  EXPECT_NEAR(crossesAt({14, 0, -6}), -6.2f, 0.2f);
  near.SetActivated(false);
  EXPECT_EQ(Navigation::CalculatePath({6, 0, -5}, {14, 0, -5}).status, PathStatus::Partial);
}

TEST_F(NavigationTest, AnAgentCanLeaveItsObjectWhereItIsAndTurnsItOnlyIfAsked) {
  auto& ghost = Agent({0, 0, -5});
  ghost.updatePosition = false;
  auto& fixed = Agent({0, 0, -8});
  fixed.updateRotation = false;
  auto& turner = Agent({-4, 0, -8});
  turner.angularSpeed = 90;
  for (NavMeshAgent* agent : {&ghost, &fixed, &turner}) {
    ASSERT_TRUE(agent->SetDestination(agent->Position() + Vec3(6, 0, 0)));
  }
  const Vec3 stands = ghost.Owner().Position();
  Step();
  // A quarter turn at 90 degrees a second takes a second, a frame at a time.
  EXPECT_NEAR(glm::degrees(glm::angle(turner.Owner().Rotation())), 1.5f, 0.1f);
  StepFor(1.5f);
  EXPECT_EQ(ghost.Owner().Position(), stands);
  EXPECT_GT(ghost.NextPosition().x, 2);
  const Vec3 next = ghost.NextPosition();
  // With updatePosition off, moving the agent changes its own position and leaves the object where
  // it stands.
  ghost.Move({0, 0, 1});
  EXPECT_NEAR(ghost.NextPosition().z, next.z + 1, 1e-3f);
  EXPECT_EQ(ghost.Owner().Position(), stands);
  EXPECT_EQ(fixed.Owner().Rotation(), Quat());
  EXPECT_GT(fixed.Owner().Position().x, 2);
  // The quarter turn takes one second at this speed, so after 1.5 it is finished.
  EXPECT_GT(turner.Owner().Forward().x, 0.99f);
}

}  // namespace
}  // namespace Engine
