/*
 * Loses the same guarded ward in several ways and checks that no loss pays out or marks the
 * checkpoint as passed. Each row of kRoads gives a mission and, where time or the menus do not do
 * it, a function that brings the loss about. PlayWard sets up the progress, loads the scene and
 * plays until the mission begins; only then is the loss set off. From there the test taps through
 * the real pages, either out of the pause menu or through failure, a refused revive and the final
 * page.
 */
#include <functional>
#include <string>

#include "BattleFixture.h"
#include "engine/platform/Input.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/missions/SceneMissions.h"
#include "game/battle/missions/SceneNPC.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/player/Player.h"
#include "game/ui/ingame/InGamePage.h"

namespace Kestrune {
namespace {

using namespace DataCenter;

// A walkable ward with a survivor beside the spawn point, for the missions that guard one.
const std::string kWard = R"(
  <Object name="Navigation"><NavMeshSurface layers="15" tileSize="6" /></Object>
  <Object name="Guarded" position="2 0 3">
    <NPCCreater npcPrefabName="Survivor" startState="IDLE"><bindLevelInfo levels="2" /></NPCCreater>
  </Object>
  <Object name="P1" position="2 0 8" />
  <Object name="P2" position="2 0 16" />)";

// What is needed of the level to lose it one way.
struct LossRoad {
  const char* name;
  const char* mission;
  // Plays the level up to the loss, as the world or the player would bring it about.
  std::function<void(GameScene&)> lose;
  // The road ends on the failure page; else the level was left.
  bool failurePage = true;
};

// GoogleTest finds this by the argument's type and prints the name for a failing row, in place of
// the raw bytes of the struct.
void PrintTo(const LossRoad& road, std::ostream* out) { *out << road.name; }

// Follows the pointers unchecked, so it may be called only once the ward is loaded and the creator
// has made its survivor.
SceneNPC& Guarded() { return *FindObject("Guarded")->Get<NPCCreater>()->GetNpc(); }

void KillGuarded(GameScene&) {
  SceneNPC& npc = Guarded();
  // Stops as soon as the health is gone. The bound of 40 hits keeps the test from hanging if the
  // hits take nothing off.
  for (int hit = 0; hit < 40 && npc.Hp() > 0; ++hit) npc.OnHit(40, false, AttackType::NORMAL);
}

// A null function means that nothing is done to the level: the clock runs out by itself, and
// giving up is tapped through the pause page, which is why that row alone expects no failure page.
const LossRoad kRoads[] = {
    {"DeathWithNoRevive", R"(<Mission mID="1" plotID="2" mType="KILL_ENEMY" targetAmount="5" />)",
     [](GameScene& level) {
       // Infinite damage is more than any health the player may have, so the row does not depend
       // on the player's numbers.
       level.GetPlayer()->OnHit(std::numeric_limits<float>::infinity(), false, AttackType::NORMAL_UNDODGGE);
     }},
    {"GivingUpFromPause", R"(<Mission mID="1" plotID="2" mType="KILL_ENEMY" targetAmount="5" />)", nullptr,
     false},
    {"TheClockRunsOut",
     R"(<Mission mID="1" plotID="2" mType="KILL_ENEMY" targetAmount="5" isTimeLimited="true" limitTime="2" />)",
     nullptr},
    {"TheEscortDies", R"(
  <Mission mID="1" plotID="2" mType="PROTECT_NPC" targetAmount="1" isMoveAction="true" npcCreater="@Guarded">
    <pathPoint>
      <Point trans="@P1" moveAction="WALK" arriveState="IDLE" autoActive="true" />
      <Point trans="@P2" moveAction="WALK" arriveState="IDLE" submitMission="true" />
    </pathPoint>
  </Mission>)",
     KillGuarded},
    {"TheDefendedOneFalls", R"(
  <Mission mID="1" plotID="2" mType="PROTECT_NPC" targetAmount="1" limitTime="30" npcCreater="@Guarded" />)",
     KillGuarded},
};

class LossRoadsTest : public Testing::BattleTest, public testing::WithParamInterface<LossRoad> {
 protected:
  // The ward as level 1-2 with its real HUD, played until the mission begins.
  GameScene& PlayWard() {
    GlobalData::Instance()->SetFirstShouLei(0);
    CheckpointDataManager::SetCheckpointPassed(CheckpointDataManager::GetCheckpointData(1));
    CheckpointDataManager::SelectCheckpoint(CheckpointDataManager::GetCheckpointData(2));
    std::string scene = Testing::LevelScene(R"(<Spawn levels="2" bindObject="@Spawn0" />)",
                                            GetParam().mission, kWard, "@Guarded");
    // Moves everything bound to level 0 over to level 2, to match the checkpoint selected above.
    // Both texts are 10 characters long, and the new one does not contain the old, so searching
    // again from the same place goes forward and ends.
    for (size_t at = scene.find(R"(levels="0")"); at != std::string::npos;
         at = scene.find(R"(levels="0")", at))
      scene.replace(at, 10, R"(levels="2")");
    // The order matters: the file must exist before the scene is loaded, and the loaded scene
    // holds the GameScript that then sets up the level returned here.
    AddFile("Scenes/TestWard.xml", scene);
    Scenes::Load("TestWard");
    FindComponent<GameScript>()->DoLoadScene("TestWard");
    GameScene& level = *GameApp::GetInstance().GetGameScene();
    // An EXPECT, because GoogleTest's ASSERT macros return without a value and cannot stand in a
    // function that returns a reference.
    EXPECT_TRUE(StepUntil([&] { return level.sceneMissions()->CurMission() != nullptr; }, 8));
    return level;
  }
  using RunTest::Tap;
  // Declaring this overload would hide the inherited Tap, which the using declaration brings back.
  // A failed ASSERT here leaves only this helper, and the calling test goes on.
  void Tap(PageName page, const std::string& path) {
    Object* found = UiManager::Instance()->GetPage(page)->Owner().Find(path);
    ASSERT_TRUE(found) << path;
    Tap(*found);
  }
  static bool Shown(PageName name) {
    GamePage* page = UiManager::Instance()->GetPage(name);
    return page && page->Owner().IsActive();
  }
};

TEST_P(LossRoadsTest, LosesTheLevelAndCreditsNothing) {
  const LossRoad& road = GetParam();
  // Passes the negative of what is held, so that no coin is left and the tap on Revive further
  // down must be refused.
  ItemDataManager::SetCurrency(CommonDataType::REVIVE_COIN,
                               -ItemDataManager::GetCurrency(CommonDataType::REVIVE_COIN));
  const int gold = ItemDataManager::GetCurrency(CommonDataType::GOLD);
  GameScene& level = PlayWard();
  ASSERT_EQ(level.GameUI(), InGamePage::Current()) << "the level plays with its real HUD";
  // Shows one gold picked up before the loss, so the comparison at the end is made for a level in
  // which gold was found.
  InGamePage::Current()->ShowPickup(static_cast<int>(PickUpKind::GOLD), 1);
  if (road.lose) road.lose(level);

  if (!road.failurePage) {
    Tap(*InGamePage::Current()->PauseBtn);
    ASSERT_TRUE(Shown(PageName::PausePage));
    Tap(PageName::PausePage, "Panel/Exit");
    ASSERT_TRUE(StepUntil([] { return Shown(PageName::MainPage); }, 8)) << "giving up goes back to the lobby";
  } else {
    ASSERT_TRUE(StepUntil([&] { return Shown(PageName::FailedNoticePage); }, 4));
    EXPECT_EQ(level.GetPlayingState(), PlayingState::GameLose);
    // The state is checked again a second later, since a level still running behind the page could
    // have moved on from the loss.
    StepFor(1);
    EXPECT_EQ(level.GetPlayingState(), PlayingState::GameLose) << "nothing plays on behind the failure";
    Tap(PageName::FailedNoticePage, "Panel/Revive");
    EXPECT_TRUE(Shown(PageName::FailedNoticePage)) << "no coin, no revive";
    Tap(PageName::FailedNoticePage, "Panel/End");
    ASSERT_TRUE(Shown(PageName::GameOverPage));
    Tap(UiManager::Instance()->GetPage(PageName::GameOverPage)->Owner());
    ASSERT_TRUE(StepUntil([] { return Shown(PageName::CommonFinishPage); }, 2));
  }
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::GOLD), gold) << "a lost level pays nothing";
  EXPECT_FALSE(CheckpointDataManager::GetCheckpointData(2)->Passed);
  TakeErrors();
}

INSTANTIATE_TEST_SUITE_P(Roads, LossRoadsTest, testing::ValuesIn(kRoads),
                         [](const testing::TestParamInfo<LossRoad>& info) { return info.param.name; });

}  // namespace
}  // namespace Kestrune
