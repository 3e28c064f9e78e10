/*
 * Plays shipped hospital levels and checks that their data holds together. For each entry in
 * kLevels, the checkpoint row gives the scene, the scene's plots give the missions, and each
 * mission is checked for what its type needs: a spawner, path points or items within reach.
 * Conversations and mission descriptions are looked up in both languages. Pictures, if asked for,
 * come last because taking them moves the player.
 */
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "BattleFixture.h"
#include "engine/navigation/NavMesh.h"
#include "engine/platform/Device.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "game/battle/missions/SceneMissions.h"
#include "game/battle/missions/SceneNPC.h"
#include "game/battle/plot/GamePlot.h"
#include "game/battle/plot/GamePlotManager.h"
#include "game/enemies/EnemySpawns.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/DialogueDataManager.h"

namespace Kestrune {
namespace {

// The hospital's battle levels after the first scene, each in the scene that the checkpoint table names.
std::string Text(Vec3 v) { return fmt::format("({:.1f} {:.1f} {:.1f})", v.x, v.y, v.z); }

// One case of the test. The id selects the checkpoint and names the case, while the views matter
// only when pictures are kept.
struct HospitalLevel {
  int id;
  // Where the player stands, and which way it faces, at the start, the middle and the end of the level.
  std::vector<std::pair<Vec3, float>> views;
};

// Each entry becomes a test of its own, so an id may appear only once: GoogleTest refuses
// duplicate names.
const std::vector<HospitalLevel> kLevels = {
    {3, {{{2.6f, 0, 3.4f}, 10}, {{10.1f, 0, 11}, -20}, {{12.6f, 1.6f, 12}, 0}}},
    {4, {{{6, 0, 4}, 0}, {{6, 0, 12}, 20}, {{6, 0, 16}, 180}}},
    {6, {{{4.2f, 0, 2}, 90}, {{8.2f, 0, 5.4f}, -20}, {{15, 0, 14.6f}, 30}}},
    {9, {{{6, 0, 4}, 0}, {{6, -2.4f, 30.4f}, 0}, {{7.6f, -1.2f, 42.2f}, 30}}},
};

// On the shipped templates, zombies and all: unlike the battle fixture, nothing is put in their place.
class HospitalScenesTest : public ::Testing::RunTest, public testing::WithParamInterface<HospitalLevel> {
 protected:
  GameScene& PlayLevel(int id) {
    DataCenter::CheckpointData* row = DataCenter::CheckpointDataManager::GetCheckpointData(id);
    EXPECT_NE(row, nullptr);
    // The row is selected before the scene loads, because the scene's name alone does not say
    // which checkpoint is played.
    DataCenter::CheckpointDataManager::SelectCheckpoint(row);
    scene = DataCenter::CheckpointDataManager::GetScene(row->SceneID);
    Scenes::Load(scene);
    FindComponent<GameScript>()->DoLoadScene(scene);
    GameScene& level = *GameApp::GetInstance().GetGameScene();
    level.SetGameUI(&hud);
    EXPECT_TRUE(level.IsReady());
    EXPECT_TRUE(StepUntil([&] { return level.GetPlayingState() == PlayingState::GamePlaying; }, 5));
    return level;
  }

  // With KESTRUNE_KEEP_SCREENSHOTS set to a folder, the player is put there and the frame kept.
  void Picture(GameScene& level, const std::string& name, Vec3 at, float yaw) {
    const char* keep = std::getenv("KESTRUNE_KEEP_SCREENSHOTS");
    // Without the variable no window is opened and the player is not moved.
    if (!keep) return;
    // Opened for the first picture and shared by the later ones. The released pointer is never
    // deleted, so the window lasts until the process ends.
    static Window* const window = Window::Open({.resizable = false}).release();
    (void)window;
    level.GetPlayer()->WrapToPosition(at, Euler({0, yaw, 0}));
    // Gives the camera time to settle behind the player's new place before the frame is drawn.
    StepFor(0.6f);
    Renderer::DrawFrame(Device().screenSize);
    ASSERT_TRUE(Renderer::SaveScreenshot(std::filesystem::path(keep) / (name + ".png")));
  }

  // Every conversation that the level's plots play has its lines, in both languages.
  static void ExpectDialogue(int tag) {
    std::vector<DataCenter::DialogueData*> lines = DataCenter::DialogueDataManager::GetDialogue(2, tag);
    EXPECT_FALSE(lines.empty()) << "conversation " << tag;
    auto english = GlobalData::FilterLanguage(LanguageEnum::English);
    auto chinese = GlobalData::FilterLanguage(LanguageEnum::Chinese);
    for (const DataCenter::DialogueData* line : lines) {
      for (const std::string& key : {line->RoleName, line->Content}) {
        // Indexing with an unknown key yields an empty string, so a missing entry fails just as a
        // blank translation does.
        EXPECT_FALSE(english[key].empty()) << key;
        EXPECT_FALSE(chinese[key].empty()) << key;
      }
    }
  }

  // The level is given this recorder's address, so it lives in the fixture and not inside
  // PlayLevel.
  Testing::HudRecorder hud;
  std::string scene;
};

TEST_P(HospitalScenesTest, EveryMissionOfTheLevelHasAGoalThePlayerCanWalkTo) {
  const HospitalLevel& wanted = GetParam();
  GameScene& level = PlayLevel(wanted.id);
  // Plots and spawners are matched against the number the level itself reports, not against the id
  // in the table.
  const int bound = level.SelectedLevel();
  Player* player = level.GetPlayer();
  ASSERT_NE(player, nullptr) << scene << " has a spawn point for level " << wanted.id;
  ASSERT_NE(player->GetTransform(), nullptr);
  // Copied before the wait below, so paths are measured from the spawn point even if the player
  // moves later.
  const Vec3 start = player->GetTransform()->Position();
  ASSERT_TRUE(StepUntil([&] { return level.sceneMissions()->CurMission() != nullptr; }, 8))
      << "the opening plot hands over the first mission";

  // A goal's trigger is a metre or more across, so the mesh need only come within half a metre of it.
  auto walkable = [&](Vec3 goal, const std::string& what) {
    std::optional<NavMeshHit> near = Navigation::SamplePosition(goal, 0.6f);
    // A failed ASSERT leaves only this lambda. The bad goal is reported, `near` is not read, and
    // the test goes on to the next goal.
    ASSERT_TRUE(near) << scene << " level " << wanted.id << ": " << what << " is off the mesh";
    // The path runs to the sampled point, since the goal itself may lie slightly off the mesh.
    NavMeshPath path = Navigation::CalculatePath(start, near->position);
    EXPECT_EQ(path.status, PathStatus::Complete)
        << scene << " level " << wanted.id << ": " << what << " at " << Text(near->position)
        << ", the path ends at "
        << (path.corners.empty() ? std::string("nothing") : Text(path.corners.back()));
  };

  // The missions reached from the level's plots, each with a goal on the mesh.
  std::set<int> missionsOfLevel;
  std::set<int> plotMissions;
  for (const Ref<GamePlot>& plot : level.gamePlotManager()->Plots) {
    ASSERT_TRUE(plot) << "a broken plot reference";
    // A scene can hold plots of other levels. Their references are checked above, but their
    // missions and conversations are passed over.
    if (!plot->bindLevelInfo.GetEnable(bound)) continue;
    for (const PlotAction& action : plot->ActionList) {
      if (action.Type == PlotActionType::对话) ExpectDialogue(action.DialogueTag);
    }
    if (plot->isTriggerMission) plotMissions.insert(plot->MissionID);
  }
  // With no missions the loop below would check nothing, and the final comparison of two empty
  // sets would pass.
  ASSERT_FALSE(plotMissions.empty());
  const Object& missionRoot = level.sceneMissions()->Owner();
  for (const Mission& mission : level.sceneMissions()->missions) {
    if (!plotMissions.contains(mission.mID)) continue;
    missionsOfLevel.insert(mission.mID);
    for (const char* language : {"EN", "CH"}) {
      const std::string file = fmt::format("DataConfig/{}_MissionDescription_{}.xml",
                                           level.sceneMissions()->xmlPathPrefix, language);
      // The quotes are part of the search, so mission 1 is not found by way of MissionID="12".
      EXPECT_NE(Content::Read(file).find(fmt::format("MissionID=\"{}\"", mission.mID)), std::string::npos)
          << "mission " << mission.mID << " is described in " << file;
    }
    const std::string what = "mission " + std::to_string(mission.mID);
    switch (mission.mType) {
      case EMission::KILL_WAVE:
        ASSERT_TRUE(mission.missionEnemySpawn) << what;
        EXPECT_TRUE(mission.missionEnemySpawn->CanUse(bound)) << what << "'s wave belongs to the level";
        break;
      case EMission::PROTECT_NPC:
        ASSERT_TRUE(mission.npcCreater) << what;
        for (const NPCPathPoint& point : mission.pathPoint) {
          ASSERT_TRUE(point.trans) << what;
          walkable(point.trans->Position(), what + " path point");
        }
        break;
      // Its kills are not tied to a place, so there is no goal to walk to.
      case EMission::KILL_ENEMY: break;
      default: {
        int items = 0;
        for (const MissionItemInfo& item : mission.missionItems) {
          // Item positions are relative to the object that holds the missions, so they are turned
          // into world positions before the mesh is asked.
          walkable(missionRoot.TransformPoint(item.localPos), what + " item " + item.prefabName);
          // The place of delivery must be reachable but is no item: two things to carry and one
          // TRANSPORT_SUBMIT count as 2.
          items += item.type != MissionItemType::TRANSPORT_SUBMIT;
        }
        EXPECT_GE(items, mission.targetAmount) << what << " has an item for every link of its chain";
      }
    }
  }
  // Only ids named by plots enter the first set, so a difference means a missing mission: plots
  // naming 3 and 4 with only 3 in the scene give {3} against {3, 4}.
  EXPECT_EQ(missionsOfLevel, plotMissions) << "every mission a plot names exists";

  // Enemies come: at least one spawner of the scene is the level's.
  int spawners = 0;
  for (BaseEnemySpawn* spawn : Stage().GetAllInChildren<BaseEnemySpawn>(Search::IncludeInactive)) {
    // The manager is found by the same search but does not count as a spawner here.
    if (!dynamic_cast<EnemySpawnManager*>(spawn) && spawn->CanUse(bound)) ++spawners;
  }
  EXPECT_GT(spawners, 0);

  const std::string name = scene + "-" + std::to_string(wanted.id);
  for (size_t i = 0; i < wanted.views.size(); ++i)
    Picture(level, name + "-" + std::to_string(i), wanted.views[i].first, wanted.views[i].second);
}

INSTANTIATE_TEST_SUITE_P(Hospital, HospitalScenesTest, testing::ValuesIn(kLevels),
                         [](const testing::TestParamInfo<HospitalLevel>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the scene's name is left out.
                           return "Level" + std::to_string(info.param.id);
                         });

}  // namespace
}  // namespace Kestrune
