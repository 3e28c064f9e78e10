/*
 * Places overlapping, falling and fast colliders, steps the simulation and compares the contact
 * calls their objects received. A ContactLog on either side of a pair turns the calls into lines,
 * so the tests check names, order and count at once. Contacts arrive during steps, so a move or a
 * switch shows in a log after the next Step or StepFor. Tests about fast movers step by exactly
 * Time::kFixedStep, which makes each call one physics step.
 */
#include "PhysicsFixture.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ContactsTest : public PhysicsTest {};

TEST_F(ContactsTest, MovedCollidersEnterAndLeaveATriggerOncePerPair) {
  // Reaches to x = 1. The walker's box starts at 4.5 when it stands at x = 5, and overlaps once
  // its centre is at 0.5.
  auto& zone = Box("Zone", {0, 0, 0}, Vec3(2), true);
  auto& zoneLog = zone.Owner().Add<ContactLog>();
  auto& walker = Box("Walker", {5, 0, 0});
  // A second collider on the walker makes a pair of its own.
  walker.Owner().Add<SphereCollider>().SetRadius(0.4f);
  auto& walkerLog = walker.Owner().Add<ContactLog>();

  Step(3);
  EXPECT_THAT(zoneLog.lines, IsEmpty());
  walker.Owner().SetPosition({0.5f, 0, 0});
  StepFor(0.2f);
  EXPECT_THAT(zoneLog.lines, ElementsAre("Zone enter Walker", "Zone enter Walker"));
  EXPECT_THAT(walkerLog.lines, ElementsAre("Walker enter Zone", "Walker enter Zone"));
  // While they touch, each pair is told of it once a physics step after the one that entered.
  zoneLog.stays = 0;
  // A tenth of a second is five physics steps.
  Step(6);
  // Two pairs, one for each collider of the walker, told in each of five steps.
  EXPECT_EQ(zoneLog.stays, 2 * 5);
  walker.Owner().SetPosition({5, 0, 0});
  zoneLog.lines.clear();
  StepFor(0.1f);
  EXPECT_THAT(zoneLog.lines, ElementsAre("Zone exit Walker", "Zone exit Walker"));
  zoneLog.stays = 0;
  Step(3);
  EXPECT_EQ(zoneLog.stays, 0);
}

TEST_F(ContactsTest, SwitchingATriggerOnRaisesEnterAndSwitchingItOffNoExit) {
  auto& player = Box("Player", {0, 0, 0});
  auto& log = player.Owner().Add<ContactLog>();
  auto& zone = Box("Zone", {0, 0, 0}, Vec3(3), true);
  // Switched off before the first step, so the overlap that exists from the start raises nothing
  // yet.
  zone.Owner().SetActive(false);
  StepFor(0.1f);

  zone.Owner().SetActive(true);
  StepFor(0.1f);
  EXPECT_THAT(log.lines, ElementsAre("Player enter Zone"));
  zone.SetEnabled(false);
  StepFor(0.1f);
  zone.SetEnabled(true);
  StepFor(0.1f);
  // Two entries in a row with no exit between them: switching off forgets the pair silently, and
  // switching on makes it new.
  EXPECT_THAT(log.lines, ElementsAre("Player enter Zone", "Player enter Zone"));
}

TEST_F(ContactsTest, TriggersMeetTriggersAndStillObjects) {
  auto& a = Box("A", {0, 0, 0}, Vec3(1), true);
  // The centres are 0.5 apart and each box is 1 wide, so they overlap. Neither has a Rigidbody, is
  // solid or moves, yet the pair is reported.
  Box("B", {0.5f, 0, 0}, Vec3(1), true);
  auto& log = a.Owner().Add<ContactLog>();
  StepFor(0.1f);
  EXPECT_THAT(log.lines, ElementsAre("A enter B"));
}

TEST_F(ContactsTest, AHandlerThatSwitchesTheOtherOffStopsTheRestOfTheCalls) {
  auto& zone = Box("Zone", {0, 0, 0}, Vec3(2), true);
  auto& zoneLog = zone.Owner().Add<ContactLog>();
  // Runs inside the first call of the contact. The remaining calls for that pair, to the second
  // log on the zone and to the visitor, must then be dropped.
  zoneLog.onEnter = [&zoneLog](Collider& other) {
    other.Owner().SetActive(false);
    zoneLog.onEnter = nullptr;
  };
  auto& second = zone.Owner().Add<ContactLog>();
  auto& visitor = Box("Visitor", {0, 0, 0});
  auto& visitorLog = visitor.Owner().Add<ContactLog>();
  StepFor(0.1f);
  // The line is there because the log writes it before it runs onEnter.
  EXPECT_THAT(zoneLog.lines, ElementsAre("Zone enter Visitor"));
  EXPECT_THAT(second.lines, IsEmpty());
  EXPECT_THAT(visitorLog.lines, IsEmpty());
  visitor.Owner().SetActive(true);
  StepFor(0.1f);
  // With the visitor back on, the overlap counts as a new entry, and this time the second log is
  // reached.
  EXPECT_THAT(second.lines, ElementsAre("Zone enter Visitor"));
}

TEST_F(ContactsTest, LayersThatDoNotMeetRaiseNothing) {
  // The file has to be in place before Restart, since the new run is what picks up its gravity and
  // layers.
  AddFile("Physics/Layers.xml", R"(<Physics gravity="0 -20 0"><Layer index="31" meets="8" /></Physics>)");
  Restart();
  EXPECT_EQ(Physics::Gravity(), Vec3(0, -20, 0));
  // The file names the pair from the side of layer 31 only, but it holds when asked from 8 as
  // well. Layer 9 isn't listed and still meets itself.
  EXPECT_TRUE(Physics::LayersMeet(8, 31));
  EXPECT_FALSE(Physics::LayersMeet(31, 9));
  EXPECT_TRUE(Physics::LayersMeet(9, 9));

  auto& item = Box("Item", {0, 0, 0}, Vec3(2), true);
  item.Owner().SetLayer(31);
  auto& log = item.Owner().Add<ContactLog>();
  // Overlaps the item completely, so layers are the one reason for the empty log. The player, put
  // in the same place, is reported.
  Box("Enemy", {0, 0, 0}).Owner().SetLayer(9);
  StepFor(0.1f);
  EXPECT_THAT(log.lines, IsEmpty());
  Box("Player", {0, 0, 0}).Owner().SetLayer(8);
  StepFor(0.1f);
  EXPECT_THAT(log.lines, ElementsAre("Item enter Player"));
}

TEST_F(ContactsTest, AFallingBodyHitsTheFloorOnceAndBothHear) {
  auto& floorLog = Floor().Owner().Add<ContactLog>();
  auto& crate = Box("Crate", {0, 2, 0});
  Body(crate);
  auto& crateLog = crate.Owner().Add<ContactLog>();
  // Two seconds cover the fall and the rest on the floor, so a hit raised anew while the crate
  // lies there would show as a second line.
  StepFor(2);
  EXPECT_THAT(floorLog.lines, ElementsAre("Floor hit Crate"));
  EXPECT_THAT(crateLog.lines, ElementsAre("Crate hit Floor"));
}

TEST_F(ContactsTest, ABodyIgnoresItsOwnTriggerAndTheTriggerReportsToTheBody) {
  Floor();
  auto& drop = Box("Drop", {0, 3, 0}, Vec3(0.4f));
  Body(drop);
  // A child of the falling body with no body of its own. Its contacts are told to the body's
  // object, which is why the lines below begin with Drop. It overlaps Drop from the start, and no
  // line comes of that.
  auto& pickup = Thing("Pickup", {0, 3, 0}, &drop.Owner()).Add<SphereCollider>();
  pickup.SetRadius(1);
  pickup.SetIsTrigger(true);
  auto& log = drop.Owner().Add<ContactLog>();
  auto& player = Box("Player", {5, 0.5f, 0});
  StepFor(2);
  // The wide trigger reaches the floor first.
  EXPECT_THAT(log.lines, ElementsAre("Drop enter Floor", "Drop hit Floor"));
  log.lines.clear();
  // The drop's own box reaches x = 0.2 and the player's near side is at 0.4, so the solids stay
  // apart and only the trigger of radius 1 can raise this entry.
  player.Owner().SetPosition({0.9f, 0.5f, 0});
  StepFor(0.1f);
  EXPECT_THAT(log.lines, ElementsAre("Drop enter Player"));
  // The trigger is carried along by the fall instead of staying at y = 3.
  EXPECT_NEAR(pickup.Owner().Position().y, drop.Owner().Position().y, 1e-4f);
}

// A shell covers a unit in a step, more than a wall or a bone is thick.
TEST_F(ContactsTest, AFastTriggerRaisesEnterForWhatItCrossesInOrder) {
  for (bool stopsAtTheWall : {false, true}) {
    SCOPED_TRACE(stopsAtTheWall ? "switched off at the wall" : "flying on");
    Restart();
    auto& wall = Box("Wall", {0, 0, 0}, {4, 4, 0.05f});
    auto& bone = Thing("E_1|Head", {0, 0, 0.6f}).Add<CapsuleCollider>();
    bone.SetRadius(0.1f);
    bone.SetHeight(0.3f);
    bone.SetIsTrigger(true);
    auto& shell = Thing("Shell", {0, 0, -1.2f}).Add<SphereCollider>();
    shell.SetRadius(0.05f);
    shell.SetIsTrigger(true);
    // Kinematic, so the position written by code decides the path, and the sweep from the old
    // place to the new one has to find what lies between.
    Body(shell).SetKinematic(true);
    auto& shellLog = shell.Owner().Add<ContactLog>();
    if (stopsAtTheWall) shellLog.onEnter = [&shell](Collider&) { shell.Owner().SetActive(false); };
    auto& boneLog = bone.Owner().Add<ContactLog>();
    auto& wallLog = wall.Owner().Add<ContactLog>();
    // Gives the shell one step at its starting place, from which the next move is measured.
    Step(1, Time::kFixedStep);

    // From z = -1.2 to 1.2 in one step. Neither end touches the wall at 0 or the bone at 0.6, so
    // both entries come from the path between, nearest first.
    shell.Owner().SetPosition({0, 0, 1.2f});
    Step(1, Time::kFixedStep);
    if (stopsAtTheWall) {
      EXPECT_THAT(shellLog.lines, ElementsAre("Shell enter Wall"));
      // The bone lies beyond the wall, so a shell switched off there must not go on to enter it.
      EXPECT_THAT(boneLog.lines, IsEmpty());
      continue;
    }
    EXPECT_THAT(shellLog.lines, ElementsAre("Shell enter Wall", "Shell enter E_1|Head"));
    EXPECT_THAT(boneLog.lines, ElementsAre("E_1|Head enter Shell"));
    EXPECT_THAT(wallLog.lines, ElementsAre("Wall enter Shell"));
    // The shell overlaps neither at its new place, so both exits follow one step after the
    // entries, in the same order.
    Step(1, Time::kFixedStep);
    EXPECT_THAT(shellLog.lines, ElementsAre("Shell enter Wall", "Shell enter E_1|Head", "Shell exit Wall",
                                            "Shell exit E_1|Head"));
  }
}

// A car whose position is written more than a unit a step passes a finish line thinner than that; a teleport
// passes nothing.
TEST_F(ContactsTest, AFastBodyEntersTheTriggersItCrossesAndATeleportNone) {
  auto& line = Box("Line", {0, 0, 0}, {6, 2, 0.1f}, true);
  auto& lineLog = line.Owner().Add<ContactLog>();
  auto& car = Body(Box("Car", {0, 0, -3}, {1, 0.5f, 0.5f}), 800);
  car.SetUseGravity(false);
  Step(1, Time::kFixedStep);
  for (int step = 0; step < 6; ++step) {
    // The centre goes through -1.7, -0.4 and 0.9. With a half depth of 0.25 the car ends no step
    // on the line, which is 0.05 to either side of 0.
    car.Owner().SetPosition(car.Owner().Position() + Vec3(0, 0, 1.3f));
    Step(1, Time::kFixedStep);
  }
  EXPECT_THAT(lineLog.lines, ElementsAre("Line enter Car", "Line exit Car"));
  // The way back from z = 4.8 to -3 leads across the line too, but a teleport isn't swept, so the
  // log stays as it was.
  car.Teleport({0, 0, -3}, Quat());
  Step(2, Time::kFixedStep);
  EXPECT_THAT(lineLog.lines, ElementsAre("Line enter Car", "Line exit Car"));
}

}  // namespace
}  // namespace Engine
