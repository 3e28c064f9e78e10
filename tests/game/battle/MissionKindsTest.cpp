/*
 * Checks that each kind of mission is completed by what it asks for, and not before. The
 * table-driven test teleports the player along a recipe's route, going back to an empty corner
 * between stops, and looks at the playing state before each one. Two further tests cover a hold
 * that is interrupted and a wave whose end is reported by its spawner. All of them first wait for
 * the current mission, and take WaitForEnd as the sign that it is done.
 */
#include "BattleFixture.h"
#include "game/battle/missions/SceneMissions.h"
#include "game/enemies/EnemySpawns.h"

namespace Kestrune {
namespace {

using Testing::kSpawn;
using Testing::LevelScene;

// A mission recipe, and where the player goes in turn, waiting `stay` seconds at each place.
struct Recipe {
  const char* name;
  const char* mission;
  std::vector<Vec3> route;
  // Must be longer than the longest stayDuration on the route: 0.8 against 0.5 for the drop-off,
  // 2.3 against 2 for the hold. The default serves items that ask for no stay.
  float stay = 0.2f;
};

class MissionKindsTest : public Testing::BattleTest, public testing::WithParamInterface<Recipe> {};

TEST_P(MissionKindsTest, IsCompletedByWalkingItsRoute) {
  const Recipe& recipe = GetParam();
  GameScene& level = Play(LevelScene(kSpawn, recipe.mission));
  ASSERT_TRUE(StepUntil([&] { return level.sceneMissions()->CurMission() != nullptr; }, 5));
  // This corner is more than 14 metres from every place in the recipes, so the player starts
  // outside all of them and enters each one afresh.
  level.GetPlayer()->WrapToPosition({-10, 0, -10}, Quat{1, 0, 0, 0});
  Step(2);
  for (Vec3 place : recipe.route) {
    // Looked at before every stop, so a mission that ends early is caught: with three samples it
    // must still be running after none, one and two.
    EXPECT_EQ(level.GetPlayingState(), PlayingState::GamePlaying) << "done too soon";
    level.GetPlayer()->WrapToPosition(place, Quat{1, 0, 0, 0});
    StepFor(recipe.stay);
    level.GetPlayer()->WrapToPosition({-10, 0, -10}, Quat{1, 0, 0, 0});
    Step(3);
  }
  EXPECT_TRUE(StepUntil([&] { return level.GetPlayingState() == PlayingState::WaitForEnd; }, 1));
}

// CarryTwo goes to the drop-off after each case, so its target of two takes four stops. The other
// routes visit each item once.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MissionKindsTest,
    testing::Values(Recipe{"Reach",
                           R"(<Mission mID="1" plotID="2" mType="REACH_POSITION" targetAmount="1">
          <missionItems><Item prefabName="ReachMarker" localPos="6 0 6" /></missionItems></Mission>)",
                           {{6, 0, 6}}},
                    Recipe{"CarryTwo",
                           R"(<Mission mID="1" plotID="2" mType="TRANSPORT_ITEM" targetAmount="2">
          <missionItems>
            <Item prefabName="SupplyCase" localPos="6 0 0" needSubmit="true" />
            <Item prefabName="SupplyCase" localPos="0 0 8" needSubmit="true" />
            <Item type="TRANSPORT_SUBMIT" prefabName="DropOff" localPos="-6 0 4" forceStay="true" stayDuration="0.5" />
          </missionItems></Mission>)",
                           {{6, 0, 0}, {-6, 0, 4}, {0, 0, 8}, {-6, 0, 4}},
                           0.8f},
                    Recipe{"Hold",
                           R"(<Mission mID="1" plotID="2" mType="HOLD_IN_POSITION" targetAmount="1">
          <missionItems><Item prefabName="HoldZone" localPos="8 0 -6" forceStay="true" stayDuration="2" /></missionItems></Mission>)",
                           {{8, 0, -6}},
                           2.3f},
                    Recipe{"CollectThree",
                           R"(<Mission mID="1" plotID="2" mType="COLLECT_ITEM" targetAmount="3">
          <missionItems>
            <Item prefabName="Sample" localPos="5 0 5" />
            <Item prefabName="Sample" localPos="-5 0 5" />
            <Item prefabName="Sample" localPos="5 0 -5" />
          </missionItems></Mission>)",
                           {{5, 0, 5}, {-5, 0, 5}, {5, 0, -5}}}),
    [](const testing::TestParamInfo<Recipe>& info) { return std::string(info.param.name); });

class MissionKindTest : public Testing::BattleTest {};

// The player stands in the zone for 1.2 of the 2 seconds, leaves, and comes back for the rest.
TEST_F(MissionKindTest, AHoldThatIsLeftEarlyKeepsItsCount) {
  GameScene& level =
      Play(LevelScene(kSpawn, R"(<Mission mID="1" plotID="2" mType="HOLD_IN_POSITION" targetAmount="1">
          <missionItems><Item prefabName="HoldZone" localPos="8 0 -6" forceStay="true" stayDuration="2" /></missionItems></Mission>)"));
  ASSERT_TRUE(StepUntil([&] { return level.sceneMissions()->CurMission() != nullptr; }, 5));
  level.GetPlayer()->WrapToPosition({8, 0, -6}, Quat{1, 0, 0, 0});
  StepFor(1.2f);
  level.GetPlayer()->WrapToPosition({-8, 0, 6}, Quat{1, 0, 0, 0});
  // With this second away 2.2 have passed, more than the hold needs, so the mission would be over
  // if time outside the zone counted.
  StepFor(1);
  EXPECT_EQ(level.GetPlayingState(), PlayingState::GamePlaying);
  level.GetPlayer()->WrapToPosition({8, 0, -6}, Quat{1, 0, 0, 0});
  // Only 0.8 seconds are left if the count was kept. The limit of 1.1 lies below the full 2, so a
  // count begun again would run out of time.
  EXPECT_TRUE(StepUntil([&] { return level.GetPlayingState() == PlayingState::WaitForEnd; }, 1.1f));
}

TEST_F(MissionKindTest, AWaveMissionEndsWhenItsSpawnerReportsItsLastEnemyDead) {
  GameScene& level = Play(LevelScene(
      kSpawn, R"(<Mission mID="1" plotID="2" mType="KILL_WAVE" missionEnemySpawn="@Wave" />)",
      R"(<Object name="Wave"><BaseEnemySpawn><bindLevelInfo levels="0" /></BaseEnemySpawn></Object>)", "",
      ""));
  ASSERT_TRUE(StepUntil([&] { return level.sceneMissions()->CurMission() != nullptr; }, 5));
  auto* wave = FindObject("Wave")->Get<BaseEnemySpawn>();
  // The callback must be set by now, since the test calls it in the spawner's place.
  ASSERT_TRUE(wave->OnAllEnemyDie);
  // A second without any enemy must not end the mission: only the report counts.
  StepFor(1);
  EXPECT_EQ(level.GetPlayingState(), PlayingState::GamePlaying);
  wave->OnAllEnemyDie();
  // No step is taken after the report, so the mission must end within the call itself.
  EXPECT_EQ(level.GetPlayingState(), PlayingState::WaitForEnd);
}

}  // namespace
}  // namespace Kestrune
