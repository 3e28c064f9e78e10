/*
 * Wins the second campaign level four times in a row, going each time from the lobby through the
 * map into the level and out again by the banner and the result page. All of it runs in one
 * session, so whatever a round leaves behind in the pages or the level meets the next one. Each
 * round waits for the lobby first, which is also how the return from the round before is checked.
 */
#include "CampaignLevel.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/ui/frontend/MainPage.h"
#include "game/ui/ingame/EndOfLevelPages.h"
#include "game/ui/progression/MapButtons.h"
#include "game/ui/progression/MapsPage.h"
#include "game/ui/progression/SpecialLevelPopups.h"

namespace Kestrune::Testing {
namespace {

using DataCenter::CheckpointDataManager;

class ReplayLevelTest : public CampaignLevelTest {
 protected:
  UiManager& Ui() { return *UiManager::Instance(); }
  // Gives null both when the page does not exist and when its object lacks a T, so callers can
  // test for either at once.
  template <class T>
  T* Page(PageName name) {
    GamePage* page = Ui().GetPage(name);
    return page ? page->Owner().Get<T>() : nullptr;
  }
  bool Shown(PageName name) {
    GamePage* page = Ui().GetPage(name);
    return page && page->Owner().IsActive();
  }
  // Null while no level exists and also while one is loading or already over, so it serves as the
  // condition to wait on.
  static GameScene* PlayingLevel() {
    GameScene* level = GameApp::GetInstance().GetGameScene();
    return level && level->GetPlayingState() == PlayingState::GamePlaying ? level : nullptr;
  }
  // A failed assertion leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
  // stop the test as well.
  void TapAt(std::string_view path, const Object& under) {
    const Object* found = under.Find(path);
    ASSERT_NE(found, nullptr) << path;
    RunTest::Tap(*found, 2);
  }
};

// Level 1-2, won, and from its result page back to the lobby and into it again from the map, several times
// over: every ending shows its banner, lets go of it at a tap and reaches the result page.
TEST_F(ReplayLevelTest, ReplayingTheSecondLevelFromItsResultPageEndsEveryTime) {
  GlobalData& global = *GlobalData::Instance();
  for (auto setter : {&GlobalData::SetFirstMove, &GlobalData::SetFirstShoot, &GlobalData::SetFirstShouLei})
    (global.*setter)(0);
  // The map step below taps the passed state of the second level's button, so that level must
  // count as passed beforehand.
  for (int id : {1, 2})
    CheckpointDataManager::SetCheckpointPassed(CheckpointDataManager::GetCheckpointData(id));
  Ui().ShowLoadingPage("UI", PageName::MainPage);
  for (int round = 1; round <= 4; ++round) {
    SCOPED_TRACE(fmt::format("round {}", round));
    ASSERT_TRUE(StepUntil([&] { return Ui().IsCurrentPage(PageName::MainPage); }, 20));
    StepFor(0.6f);
    ASSERT_NO_FATAL_FAILURE(TapAt("Map", Page<MainPage>(PageName::MainPage)->Owner()));
    StepFor(0.6f);
    MapsPage& map = *MapsPage::instance;
    // Indices start at zero: MainLine[1] is the second level, which the check on SelectedLevel
    // confirms.
    RunTest::Tap(map.MapChapters[0]->MainLine[1]->ImageState[LevelItem::kPassed]->Require<Button>().Owner(),
                 2);
    StepFor(0.6f);
    RunTest::Tap(*map.StartBtn, 2);
    StepFor(0.6f);
    // The warning may or may not come up, so it is answered only when it is showing.
    if (auto* shortage = Page<PowerShortagePage>(PageName::PowerShortagePage);
        shortage && shortage->Owner().IsActive()) {
      ASSERT_NO_FATAL_FAILURE(TapAt("Panel/Start", shortage->Owner()));
    }
    ASSERT_TRUE(StepUntil([] { return PlayingLevel() != nullptr; }, 30));
    // Fetched anew in each round, because every round enters the level again.
    GameScene& level = *PlayingLevel();
    ASSERT_EQ(level.SelectedLevel(), 2);
    PlayThrough(level);
    ASSERT_EQ(level.GetPlayingState(), PlayingState::GameWin);
    ASSERT_TRUE(StepUntil([&] { return Shown(PageName::GameOverPage); }, 10)) << "the banner shows";
    StepFor(1);
    RunTest::Tap(Page<GameOverPage>(PageName::GameOverPage)->Owner(), 2);
    ASSERT_TRUE(StepUntil([&] { return Shown(PageName::CommonFinishPage); }, 5))
        << "a tap on the banner leads to the result page";
    StepFor(1);
    ASSERT_NO_FATAL_FAILURE(
        TapAt("Panel/Return", Page<CommonFinishPage>(PageName::CommonFinishPage)->Owner()));
  }
}

}  // namespace
}  // namespace Kestrune::Testing
