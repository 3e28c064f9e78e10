#include "FrontEndRun.h"
#include "engine/render/ImageEffects.h"
#include "game/ui/frontend/NpcScenceControl.h"
#include "game/ui/frontend/UITeachPage.h"

namespace {

using DataCenter::ChapterEnum;
using DataCenter::CheckpointDataManager;
using Testing::FrontEndTest;

class GuideTest : public FrontEndTest {
 protected:
  void StartGame() {
    StepFor(CoverPage::kTitleSeconds + 1);
    Tap("Content/Start", Page<CoverPage>(PageName::CoverPage)->Owner());
    StepFor(1);
  }
  UITeachPage* Overlay() { return Page<UITeachPage>(PageName::UITeachPage); }
  bool IsOpen(PageName name) {
    GamePage* page = Ui().GetPage(name);
    return page && page->Owner().IsActive();
  }
};

// On the fourth level of the first chapter the guide leads to the hangar's weapons.
TEST_F(GuideTest, TheWeaponGuideLeadsToTheHangarAndLetsThePlayerBack) {
  CheckpointDataManager::SetCheckpointPassed(ChapterEnum::CHAPTERNAME_01, 3);
  Step();
  StartGame();
  UITeachPage* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  ASSERT_TRUE(overlay->Owner().IsActive());
  EXPECT_EQ(overlay->type, TeachUIType::MainWeapon);
  ASSERT_NE(overlay->Button.Get(), nullptr);
  EXPECT_EQ(overlay->GuideTxt->GetText(), GlobalData::GetText("GUIDETEXT_08"));
  Shot("guide");

  // Nothing but the copy of the hangar button takes a tap: not the map, not the bar, not the back key.
  auto* main = MainPage::instance();
  Tap(*main->WordBtnTran);
  EXPECT_FALSE(IsOpen(PageName::MapsPage));
  Tap(Ui().TopBar->EnergyButton->Owner());
  EXPECT_FALSE(IsOpen(PageName::EnergyShortagePage));
  Back();
  EXPECT_TRUE(main->Owner().IsActive());

  Tap(*overlay->Button);
  EXPECT_TRUE(IsOpen(PageName::FunctionPage));
  EXPECT_EQ(overlay->type, TeachUIType::None);
  // Between steps the overlay lets taps through to the page and the bar under it; back leads home.
  Tap(Ui().TopBar->BackButton->Owner());
  EXPECT_FALSE(IsOpen(PageName::FunctionPage));
  EXPECT_TRUE(main->Owner().IsActive());
}

TEST_F(GuideTest, AGuideCutShortByARestartComesBackPressable) {
  CheckpointDataManager::SetCheckpointPassed(ChapterEnum::CHAPTERNAME_01, 3);
  Step();
  StartGame();
  ASSERT_TRUE(Overlay() && Overlay()->Owner().IsActive());

  JavaBridge::Install(nullptr);
  Restart();
  Begin();
  StartGame();
  UITeachPage* overlay = Overlay();
  ASSERT_TRUE(overlay && overlay->Owner().IsActive());
  EXPECT_EQ(overlay->type, TeachUIType::MainWeapon);
  ASSERT_NE(overlay->Button.Get(), nullptr);
  Tap(*overlay->Button);
  EXPECT_TRUE(IsOpen(PageName::FunctionPage));
}

TEST_F(GuideTest, WithNoGuideDueTheLobbyIsFree) {
  StartGame();
  const UITeachPage* overlay = Overlay();
  EXPECT_TRUE(!overlay || !overlay->Owner().IsActive());
  Tap(Ui().TopBar->EnergyButton->Owner());
  EXPECT_TRUE(IsOpen(PageName::EnergyShortagePage));
}

// Each station: the camera travels to it and the room blurs; back by the bar's button or by Escape returns
// the camera to its rest and clears the blur.
TEST_F(GuideTest, EachStationMovesTheCameraAndBlursAndBackUndoesIt) {
  // The hangar's own weapon guide would hold the back key; this is about the lobby.
  GlobalData::Instance()->SetFirstWeapon(1);
  StartGame();
  NpcScenceControl* lobby = NpcScenceControl::instance();
  ASSERT_NE(lobby, nullptr);
  auto* main = MainPage::instance();
  const Vec3 rest = lobby->curCamer->Position();
  struct Station {
    int index;
    const char* plate;
    bool byEscape;
  };
  for (const Station station :
       {Station{1, "Stations/MedicPlate", false}, Station{2, "Stations/WeaponPlate", true},
        Station{3, "Stations/PropPlate", false}}) {
    SCOPED_TRACE(station.plate);
    Tap(station.plate, main->Owner());
    EXPECT_TRUE(lobby->openBlur);
    StepFor(1.5f);
    const Vec3 point = lobby->CameraPoint(station.index)->Position();
    EXPECT_LT(glm::distance(lobby->curCamer->Position(), point), 0.05f);
    EXPECT_TRUE(lobby->curBlur->IsEnabled());
    EXPECT_TRUE(IsOpen(PageName::FunctionPage));
    Shot(fmt::format("station-{}", station.index));

    if (station.byEscape) {
      Back();
    } else {
      Tap(Ui().TopBar->BackButton->Owner());
    }
    StepFor(1.5f);
    EXPECT_TRUE(main->Owner().IsActive());
    EXPECT_FALSE(lobby->openBlur);
    EXPECT_FALSE(lobby->curBlur->IsEnabled());
    EXPECT_LT(glm::distance(lobby->curCamer->Position(), rest), 0.05f);
  }
}

}  // namespace
