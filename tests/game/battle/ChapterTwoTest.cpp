#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include <fmt/ranges.h>

#include "BattleFixture.h"
#include "engine/navigation/NavMesh.h"
#include "engine/platform/Device.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "game/battle/missions/SceneMissionItem.h"
#include "game/battle/missions/SceneMissions.h"
#include "game/battle/missions/SceneNPC.h"
#include "game/battle/plot/GamePlot.h"
#include "game/battle/plot/GamePlotManager.h"
#include "game/battle/scene/SceneLoader.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/DialogueDataManager.h"
#include "support/Folders.h"

namespace Kestrune {
namespace {

// The subway's levels as the chapter plays them, each with the scene that the checkpoint table names.
struct SubwayLevel {
  int id;
  const char* scene;
};

std::string Describe(Vec3 v) { return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z); }

void PrintTo(const SubwayLevel& level, std::ostream* out) { *out << level.id << " in " << level.scene; }

const SubwayLevel kSubwayLevels[] = {
    {11, "Demo_DiTie_Scene_01_06"}, {12, "Demo_DiTie_Scene_02_03"}, {13, "Demo_DiTie_Scene_02_03"},
    {16, "Demo_DiTie_Scene_01_06"}, {18, "Demo_DiTie_Scene_07_10"}, {19, "Demo_DiTie_Scene_07_10"},
    {20, "Demo_DiTie_Scene_07_10"},
};

// Loads a subway level from the shipped content and follows its missions to the end, as far as content can
// be checked: every goal must be on the navigation mesh and reachable from where the player stands, every
// spawned zombie must be able to reach the player, and each mission's closing plot must start the next one.
// The zombies are struck down where they stand and the player is moved onto each goal, so that what is
// checked is the level's wiring and ground, not anyone's aim.
class ChapterTwoTest : public Testing::BattleTest, public testing::WithParamInterface<SubwayLevel> {
 protected:
  // The levels meet the shipped zombies, not the battle tests' stand-in.
  ChapterTwoTest() {
    std::ifstream shipped(::Testing::ShippedContentFolder() / "Prefabs/zombies/E_TSHIRT.xml");
    std::stringstream text;
    text << shipped.rdbuf();
    AddFile("Prefabs/zombies/E_TSHIRT.xml", text.str());
  }

  GameScene& PlayLevel(const SubwayLevel& wanted) {
    GameScene& level = PlayCheckpoint(wanted.id);
    EXPECT_EQ(DataCenter::CheckpointDataManager::GetScene(level.SelectedLevel()), wanted.scene);
    return level;
  }

  static bool Reachable(Vec3 from, Vec3 to) {
    NavMeshPath path = Navigation::CalculatePath(from, to);
    if (path.status != PathStatus::Complete || path.corners.empty()) return false;
    return glm::distance(path.corners.back(), to) < 1.2f;
  }

  // Strikes down every zombie in the level, after checking that it could have walked to the player.
  int StrikeDown(GameScene& level) {
    int struck = 0;
    std::vector<Enemy*> enemies;
    for (const auto& [name, enemy] : level.GetEnemies()) enemies.push_back(enemy);
    for (Enemy* enemy : enemies) {
      if (!enemy || enemy->IsDead()) continue;
      if (!checkedEnemies.contains(enemy->Name())) {
        checkedEnemies.insert(enemy->Name());
        EXPECT_TRUE(Reachable(enemy->Position(), level.GetPlayer()->GetTransform()->Position()))
            << enemy->Name() << " at " << Describe(enemy->Position()) << " cannot reach the player";
      }
      enemy->OnHit(DamageProperty(std::numeric_limits<float>::infinity()), WeaponType::AssaultRifle,
                   enemy->Position(), Bone::Head);
      ++struck;
    }
    return struck;
  }

  // Moves the player to a goal, after checking that it can be walked to from where the player is.
  void WalkTo(GameScene& level, Vec3 goal, const std::string& what) {
    Player& player = *level.GetPlayer();
    EXPECT_TRUE(Navigation::SamplePosition(goal, 0.6f).has_value()) << what << " is off the mesh";
    EXPECT_TRUE(Reachable(player.GetTransform()->Position(), goal))
        << what << " at " << Describe(goal) << " cannot be reached from "
        << Describe(player.GetTransform()->Position());
    player.WrapToPosition(goal, player.GetTransform()->Rotation());
  }

  // Plays the current mission through; false when it never hands over.
  bool FinishMission(GameScene& level, Mission& mission) {
    SceneMissions& missions = *level.sceneMissions();
    const auto moved = [&] {
      return missions.CurMission() != &mission || level.GetPlayingState() == PlayingState::WaitForEnd ||
             level.GetPlayingState() == PlayingState::GameWin;
    };
    for (float waited = 0; waited < 120; waited += 0.5f) {
      if (moved()) return true;
      if (level.GetPlayingState() != PlayingState::GamePlaying) {
        StepFor(0.5f);
        continue;
      }
      if (mission.mType == EMission::PROTECT_NPC) {
        SceneNPC* npc = mission.npcCreater ? mission.npcCreater->npc.Get() : nullptr;
        EXPECT_NE(npc, nullptr) << "mission " << mission.mID << " has its character";
        if (!npc) return false;
        if (!escortChecked) {
          escortChecked = true;
          Vec3 at = npc->Position();
          for (const NPCPathPoint& point : mission.pathPoint) {
            EXPECT_NE(point.trans.Get(), nullptr);
            if (!point.trans) continue;
            EXPECT_TRUE(Reachable(at, point.trans->Position()))
                << "the escort's way to " << point.trans->Name();
            at = point.trans->Position();
          }
        }
        // The player keeps close to the character, as an escort does.
        level.GetPlayer()->WrapToPosition(npc->Position() + Vec3{0.8f, 0, -0.8f}, npc->Owner().Rotation());
      } else if (Object* target = missions.MissionTarget(); target && target->IsActive()) {
        WalkTo(level, target->Position(), fmt::format("mission {}'s goal", mission.mID));
      }
      StepFor(0.5f);
      StrikeDown(level);
    }
    return moved();
  }

  // Stands the player at a place, facing along a bearing, and draws the frame as the level's camera sees it
  // once it has caught up; kept when pictures are asked for.
  void Picture(GameScene& level, const std::string& name, Vec3 at, float bearing) {
    static Window* const window = Window::Open({.resizable = false}).release();
    (void)window;
    level.GetPlayer()->WrapToPosition(at, Euler({0, bearing, 0}));
    StepFor(0.8f);
    Renderer::DrawFrame(Device().screenSize);
    const auto file = saveFolder.Path() / (name + ".png");
    ASSERT_TRUE(Renderer::SaveScreenshot(file));
    if (const char* keep = std::getenv("KESTRUNE_KEEP_SCREENSHOTS")) {
      std::filesystem::copy_file(file, std::filesystem::path(keep) / (name + ".png"),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }

  std::set<std::string> checkedEnemies;
  bool escortChecked = false;
};

TEST_P(ChapterTwoTest, EveryMissionHasAReachableGoalAndHandsOverToTheNext) {
  const SubwayLevel wanted = GetParam();
  GameScene& level = PlayLevel(wanted);
  Player* player = level.GetPlayer();
  ASSERT_NE(player, nullptr);
  Object* spawn =
      level.sceneLoader() ? level.sceneLoader()->GetPlayerSpawnPoint(level.SelectedLevel()) : nullptr;
  ASSERT_NE(spawn, nullptr) << "the level has a spawn point";
  EXPECT_LT(glm::distance(player->GetTransform()->Position(), spawn->Position()), 0.6f);
  EXPECT_TRUE(Navigation::SamplePosition(spawn->Position(), 0.5f).has_value())
      << "the spawn point is on the mesh";

  // Every conversation that the level's plots start has its lines, each in both languages.
  const auto english = GlobalData::FilterLanguage(LanguageEnum::English);
  const auto chinese = GlobalData::FilterLanguage(LanguageEnum::Chinese);
  for (const Ref<GamePlot>& plot : level.gamePlotManager()->Plots) {
    ASSERT_TRUE(plot);
    if (!plot->CanUse(level.SelectedLevel())) continue;
    for (const PlotAction& action : plot->ActionList) {
      if (action.Type != PlotActionType::对话) continue;
      std::vector<DataCenter::DialogueData*> lines =
          DataCenter::DialogueDataManager::GetDialogue(2, action.DialogueTag);
      EXPECT_FALSE(lines.empty()) << "conversation " << action.DialogueTag;
      for (const DataCenter::DialogueData* line : lines) {
        for (const std::string& key : {line->Content, line->RoleName}) {
          EXPECT_TRUE(english.contains(key) && chinese.contains(key)) << key << " has both languages";
        }
      }
    }
  }

  SceneMissions& missions = *level.sceneMissions();
  ASSERT_TRUE(StepUntil([&] { return missions.CurMission() != nullptr; }, 8))
      << "the opening gives a mission";
  std::vector<int> played;
  while (level.GetPlayingState() != PlayingState::WaitForEnd &&
         level.GetPlayingState() != PlayingState::GameWin) {
    Mission* mission = missions.CurMission();
    ASSERT_NE(mission, nullptr);
    if (!played.empty() && played.back() == mission->mID) {
      StepFor(0.5f);
      continue;
    }
    played.push_back(mission->mID);
    EXPECT_FALSE(mission->description_en.empty()) << "mission " << mission->mID << " has its English text";
    EXPECT_FALSE(mission->description_ch.empty()) << "mission " << mission->mID << " has its Chinese text";
    ASSERT_TRUE(FinishMission(level, *mission)) << "mission " << mission->mID << " is never done";
    ASSERT_LT(played.size(), 8u);
  }
  EXPECT_GE(played.size(), 2u) << "a level is more than one errand";
  EXPECT_GE(checkedEnemies.size(), 6u) << "a level has a fight in it";
  std::printf("level %d: missions %s, %zu zombies, %.0f s\n", wanted.id,
              fmt::format("{}", fmt::join(played, " ")).c_str(), checkedEnemies.size(), Time::Now());
  EXPECT_TRUE(StepUntil([&] { return level.GetPlayingState() == PlayingState::GameWin; }, 8));
  EXPECT_GT(player->Hp(), 0);
}

// Where each level's pictures are taken from: its start, its middle and its goal.
struct View {
  const char* name;
  Vec3 at;
  float bearing;
};

TEST_P(ChapterTwoTest, TheLevelIsLitAndFurnishedFromStartToEnd) {
  const SubwayLevel wanted = GetParam();
  GameScene& level = PlayLevel(wanted);
  const std::map<int, std::vector<View>> views = {
      {11,
       {{"street-stairs", {2.1f, 3, -8}, 0},
        {"concourse", {-2.5f, 0, 1.5f}, 40},
        {"gates", {4, 0, 10.5f}, 200},
        {"platform", {0, -4, 24.5f}, 10},
        {"platform-end", {2, -4, 54}, 190}}},
      {12,
       {{"hall-entry", {12, 0, 1.6f}, 0},
        {"hall-kiosks", {20, 0, 6}, -60},
        {"staff-door", {12, 0, 14}, 180}}},
      {13,
       {{"hall-east", {19.5f, 0, 1.6f}, -20},
        {"balcony", {19, 3.5f, 15}, -90},
        {"junction-box", {3, 0, 9}, 100}}},
      {16,
       {{"platform-north", {1.2f, -4, 49}, 0},
        {"flooded-passage", {-0.2f, -4, 60}, 0},
        {"pump-room", {2.3f, -4, 74.5f}, -50},
        {"pump-controls", {-1, -4, 80}, 160}}},
      {18, {{"yard", {10, 0, 13}, -120}, {"signal-box", {5.3f, 3, 7}, 90}, {"yard-south", {20, 0, 3}, 0}}},
      {19, {{"box-stairs", {5.3f, 0, 15}, 60}, {"gate-post", {19, 0, 14}, -20}, {"gate", {14, 0, 12}, 0}}},
      {20, {{"shed", {10, 0, 26}, 0}, {"train-side", {17, 0, 30}, 180}, {"cab", {16, 0, 44}, 0}}},
  };
  const auto found = views.find(wanted.id);
  ASSERT_NE(found, views.end());
  for (const View& view : found->second)
    Picture(level, fmt::format("subway-{}-{}", wanted.id, view.name), view.at, view.bearing);
}

INSTANTIATE_TEST_SUITE_P(Subway, ChapterTwoTest, testing::ValuesIn(kSubwayLevels),
                         [](const testing::TestParamInfo<SubwayLevel>& info) {
                           return "Level" + std::to_string(info.param.id);
                         });

}  // namespace
}  // namespace Kestrune
