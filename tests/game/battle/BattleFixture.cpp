/*
 * Builds the small test ward, brings it or a shipped checkpoint scene into play, and gives tests
 * zombies to add and strike down. Opening loads the scene, has its GameScript start the level and
 * attaches the recording HUD before any time is stepped, so that the HUD can answer an
 * introduction that would otherwise hold up play. Tests then share that one HUD, a member of the
 * fixture, and the current level held by GameApp.
 */
#include "BattleFixture.h"

#include "engine/scene/Scenes.h"
#include "game/enemies/EnemySpawns.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"

namespace Kestrune::Testing {

void HudRecorder::SetLevelDescription(const std::string&, const std::string&) {
  calls.push_back("intro");
  if (GameScene* level = GameApp::GetInstance().GetGameScene())
    level->SetPlayingState(PlayingState::GamePlaying);
  // Game time runs at its normal rate from here, whatever scale was set before.
  Time::SetScale(1);
}

std::string LevelScene(const std::string& spawn, const std::string& mission, const std::string& extra,
                       const std::string& binds, const std::string& grouped) {
  // The slots are filled by position: binds, spawn, grouped, mission, extra. That is not the order
  // of the parameters, so moving a block of the scene means moving its argument too. The floor is
  // 1 high and centred at -0.5, which puts its top at 0, level with Spawn0.
  return fmt::format(R"(<Scene>
  <Object name="Level">
    <GameScript />
    <SceneLoader scenePrefab="@Prefabs" allLoaders="@Batches" allSceneBindAble="{}" />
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
  <Object name="Drums" active="false">{}</Object>
  <Object name="Floor" position="0 -0.5 0" layer="15"><BoxCollider size="60 1 60" /></Object>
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
                     binds, spawn, grouped, mission, extra);
}

BattleTest::BattleTest() {
  for (const char* language : {"CH", "EN"}) {
    // Only the file name is formatted; the mission text keeps its {0} and {1} literally. Texts
    // exist for missions 1 and 3 alone.
    AddFile(
        fmt::format("DataConfig/Ward_MissionDescription_{}.xml", language),
        R"(<MissionData><Data MissionID="1">Go {0}/{1}</Data><Data MissionID="3">Then {0}/{1}</Data></MissionData>)");
  }
}

GameScene& BattleTest::Open(const std::string& scene) {
  AddFile("Scenes/TestWard.xml", scene);
  Scenes::Load("TestWard");
  FindComponent<GameScript>()->DoLoadScene("TestWard");
  GameScene* level = GameApp::GetInstance().GetGameScene();
  level->SetGameUI(&hud);
  return *level;
}

GameScene& BattleTest::Play(const std::string& scene) {
  GameScene& level = Open(scene);
  // A level that does not start within 4 s marks the test failed but still returns, because an
  // ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(StepUntil([&] { return level.GetPlayingState() == PlayingState::GamePlaying; }, 4));
  return level;
}

GameScene& BattleTest::PlayCheckpoint(int id) {
  DataCenter::CheckpointData* row = DataCenter::CheckpointDataManager::GetCheckpointData(id);
  EXPECT_NE(row, nullptr);
  // The row is selected before its scene loads, so that the level comes up as that row's. SceneID
  // serves twice: it looks up the scene's name and is the level number checked below.
  DataCenter::CheckpointDataManager::SelectCheckpoint(row);
  const std::string scene = DataCenter::CheckpointDataManager::GetScene(row->SceneID);
  Scenes::Load(scene);
  FindComponent<GameScript>()->DoLoadScene(scene);
  GameScene& level = *GameApp::GetInstance().GetGameScene();
  level.SetGameUI(&hud);
  EXPECT_TRUE(level.IsReady());
  EXPECT_EQ(level.SelectedLevel(), row->SceneID);
  EXPECT_TRUE(StepUntil([&] { return level.GetPlayingState() == PlayingState::GamePlaying; }, 5));
  return level;
}

Enemy& BattleTest::Spawn(Vec3 position) {
  GameScene* level = GameApp::GetInstance().GetGameScene();
  Object& body = Instantiate("Prefabs/zombies/E_TSHIRT", position, Quat{1, 0, 0, 0});
  Enemy& enemy = level->KeepEnemy(BaseEnemySpawn::GetEnemy(EnemyType::E_TSHIRT));
  enemy.enemyType = EnemyType::E_TSHIRT;
  enemy.Init(body, Enemy::IDLE_STATE, 0, false, false, false);
  // The name is set before registering because the level lists its enemies by name.
  enemy.SetName("E_" + std::to_string(level->GetNextEnemyID()));
  level->RegisterEnemy(enemy);
  return enemy;
}

int BattleTest::StrikeDownEnemies(GameScene& level) {
  // The zombies are gathered first because one that falls leaves the level's list, which must not
  // change while it is being walked. The result counts those struck, so 0 means none stood.
  std::vector<Enemy*> standing;
  for (const auto& [name, enemy] : level.GetEnemies()) {
    if (enemy && !enemy->IsDead()) standing.push_back(enemy);
  }
  for (Enemy* enemy : standing) {
    // Infinite damage exceeds any finite health, so one hit each is enough.
    enemy->OnHit(DamageProperty(std::numeric_limits<float>::infinity()), WeaponType::AssaultRifle,
                 enemy->Position(), Bone::Head);
  }
  return static_cast<int>(standing.size());
}

}  // namespace Kestrune::Testing
