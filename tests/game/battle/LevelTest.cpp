#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scenes.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/battle/GameScript.h"
#include "game/battle/missions/SceneMissions.h"
#include "game/battle/plot/GamePlot.h"
#include "game/battle/plot/GamePlotManager.h"
#include "support/RunTest.h"

namespace Kestrune {
namespace {

using testing::Contains;
using testing::HasSubstr;

// A HUD that writes down what the level tells it.
class HudRecorder : public IGameUIControl {
 public:
  void MissionComplete() override { calls.push_back("complete"); }
  void MissionStart(Mission& mission) override { calls.push_back(fmt::format("start {}", mission.mID)); }
  void SetInstantiatedInterface(IGameSceneControl&, IPlayerControl*) override { calls.push_back("bound"); }
  void GameFalied() override { calls.push_back("failed"); }
  void SetUIDisplayMode(GamePlayingMode) override {}
  void SetUIDisplayEvnt(UIDisplayEvnt evnt, std::span<const float> param) override {
    if (evnt == UIDisplayEvnt::CONTINOUS_KILL) streaks.push_back(param.empty() ? -1 : param[0]);
  }
  void SetGameControlMode(GameControlMode) override {}
  void SetLevelDescription(const std::string&, const std::string&) override {}

  std::vector<std::string> calls;
  std::vector<float> streaks;
};

// A ward with one level: walking in from the spawn point plays the opening, which starts a kill mission of
// `kills`; its closing plot ends the level.
std::string LevelScene(const std::string& spawn, const std::string& mission, const std::string& extra = {}) {
  return fmt::format(R"(<Scene>
  <Object name="Level">
    <GameScript />
    <SceneLoader scenePrefab="@Prefabs" allLoaders="@Batches" />
    <EnemySpawnManager />
    <PlayerSpawnScript>
      <allPlayerSpawn>{}</allPlayerSpawn>
    </PlayerSpawnScript>
  </Object>
  <Object name="Prefabs">
    <ScenePrefabs><lightInfos><Light levels="0" childname="Ward" /></lightInfos></ScenePrefabs>
  </Object>
  <Object name="Batches">
    <SceneObjects><allObjects><Bound levels="0" obj="@Drums" /></allObjects></SceneObjects>
  </Object>
  <Object name="Drums" active="false" />
  <Object name="Spawn0" position="0 0 0" />
  <Object name="Camera"><TPSSimpleCameraScript /></Object>
  <Object name="Missions">
    <SceneMissions xmlPathPrefix="Ward"><missions>{}</missions></SceneMissions>
  </Object>
  <Object name="GamePlots">
    <GamePlotManager Plots="@Opening, @Closing" />
    <Object name="Opening" active="false">
      <GamePlot ID="1" TotalTime="2" isTriggerMission="true" MissionID="1" PlotCollider="@.">
        <bindLevelInfo levels="0" />
      </GamePlot>
      <BoxCollider size="4 3 4" isTrigger="true" />
    </Object>
    <Object name="Closing" active="false">
      <GamePlot ID="2" TotalTime="3">
        <bindLevelInfo levels="0" />
        <ActionList><Action Type="关卡结束" BeginTime="1" EndedTime="1" /></ActionList>
      </GamePlot>
    </Object>
  </Object>
  {}
</Scene>)",
                     spawn, mission, extra);
}

const std::string kSpawn = R"(<Spawn levels="0" bindObject="@Spawn0" />)";
const std::string kKillTwo = R"(<Mission mID="1" plotID="2" mType="KILL_ENEMY" targetAmount="2" />)";

class LevelTest : public Testing::RunTest {
 protected:
  GameScene& Open(const std::string& scene) {
    AddFile("Scenes/TestWard.xml", scene);
    for (const char* language : {"CH", "EN"}) {
      AddFile(fmt::format("DataConfig/Ward_MissionDescription_{}.xml", language),
              R"(<MissionData><Data MissionID="1">Kill {0}/{1}</Data></MissionData>)");
    }
    Scenes::Load("TestWard");
    FindComponent<GameScript>()->DoLoadScene("TestWard");
    GameScene* level = GameApp::GetInstance().GetGameScene();
    level->SetGameUI(&hud);
    return *level;
  }

  HudRecorder hud;
};

TEST_F(LevelTest, GoesFromTheOpeningThroughAMissionToAWin) {
  GameScene& level = Open(LevelScene(kSpawn, kKillTwo));
  ASSERT_TRUE(level.IsReady());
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
  level.DoKillEnemy(EnemyType::E_TSHIRT, WeaponType::NPC_GUN, false, false);
  EXPECT_THAT(hud.calls, Contains("complete"));
  EXPECT_EQ(level.PlayerKill(), 1) << "a mission character's kill counts for the mission only";
  EXPECT_EQ(level.GetPlayingState(), PlayingState::WaitForEnd);
  ASSERT_TRUE(StepUntil([&] { return level.GetPlayingState() == PlayingState::GameWin; }, 2));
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
  EXPECT_FLOAT_EQ(level.sceneMissions()->CurMission()->countDown, 3);
}

TEST_F(LevelTest, ADoneTimedMissionNoLongerLosesTheLevel) {
  GameScene& level = Open(LevelScene(
      kSpawn,
      R"(<Mission mID="1" plotID="-1" mType="KILL_ENEMY" targetAmount="1" isTimeLimited="true" limitTime="2" />)"));
  ASSERT_TRUE(StepUntil([&] { return level.sceneMissions()->CurMission() != nullptr; }, 6));
  level.DoKillEnemy(EnemyType::E_TSHIRT, WeaponType::HandGun, true, false);
  StepFor(3);
  EXPECT_EQ(level.GetPlayingState(), PlayingState::GamePlaying);
}

TEST_F(LevelTest, KillsInAStreakCountUpAndAGapStartsAgain) {
  GameScene& level = Open(LevelScene(kSpawn, kKillTwo));
  ASSERT_TRUE(StepUntil([&] { return level.StartLogic(); }, 3));
  level.DoKillEnemy(EnemyType::E_TSHIRT, WeaponType::Sniper, false, false);
  StepFor(1.4f);
  level.DoKillEnemy(EnemyType::E_TSHIRT, WeaponType::Sniper, false, false);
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
  StepFor(2);
  EXPECT_FALSE(level.StartLogic());
}

TEST_F(LevelTest, ASceneWithoutItsPlotManagerIsAnErrorNamingScenePartAndLevel) {
  std::string scene = LevelScene(kSpawn, kKillTwo);
  const std::string manager = R"(<GamePlotManager Plots="@Opening, @Closing" />)";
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
