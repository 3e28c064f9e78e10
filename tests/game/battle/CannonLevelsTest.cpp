/*
 * Plays two shipped levels up to the point where a plot mans the cannon, then checks the view and
 * the HUD with pointer events queued as a finger would send them. ManTheCannon runs first in both
 * tests: it loads the level, waits for play to start, shows the plot and waits for cannon mode.
 * The drags and the button press mean nothing until that mode is reached. Queued input is acted on
 * only as the game is stepped, so the checks follow a Step or StepFor.
 */
#include <string>

#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/Cannon.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/battle/GameScript.h"
#include "game/battle/plot/GamePlotManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/player/Player.h"
#include "game/player/TPSSimpleCameraScript.h"
#include "game/ui/ingame/CannonShootBtn.h"
#include "game/ui/ingame/InGamePage.h"
#include "game/ui/ingame/Reticle.h"
#include "support/RunTest.h"
#include "support/Screens.h"

namespace Kestrune {
namespace {

using namespace DataCenter;

// A shipped level whose plot hands the player a cannon.
struct CannonLevel {
  int id;
  int plot;
};

// GoogleTest finds this by argument lookup, so it has to stay in the type's own namespace; a
// failure then reads "level 8" instead of a dump of the struct's bytes.
void PrintTo(const CannonLevel& level, std::ostream* out) { *out << "level " << level.id; }

class CannonLevelsTest : public Testing::RunTest, public testing::WithParamInterface<CannonLevel> {
 protected:
  CannonLevelsTest() { window = Window::Open({.size = Device().screenSize, .resizable = false}); }

  // Opens the level with its real HUD, past the cannon's lesson, and plays the plot that mans the cannon.
  GameScene& ManTheCannon() {
    GlobalData::Instance()->SetFirstPaoTai(0);
    CheckpointData* row = CheckpointDataManager::GetCheckpointData(GetParam().id);
    // Levels can share a scene (8 and 10 both open YiYuan_Scene_7), so the scene's name alone does
    // not say which level is meant. The row is therefore selected before anything loads.
    CheckpointDataManager::SelectCheckpoint(row);
    const std::string scene = CheckpointDataManager::GetScene(row->SceneID);
    Scenes::Load(scene);
    FindComponent<GameScript>()->DoLoadScene(scene);
    GameScene& level = *GameApp::GetInstance().GetGameScene();
    // EXPECT and not ASSERT, since ASSERT returns void and this function returns a reference.
    // After a timeout the helper carries on, so the first failure reported is the one to read.
    EXPECT_TRUE(StepUntil([&] { return level.GetPlayingState() == PlayingState::GamePlaying; }, 8));
    level.gamePlotManager()->ShowPlot(GetParam().plot, nullptr);
    EXPECT_TRUE(StepUntil([&] { return level.PlayingMode() == GamePlayingMode::Cannon; }, 8));
    StepFor(1);
    return level;
  }

  // Angles in degrees: x is the pitch, y the yaw, z the roll. Without a main camera the camera
  // script's own object is read instead.
  static Vec3 ViewEuler(GameScene& level) {
    Camera* camera = level.GetCamera()->MainCamera();
    return ToEuler(camera ? camera->Owner().Rotation() : level.GetCamera()->Owner().Rotation());
  }

  // A finger drawn across the upper right of the screen, where nothing of the HUD lies.
  void Drag(Vec2 by) {
    const Vec2 from{900, 560};
    Input::QueuePointer(Input::PointerAction::Down, 0, from);
    Step();
    // Ten moves with a step after each, so {200, 0} arrives as 20 pixels a frame and not as one
    // jump. The finger lifts where the last move left it, and the second that follows lets the
    // view settle.
    for (int i = 1; i <= 10; ++i) {
      Input::QueuePointer(Input::PointerAction::Move, 0, from + by * (i / 10.f));
      Step();
    }
    Input::QueuePointer(Input::PointerAction::Up, 0, from + by);
    StepFor(1);
  }

  std::unique_ptr<Window> window;
};

TEST_P(CannonLevelsTest, TheViewIsLevelAndFollowsTheDrag) {
  GameScene& level = ManTheCannon();
  EXPECT_TRUE(level.GetPlayer()->IsInState(Player::CANNON_STATE));
  EXPECT_NEAR(ViewEuler(level).z, 0, 0.01f) << "the horizon stays level";

  const float yaw = ViewEuler(level).y;
  Drag({200, 0});
  // Yaw wraps at a full turn: from 350 to 10 the plain difference is -340, and the remainder makes
  // it the 20 degrees really turned.
  const float turned = std::remainder(ViewEuler(level).y - yaw, 360.f);
  EXPECT_GT(turned, 5) << "a drag to the right turns the view to the right";
  EXPECT_NEAR(ViewEuler(level).z, 0, 0.01f);

  const float pitch = ViewEuler(level).x;
  Drag({0, 120});
  // Pitch falls as the view rises, hence less-than for an upward drag.
  EXPECT_LT(ViewEuler(level).x, pitch - 2) << "a drag upwards raises the view";
  EXPECT_NEAR(ViewEuler(level).z, 0, 0.01f);
  TakeErrors();
}

TEST_P(CannonLevelsTest, TheHudShowsTheCannonsTriggerAndHidesTheGun) {
  GameScene& level = ManTheCannon();
  InGamePage& hud = *InGamePage::Current();
  EXPECT_TRUE(hud.BatteryLevel->IsActive());
  EXPECT_FALSE(hud.WeaponInfo->IsActive());
  EXPECT_FALSE(hud.NomalLevel->IsActive());
  EXPECT_FALSE(hud.reticle && hud.reticle->Owner().IsActive()) << "the gun's sights go with the gun";

  Cannon* cannon = FindObject("Emplacement")->Get<CannonCreater>()->GetCannon();
  ASSERT_NE(cannon, nullptr);
  Object& trigger = *hud.BatteryBtn;
  const Vec2 at = trigger.Require<RectTransform>().ScreenRect().Center();
  Input::QueuePointer(Input::PointerAction::Down, 0, at);
  // The barrels need time to spin up before the first shot, so the button is held for a second and
  // a half. The colour and the picture are also taken before the release, while the button is
  // still grey.
  StepFor(1.5f);
  EXPECT_TRUE(cannon->IsShooting());
  EXPECT_GT(cannon->ShotsFired(), 0) << "held, the barrels spin up and fire";
  EXPECT_EQ(trigger.Require<Image>().GetColor(), (Color{0.5f, 0.5f, 0.5f, 1})) << "held, the button greys";
  ASSERT_TRUE(Testing::DrawAndKeep(saveFolder.Path(), fmt::format("cannon-level{}", GetParam().id)));
  Testing::ExpectReadable(hud.Owner());
  Input::QueuePointer(Input::PointerAction::Up, 0, at);
  Step();
  EXPECT_FALSE(cannon->IsShooting());
  EXPECT_EQ(trigger.Require<Image>().GetColor(), (Color{1, 1, 1, 1}));
  // Letting go ends the shooting but not the manning: the player stays at the cannon.
  EXPECT_EQ(level.PlayingMode(), GamePlayingMode::Cannon);
  TakeErrors();
}

// Each level is paired with the plot that mans its own cannon; the two numbers must be changed
// together, or the wait for cannon mode runs out.
INSTANTIATE_TEST_SUITE_P(Levels, CannonLevelsTest, testing::Values(CannonLevel{8, 82}, CannonLevel{18, 182}),
                         [](const testing::TestParamInfo<CannonLevel>& info) {
                           return "Level" + std::to_string(info.param.id);
                         });

}  // namespace
}  // namespace Kestrune
