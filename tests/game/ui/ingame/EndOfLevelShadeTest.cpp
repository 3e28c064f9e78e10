/*
 * Runs one lost level through its three closing pages at three window sizes, measuring the screen
 * coverage on each. The fixture opens the window, then the level, and the test drives play by
 * stepping frames and tapping. Each page is reached from the one before it, so the order of the
 * taps matters, and a page that fails to appear ends the test there.
 */
#include <limits>
#include <memory>
#include <string>

#include "ShippedLevel.h"
#include "engine/platform/Device.h"
#include "engine/platform/Window.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/battle/GameScript.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/player/Player.h"
#include "game/player/TPSSimpleCameraScript.h"
#include "support/RunTest.h"
#include "support/Screens.h"

namespace Kestrune {
namespace {

using DataCenter::CheckpointDataManager;

// A shipped level lost in a real window: the blood over the fallen survivor's view and the shades of the
// failure, banner and totals pages each cover the screen to its edges, whatever its shape.
class EndOfLevelShadeTest : public Testing::RunTest, public testing::WithParamInterface<Vec2> {
 protected:
  static constexpr int kLevel = 3;

  EndOfLevelShadeTest() {
    window = Window::Open({.size = GetParam()});
    // Set before the level opens, so the level starts with the tested size already in place.
    Device().screenSize = window->PixelSize();
    game = OpenShippedLevel(kLevel);
  }

  // A page that does not exist yet counts as not shown, so this can be polled while waiting.
  static bool Shown(PageName name) {
    GamePage* page = UiManager::Instance()->GetPage(name);
    return page && page->Owner().IsActive();
  }
  // Dereferences the page unchecked, so call it only once Shown has been true for that name.
  static Object& PageOf(PageName name) { return UiManager::Instance()->GetPage(name)->Owner(); }

  // Every overlay drawn now, and the page's own shade, spans the screen.
  void ExpectCoveredEdgeToEdge(PageName name, const char* what) {
    SCOPED_TRACE(what);
    const Rect screen{0, 0, GetParam().x, GetParam().y};
    int overlays = 0;
    for (const Canvas* canvas : Ui::Canvases()) {
      EXPECT_EQ(RectTransform::Of(canvas->Owner())->ScreenRect(), screen) << canvas->Owner().Path();
      ++overlays;
    }
    // Without a minimum count the loop above would pass with no canvas at all.
    EXPECT_GE(overlays, 3) << "the pages, the popups and the blood";
    const Object* shade = PageOf(name).Find("Shade");
    // A failed assertion here leaves only this helper; the calling test carries on.
    ASSERT_TRUE(shade && shade->IsActive());
    EXPECT_EQ(RectTransform::Of(*shade)->ScreenRect(), screen);
    EXPECT_TRUE(Testing::DrawAndKeep(saveFolder.Path(),
                                     fmt::format("lost-{}-{}x{}", what, GetParam().x, GetParam().y)));
  }

  std::unique_ptr<Window> window;
  GameScene* game = nullptr;
};

TEST_P(EndOfLevelShadeTest, TheDarkOverLostLevelReachesEveryEdge) {
  ASSERT_TRUE(StepUntil([this] { return game->GetPlayingState() == PlayingState::GamePlaying; }, 30));
  StepFor(1);
  // Infinite damage makes the hit fatal whatever health the player has.
  game->GetPlayer()->OnHit(std::numeric_limits<float>::infinity(), false, AttackType::NORMAL_UNDODGGE);
  ASSERT_TRUE(StepUntil([] { return Shown(PageName::FailedNoticePage); }, 6));
  StepFor(1);
  // The helper counts canvases without telling which they are, so the blood is confirmed active
  // first.
  const Object* blood = game->GetCamera()->Owner().Find("Root/Main Camera/Screen_Blood_Dead");
  ASSERT_TRUE(blood && blood->IsActive());
  ExpectCoveredEdgeToEdge(PageName::FailedNoticePage, "failure");

  Tap(*PageOf(PageName::FailedNoticePage).Find("Panel/End"));
  ASSERT_TRUE(StepUntil([] { return Shown(PageName::GameOverPage); }, 2));
  StepFor(1);
  ExpectCoveredEdgeToEdge(PageName::GameOverPage, "banner");

  Tap(PageOf(PageName::GameOverPage));
  ASSERT_TRUE(StepUntil([] { return Shown(PageName::CommonFinishPage); }, 4));
  StepFor(1);
  ExpectCoveredEdgeToEdge(PageName::CommonFinishPage, "totals");
}

// The shapes are 16:9, 4:3 and 64:27.
INSTANTIATE_TEST_SUITE_P(Sizes, EndOfLevelShadeTest,
                         testing::Values(Vec2(1280, 720), Vec2(1024, 768), Vec2(2560, 1080)),
                         [](const testing::TestParamInfo<Vec2>& info) {
                           // Test names allow no decimal point; whole sizes print without one, as
                           // in 1280x720.
                           return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

}  // namespace
}  // namespace Kestrune
