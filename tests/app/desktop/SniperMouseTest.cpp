#include "app/desktop/DesktopControls.h"
#include "engine/platform/Input.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/battle/GameScript.h"
#include "game/battle/missions/SceneMissions.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/player/Player.h"
#include "game/player/weapons/Weapon.h"
#include "game/ui/ingame/InGamePage.h"
#include "game/ui/ingame/SnipeUI.h"
#include "support/RunTest.h"

namespace {

using namespace Kestrune;
using namespace DataCenter;
using Engine::Vec2;

constexpr int kSniperLevel = 5;
constexpr int kRifle = 2101;

// The mouse on the hospital roof's post: the left button fires, and a press meant for the zoom slider
// moves the zoom and fires nothing.
class SniperMouseTest : public Testing::RunTest {
 protected:
  // The post with the scope up and the rifle ready to fire.
  void OnThePost() {
    GlobalData::Instance()->SetFirstShouLei(0);
    for (int id = 1; id < kSniperLevel; ++id)
      CheckpointDataManager::SetCheckpointPassed(CheckpointDataManager::GetCheckpointData(id));
    PlayerDataManager::Equip(EquipmentPosition::Weapon2, kRifle);
    CheckpointDataManager::SelectCheckpoint(CheckpointDataManager::GetCheckpointData(kSniperLevel));
    const std::string scene = CheckpointDataManager::GetScene(kSniperLevel);
    Engine::Scenes::Load(scene);
    FindComponent<GameScript>()->DoLoadScene(scene);
    ASSERT_TRUE(StepUntil([&] { return Sniper().introPage->IsActive(); }, 8));
    Tap(*Hud().Owner().Find("Sniper/Intro/Panel/Start"));
    ASSERT_TRUE(StepUntil([&] { return Level().sceneMissions()->CurMission() != nullptr; }, 6));
    PressSlider(0.5f);
    ASSERT_TRUE(StepUntil([&] { return Sniper().CanShoot() && Sniper().IsScopeShow(); }, 3));
  }

  GameScene& Level() { return *GameApp::GetInstance().GetGameScene(); }
  InGamePage& Hud() { return *InGamePage::Current(); }
  SnipeUI& Sniper() { return Hud().snipeUI->Require<SnipeUI>(); }
  int Rounds() { return Level().GetPlayer()->GetWeapon()->BulletCount(); }

  // The free pointer pressed and let go on the zoom slider at `fraction` of its travel.
  void PressSlider(float fraction) {
    const Engine::Rect area = Sniper().fovSlider->Owner().Require<Engine::RectTransform>().ScreenRect();
    Tap(Vec2{area.Center().x, area.y + area.height * fraction});
  }

  // One frame of the mouse on the post: steering the view, or set free with Alt.
  void Mouse(bool steering, bool leftHeld) {
    App::DesktopFrame frame;
    frame.steering = steering;
    frame.snipe = true;
    frame.fireHeld = leftHeld;
    controls.Play(frame);
    Step();
  }

  App::DesktopControls controls;
};

TEST_F(SniperMouseTest, APressOnTheZoomSliderMovesTheZoomAndFiresNothing) {
  OnThePost();
  const int rounds = Rounds();
  Mouse(true, false);

  // Alt frees the pointer; the left button goes down on the slider and stays down as Alt is let go.
  Mouse(false, false);
  const float zoom = Sniper().fovSlider->NormalizedValue();
  PressSlider(0.9f);
  Mouse(false, true);
  EXPECT_GT(Sniper().fovSlider->NormalizedValue(), zoom + 0.2f) << "the press moved the zoom";
  for (int frame = 0; frame < 10; ++frame) Mouse(true, true);
  StepFor(0.5f);
  EXPECT_EQ(Rounds(), rounds) << "a press begun on the slider is no shot when the mouse takes the view back";

  // Let go and pressed again at the view: that is a shot.
  Mouse(true, false);
  Mouse(true, true);
  for (int frame = 0; frame < 3; ++frame) Mouse(true, false);
  StepFor(0.2f);
  EXPECT_EQ(Rounds(), rounds - 1);
}

}  // namespace
