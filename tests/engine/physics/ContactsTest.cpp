#include "PhysicsFixture.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ContactsTest : public PhysicsTest {};

TEST_F(ContactsTest, MovedCollidersEnterAndLeaveATriggerOncePerPair) {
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
  walker.Owner().SetPosition({5, 0, 0});
  zoneLog.lines.clear();
  StepFor(0.1f);
  EXPECT_THAT(zoneLog.lines, ElementsAre("Zone exit Walker", "Zone exit Walker"));
}

TEST_F(ContactsTest, SwitchingATriggerOnRaisesEnterAndSwitchingItOffNoExit) {
  auto& player = Box("Player", {0, 0, 0});
  auto& log = player.Owner().Add<ContactLog>();
  auto& zone = Box("Zone", {0, 0, 0}, Vec3(3), true);
  zone.Owner().SetActive(false);
  StepFor(0.1f);

  zone.Owner().SetActive(true);
  StepFor(0.1f);
  EXPECT_THAT(log.lines, ElementsAre("Player enter Zone"));
  zone.SetEnabled(false);
  StepFor(0.1f);
  zone.SetEnabled(true);
  StepFor(0.1f);
  EXPECT_THAT(log.lines, ElementsAre("Player enter Zone", "Player enter Zone"));
}

TEST_F(ContactsTest, TriggersMeetTriggersAndStillObjects) {
  auto& a = Box("A", {0, 0, 0}, Vec3(1), true);
  Box("B", {0.5f, 0, 0}, Vec3(1), true);
  auto& log = a.Owner().Add<ContactLog>();
  StepFor(0.1f);
  EXPECT_THAT(log.lines, ElementsAre("A enter B"));
}

TEST_F(ContactsTest, AHandlerThatSwitchesTheOtherOffStopsTheRestOfTheCalls) {
  auto& zone = Box("Zone", {0, 0, 0}, Vec3(2), true);
  auto& zoneLog = zone.Owner().Add<ContactLog>();
  zoneLog.onEnter = [&zoneLog](Collider& other) {
    other.Owner().SetActive(false);
    zoneLog.onEnter = nullptr;
  };
  auto& second = zone.Owner().Add<ContactLog>();
  auto& visitor = Box("Visitor", {0, 0, 0});
  auto& visitorLog = visitor.Owner().Add<ContactLog>();
  StepFor(0.1f);
  EXPECT_THAT(zoneLog.lines, ElementsAre("Zone enter Visitor"));
  EXPECT_THAT(second.lines, IsEmpty());
  EXPECT_THAT(visitorLog.lines, IsEmpty());
  visitor.Owner().SetActive(true);
  StepFor(0.1f);
  EXPECT_THAT(second.lines, ElementsAre("Zone enter Visitor"));
}

TEST_F(ContactsTest, LayersThatDoNotMeetRaiseNothing) {
  AddFile("Physics/Layers.xml", R"(<Physics gravity="0 -20 0"><Layer index="31" meets="8" /></Physics>)");
  Restart();
  EXPECT_EQ(Physics::Gravity(), Vec3(0, -20, 0));
  EXPECT_TRUE(Physics::LayersMeet(8, 31));
  EXPECT_FALSE(Physics::LayersMeet(31, 9));
  EXPECT_TRUE(Physics::LayersMeet(9, 9));

  auto& item = Box("Item", {0, 0, 0}, Vec3(2), true);
  item.Owner().SetLayer(31);
  auto& log = item.Owner().Add<ContactLog>();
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
  StepFor(2);
  EXPECT_THAT(floorLog.lines, ElementsAre("Floor hit Crate"));
  EXPECT_THAT(crateLog.lines, ElementsAre("Crate hit Floor"));
}

TEST_F(ContactsTest, ABodyIgnoresItsOwnTriggerAndTheTriggerReportsToTheBody) {
  Floor();
  auto& drop = Box("Drop", {0, 3, 0}, Vec3(0.4f));
  Body(drop);
  auto& pickup = Thing("Pickup", {0, 3, 0}, &drop.Owner()).Add<SphereCollider>();
  pickup.SetRadius(1);
  pickup.SetIsTrigger(true);
  auto& log = drop.Owner().Add<ContactLog>();
  auto& player = Box("Player", {5, 0.5f, 0});
  StepFor(2);
  // The wide trigger reaches the floor first.
  EXPECT_THAT(log.lines, ElementsAre("Drop enter Floor", "Drop hit Floor"));
  log.lines.clear();
  player.Owner().SetPosition({0.9f, 0.5f, 0});
  StepFor(0.1f);
  EXPECT_THAT(log.lines, ElementsAre("Drop enter Player"));
  EXPECT_NEAR(pickup.Owner().Position().y, drop.Owner().Position().y, 1e-4f);
}

}  // namespace
}  // namespace Engine
