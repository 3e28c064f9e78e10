#include "BattleFixture.h"
#include "engine/ui/Text.h"
#include "game/battle/DynamicData.h"
#include "game/battle/plot/DialoguePage.h"
#include "game/battle/scenery/Scenery.h"
#include "game/foundation/UiManager.h"

namespace Kestrune {
namespace {

using Testing::kSpawn;
using Testing::LevelScene;

const std::string kKill = R"(<Mission mID="1" plotID="2" mType="KILL_ENEMY" targetAmount="5" />)";

class DialogueAndSceneryTest : public Testing::BattleTest {};

TEST_F(DialogueAndSceneryTest, RadioSubtitlesPlayLineByLineAndThePageClosesWithoutLeavingTheStack) {
  GameScene& level = Play(LevelScene(kSpawn, kKill));
  UiManager& ui = *UiManager::Instance();
  GamePage* before = ui.GetCurrentPage();
  ui.ShowDialogue(2, 1, 0);
  auto* page = dynamic_cast<DialoguePage*>(ui.GetPage(PageName::DialoguePage));
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->Dialogues.size(), 2u);
  EXPECT_EQ(page->Type, PageType::Fixed);
  Step(2);
  EXPECT_TRUE(page->DialogueInGame->IsActiveSelf());
  std::string first = page->Content->GetText();
  EXPECT_FALSE(first.empty());
  page->OnClick();
  EXPECT_EQ(page->Content->GetText(), first) << "subtitles take no taps";
  StepFor(page->Duration + 0.1f);
  EXPECT_NE(page->Content->GetText(), first);
  StepFor(page->Duration + 0.2f);
  EXPECT_FALSE(page->Owner().IsActiveSelf()) << "closed a line's time after the last";
  EXPECT_EQ(ui.GetCurrentPage(), before);
  (void)level;
}

TEST_F(DialogueAndSceneryTest, ADialogueWithNoLineThereIsAnErrorAndShowsNothing) {
  Play(LevelScene(kSpawn, kKill));
  UiManager::Instance()->ShowDialogue(2, 9999, 0);
  std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], testing::HasSubstr("conversation"));
}

TEST_F(DialogueAndSceneryTest, TheSubwayHazardKillsWhatTouchesItOnlyWhileTheLevelPlays) {
  GameScene& level = Play(LevelScene(kSpawn, kKill, R"(
  <Object name="Rail" position="0 0.5 12"><SceneSubway /><BoxCollider size="4 1 2" isTrigger="true" /></Object>)"));
  Enemy& zombie = Spawn({0, 0, 12});
  Step(3);
  EXPECT_TRUE(zombie.IsDead() || zombie.HP() <= 0);
  level.SetPlayingState(PlayingState::GamePause);
  level.GetPlayer()->WrapToPosition({0, 0, 12}, Quat{1, 0, 0, 0});
  Step(3);
  EXPECT_GT(level.GetPlayer()->Hp(), 0) << "nothing happens while paused";
  level.SetPlayingState(PlayingState::GamePlaying);
  level.GetPlayer()->WrapToPosition({0, 0, 0}, Quat{1, 0, 0, 0});
  Step(3);
  level.GetPlayer()->WrapToPosition({0, 0, 12}, Quat{1, 0, 0, 0});
  Step(3);
  EXPECT_LE(level.GetPlayer()->Hp(), 0);
  TakeErrors();
}

TEST_F(DialogueAndSceneryTest, TheLevelCountersClearButKeepTheRunTotals) {
  DynamicData& data = *DynamicData::Instance();
  int seen = 0;
  data.OnHeadShotNumChanged.Subscribe(*this, [&](int count) { seen = count; });
  data.DoKillEnemy();
  data.DoHeadShot();
  data.DoKillBoss();
  EXPECT_EQ(seen, 1);
  data.ClearLevelData(true, false);
  EXPECT_EQ(data.KillNum(), 0);
  EXPECT_EQ(data.HeadShotNum(), 0);
  EXPECT_EQ(data.KillBoss(), 1);
  EXPECT_EQ(data.totalKillNum, 1);
  data.DoHeadShot();
  EXPECT_EQ(seen, 1) << "a clear that is no reset drops the head-shot subscribers";
}

}  // namespace
}  // namespace Kestrune
