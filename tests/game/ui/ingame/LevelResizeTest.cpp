#include <memory>
#include <string>

#include "ShippedLevel.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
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
#include "game/player/input/TPSInputController.h"
#include "game/ui/ingame/InGamePage.h"
#include "game/ui/ingame/Reticle.h"
#include "support/RunTest.h"
#include "support/Screens.h"

namespace Kestrune {
namespace {

using DataCenter::CheckpointDataManager;

// A shipped level in a real window, resized while it runs: its controls, sights and touches follow the size.
class LevelResizeTest : public Testing::RunTest {
 protected:
  static constexpr int kLevel = 3;

  LevelResizeTest() {
    window = Window::Open({.size = {1280, 720}});
    Device().screenSize = window->PixelSize();
    game = OpenShippedLevel(kLevel);
  }

  bool Playing() const { return game && game->GetPlayingState() == PlayingState::GamePlaying; }
  InGamePage& Hud() { return *InGamePage::Current(); }
  InputController& Controller() { return *game->GetPlayer()->GetInputController(); }
  Rect ScreenRectOf(const Object& object) { return RectTransform::Of(object)->ScreenRect(); }

  std::unique_ptr<Window> window;
  GameScene* game = nullptr;
};

TEST_F(LevelResizeTest, TheHudSticksSightsAndFireFollowTheWindow) {
  ASSERT_TRUE(StepUntil([this] { return Playing(); }, 30));
  game->SetControlMode(GameControlMode::MANUALFIRE);
  StepFor(0.5f);
  ASSERT_TRUE(Hud().playerShootBtn && Hud().PauseBtn && Hud().reticle);
  const Vec2 firstFire = ScreenRectOf(*Hud().playerShootBtn).Center();

  for (const Vec2& size : {Vec2(1024, 768), Vec2(2560, 1080), Vec2(1280, 720)}) {
    SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
    window->Resize(size);
    Step(2);
    ASSERT_TRUE(Playing());

    // The sights stand where the camera aims, the middle of the screen.
    ASSERT_TRUE(Hud().reticle->Owner().IsActive());
    EXPECT_NEAR(glm::distance(ScreenRectOf(Hud().reticle->Owner()).Center(), size / 2.f), 0, 1);

    // Every control of the HUD lies wholly on the screen.
    for (const Object* control : {Hud().playerShootBtn.Get(), Hud().PauseBtn.Get()}) {
      const Rect area = ScreenRectOf(*control);
      EXPECT_GE(area.Min().x, 0) << control->Name();
      EXPECT_GE(area.Min().y, 0) << control->Name();
      EXPECT_LE(area.Max().x, size.x) << control->Name();
      EXPECT_LE(area.Max().y, size.y) << control->Name();
    }

    // The stick is sized to the new width: half its radius to the right is half a step.
    const float radius = InputController::ThumbRadiusFor(size.x);
    EXPECT_EQ(Controller().thumbRadius, radius);
    EXPECT_EQ(Controller().shootThumbCenterToScreen, Vec2(size.x - radius, radius));
    const Vec2 stick{size.x * 0.2f, size.y * 0.4f};
    Input::QueuePointer(Input::PointerAction::Down, 1, stick);
    Step();
    Input::QueuePointer(Input::PointerAction::Move, 1, stick + Vec2(radius / 2, 0));
    Step();
    EXPECT_NEAR(Controller().touchX, 0.5f, 0.02f);
    Input::QueuePointer(Input::PointerAction::Up, 1, stick + Vec2(radius / 2, 0));
    Step();

    // A finger on the fire button where it now stands fires; where it stood at the first size, unless the
    // size brings it back there, it does not.
    const Vec2 fire = ScreenRectOf(*Hud().playerShootBtn).Center();
    EXPECT_TRUE(Hud().IsTouchInShootThumb(fire));
    if (glm::distance(fire, firstFire) > 100) {
      EXPECT_FALSE(Hud().IsTouchInShootThumb(firstFire));
    }

    // The pause button takes a tap at its new place, and the level goes on after it.
    Tap(*Hud().PauseBtn, 2);
    EXPECT_NE(game->GetPlayingState(), PlayingState::GamePlaying);
    ASSERT_TRUE(UiManager::Instance()->IsCurrentPage(PageName::PausePage));
    Tap(*UiManager::Instance()->GetPage(PageName::PausePage)->Owner().Find("Panel/Continue"), 2);
    ASSERT_TRUE(StepUntil([this] { return Playing(); }, 5));

    EXPECT_TRUE(Testing::DrawAndKeep(saveFolder.Path(), fmt::format("level-{}x{}", size.x, size.y)));
  }
}

}  // namespace
}  // namespace Kestrune
