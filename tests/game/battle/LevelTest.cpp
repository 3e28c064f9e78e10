/*
 * Plays a small test ward from its opening to a win or a loss and checks what the level reports on
 * the way. A test composes the scene text with LevelScene, opens it with Open, and moves game time
 * on with StepFor or StepUntil. Kills are handed straight to the level by DoKillEnemy, so no
 * zombie has to be fought. Results are read from the playing state, the current mission, the calls
 * recorded by the HUD and the logged errors. The waits build on each other: each starts at the
 * moment where the one before it ended.
 */
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Scenes.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/battle/GameScript.h"
#include "game/battle/missions/SceneMissions.h"
#include "game/battle/plot/GamePlot.h"
#include "game/battle/plot/GamePlotManager.h"

namespace Kestrune {
namespace {

using testing::Contains;
using testing::HasSubstr;

using Testing::kSpawn;
using Testing::LevelScene;

// Completing this one takes the level to WaitForEnd, while the timed missions below, with plotID
// -1, leave it in GamePlaying once done.
const std::string kKillTwo = R"(<Mission mID="1" plotID="2" mType="KILL_ENEMY" targetAmount="2" />)";

class LevelTest : public Testing::BattleTest {};

TEST_F(LevelTest, GoesFromTheOpeningThroughAMissionToAWin) {
  GameScene& level = Open(LevelScene(kSpawn, kKillTwo));
  ASSERT_TRUE(level.IsReady());
  // Set-up ends between 1.4 and 1.7 seconds after opening: the logic is still off here and on
  // after the next 0.3 seconds.
  StepFor(1.4f);
  EXPECT_FALSE(level.StartLogic());
  EXPECT_EQ(level.GetPlayingState(), PlayingState::Changing);
  EXPECT_FALSE(FindObject("Drums"));

  StepFor(0.3f);
  EXPECT_TRUE(level.StartLogic());
  EXPECT_THAT(hud.calls, Contains("bound"));
  EXPECT_TRUE(FindObject("Drums")) << "the level's scene objects are switched on a frame after set-up";

  ASSERT_TRUE(StepUntil([&] { return level.GetPlayingState() == PlayingState::GamePlaying; }, 2));
  ASSERT_TRUE(StepUntil([&] { return level.GetGamePlotState(); }, 1)) << "walking in starts the opening";
  ASSERT_TRUE(StepUntil([&] { return level.sceneMissions()->CurMission() != nullptr; }, 3));
  EXPECT_THAT(hud.calls, Contains("start 1"));

  level.DoKillEnemy(EnemyType::E_TSHIRT, WeaponType::AssaultRifle, false, false);
  // Both kills count towards the target of two, but this one, made with NPC_GUN, is left out of
  // PlayerKill, which therefore stays at 1.
  level.DoKillEnemy(EnemyType::E_TSHIRT, WeaponType::NPC_GUN, false, false);
  EXPECT_THAT(hud.calls, Contains("complete"));
  EXPECT_EQ(level.PlayerKill(), 1) << "a mission character's kill counts for the mission only";
  // No step lies between the second kill and this check, so the state must change within
  // DoKillEnemy itself; the win follows later, as time runs.
  EXPECT_EQ(level.GetPlayingState(), PlayingState::WaitForEnd);
  ASSERT_TRUE(StepUntil([&] { return level.GetPlayingState() == PlayingState::GameWin; }, 2));
}

// A fence that only this level puts across the ward: once the level's objects are on, the way through is
// cut and a path goes round its end.
TEST_F(LevelTest, TheDeadWalkRoundWhatTheLevelPutsInTheirWay) {
  // The fence is 20 wide and centred on x = 0, so it reaches from -10 to 10 at z = 5.
  Open(LevelScene(
      kSpawn, kKillTwo, R"(<Object name="Navigation"><NavMeshSurface layers="15" tileSize="6" /></Object>)",
      {}, R"(<Object name="Fence" position="0 1 5" layer="15"><BoxCollider size="20 2 0.4" /></Object>)"));
  ASSERT_TRUE(StepUntil([&] { return FindObject("Fence") != nullptr; }, 3));
  // Finding the fence is not enough, since the queries below read the navigation mesh; these steps
  // give it time to take the fence in.
  StepFor(0.1f);
  const Vec3 near{0, 0, 2}, far{0, 0, 8};
  EXPECT_TRUE(Navigation::Raycast(near, far)) << "the fence stands in the straight way";
  NavMeshPath path = Navigation::CalculatePath(near, far);
  ASSERT_EQ(path.status, PathStatus::Complete);
  float length = 0;
  for (size_t i = 1; i < path.corners.size(); ++i)
    length += glm::distance(path.corners[i - 1], path.corners[i]);
  // Straight on it is 6 metres. By way of the end at x = 10 each half is at least the root of 100
  // + 9, about 10.4, so the detour is over 20. A path with fewer than two corners adds up to 0 and
  // fails here.
  EXPECT_GT(length, 20) << "round the fence's end";
}

TEST_F(LevelTest, ATimedMissionLosesWhenItsClockRunsOutAndARevivePlaysOn) {
  GameScene& level = Open(LevelScene(
      kSpawn,
      R"(<Mission mID="1" plotID="-1" mType="KILL_ENEMY" targetAmount="5" isTimeLimited="true" limitTime="3" />)"));
  ASSERT_TRUE(StepUntil([&] { return level.sceneMissions()->CurMission() != nullptr; }, 6));
  ASSERT_TRUE(StepUntil([&] { return level.GetPlayingState() == PlayingState::GameLose; }, 4));
  EXPECT_THAT(hud.calls, Contains("failed"));

  level.Revive();
  EXPECT_EQ(level.GetPlayingState(), PlayingState::GamePlaying);
  // Read before any further step, so the clock must be back at its full 3 seconds, with nothing
  // yet run off.
  EXPECT_FLOAT_EQ(level.sceneMissions()->CurMission()->countDown, 3);
}

TEST_F(LevelTest, ADoneTimedMissionNoLongerLosesTheLevel) {
  GameScene& level = Open(LevelScene(
      kSpawn,
      R"(<Mission mID="1" plotID="-1" mType="KILL_ENEMY" targetAmount="1" isTimeLimited="true" limitTime="2" />)"));
  ASSERT_TRUE(StepUntil([&] { return level.sceneMissions()->CurMission() != nullptr; }, 6));
  level.DoKillEnemy(EnemyType::E_TSHIRT, WeaponType::HandGun, true, false);
  // Three seconds outlast the limit of two, so a clock still running after the kill would have
  // lost the level by now.
  StepFor(3);
  EXPECT_EQ(level.GetPlayingState(), PlayingState::GamePlaying);
}

TEST_F(LevelTest, KillsInAStreakCountUpAndAGapStartsAgain) {
  GameScene& level = Open(LevelScene(kSpawn, kKillTwo));
  ASSERT_TRUE(StepUntil([&] { return level.StartLogic(); }, 3));
  level.DoKillEnemy(EnemyType::E_TSHIRT, WeaponType::Sniper, false, false);
  StepFor(1.4f);
  level.DoKillEnemy(EnemyType::E_TSHIRT, WeaponType::Sniper, false, false);
  // A gap of 1.4 seconds carries the streak on and one of 1.6 breaks it, which gives the HUD 1, 2
  // and then 1 again.
  StepFor(1.6f);
  level.DoKillEnemy(EnemyType::E_TSHIRT, WeaponType::Sniper, false, false);
  EXPECT_EQ(hud.streaks, (std::vector<float>{1, 2, 1}));
}

TEST_F(LevelTest, ALevelWithoutASpawnPointIsAnErrorNamingSceneAndLevel) {
  GameScene& level = Open(LevelScene("", kKillTwo));
  EXPECT_FALSE(level.IsReady());
  std::vector<std::string> errors = TakeErrors();
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors[0], HasSubstr("TestWard"));
  EXPECT_THAT(errors[0], HasSubstr("level 0"));
  // It never starts: the game takes the player back to the lobby, and the level is gone.
  StepFor(2);
  // Only the address is compared. The level may be destroyed by now, so nothing may be read
  // through the reference.
  EXPECT_NE(GameApp::GetInstance().GetGameScene(), &level);
}

TEST_F(LevelTest, ASceneWithoutItsPlotManagerIsAnErrorNamingScenePartAndLevel) {
  std::string scene = LevelScene(kSpawn, kKillTwo);
  const std::string manager = R"(<GamePlotManager Plots="@Opening, @Closing" />)";
  // The text must match what LevelScene writes to the letter. If it is not found, erase throws
  // out_of_range, so the test cannot pass with the manager still in place.
  scene.erase(scene.find(manager), manager.size());
  GameScene& level = Open(scene);
  EXPECT_FALSE(level.IsReady());
  std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("TestWard"));
  EXPECT_THAT(errors[0], HasSubstr("GamePlotManager"));
  EXPECT_THAT(errors[0], HasSubstr("level 0"));
}

}  // namespace
}  // namespace Kestrune
