#include "FrontEndRun.h"
#include "game/ui/frontend/UITeachPage.h"
#include "game/ui/progression/BoxPage.h"
#include "game/ui/progression/MapsPage.h"

namespace {

using DataCenter::ChapterEnum;
using DataCenter::CheckpointDataManager;

class GuideWalkTest : public Testing::FrontEndTest {
 protected:
  UITeachPage& Overlay() { return *Page<UITeachPage>(PageName::UITeachPage); }
  bool IsOpen(PageName name) {
    GamePage* page = Ui().GetPage(name);
    return page && page->Owner().IsActive();
  }
  // The controls of the overlay that a tap can reach.
  std::vector<Object*> LiveCopies() {
    std::vector<Object*> live;
    for (Object* copy : Overlay().Pos01->Children()) {
      if (copy->IsActive()) live.push_back(copy);
    }
    return live;
  }
  bool LevelLoading() { return IsOpen(PageName::LoadingPage) || IsOpen(PageName::InGamePage); }
};

// A guide step that takes the overlay destroys the control copy of the step before: the map's copy of Start,
// left under a hangar guide, would start a level from a tap on its place over the lobby and the box page.
TEST_F(GuideWalkTest, AHangarGuideAfterAnUnfinishedMapGuideLeavesNoLevelStartBehind) {
  OpenLobby();
  // Where the weapon upgrade guide hands over to the map.
  auto& guide = Ui().ShowPage<UITeachPage>(PageName::UITeachPage);
  guide.type = TeachUIType::Map;
  guide.RefreshPage();
  // The overlay holds the lobby to its own copies; the map opens as the lobby's map button opens it.
  MainPage::instance()->OnclickMapWorld();
  StepFor(1.5f);
  ASSERT_TRUE(IsOpen(PageName::MapsPage));
  ASSERT_NE(Overlay().Button.Get(), nullptr);
  ASSERT_EQ(Overlay().Button->Name(), "Start");
  const Vec2 start = RectTransform::Of(*Overlay().Button)->ScreenRect().Center();

  // Back to the lobby on the level that opens the hangar guide.
  CheckpointDataManager::SetCheckpointPassed(ChapterEnum::CHAPTERNAME_01, 3);
  // The map's step holds the player: the back key leaves Start the only control.
  Back();
  StepFor(1);
  ASSERT_TRUE(IsOpen(PageName::MapsPage));
  EXPECT_THAT(LiveCopies(), testing::ElementsAre(Overlay().Button.Get()));
  // Should the lobby come back over it all the same, its hangar guide takes the overlay whole.
  Page<MapsPage>(PageName::MapsPage)->Hide();
  Ui().ShowPage(PageName::MainPage);
  StepFor(1);
  ASSERT_TRUE(Overlay().Owner().IsActive());
  ASSERT_EQ(Overlay().type, TeachUIType::MainWeapon);
  EXPECT_THAT(LiveCopies(), testing::ElementsAre(Overlay().Button.Get()));
  RunTest::Tap(start, 2);
  StepFor(0.5f);
  EXPECT_FALSE(LevelLoading());

  // The hangar guide to its end, then the boxes.
  for (int i = 0; i < 4 && Overlay().Owner().IsActive(); ++i) {
    Object* next = Overlay().Button.Get();
    if ((!next || !next->IsActive()) && Overlay().BootomPos->IsActive())
      next = Overlay().BootomPos->Children().back();
    ASSERT_TRUE(next && next->IsActive());
    Tap(*next);
    StepFor(1.5f);
  }
  EXPECT_FALSE(Overlay().Owner().IsActive());
  for (int i = 0; i < 4 && !Ui().IsCurrentPage(PageName::MainPage); ++i) {
    Back();
    StepFor(1);
  }
  ASSERT_TRUE(Ui().IsCurrentPage(PageName::MainPage));
  Tap(*MainPage::instance()->OpenBoxGo);
  StepFor(2);
  ASSERT_TRUE(Ui().IsCurrentPage(PageName::BoxPage));
  RunTest::Tap(start, 2);
  StepFor(0.5f);
  EXPECT_FALSE(LevelLoading());
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::BoxPage));
}

}  // namespace
