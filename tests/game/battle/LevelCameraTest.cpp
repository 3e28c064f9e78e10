#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/player/Player.h"
#include "game/player/TPSSimpleCameraScript.h"
#include "game/ui/frontend/FrontEndRun.h"
#include "game/ui/progression/MapButtons.h"
#include "game/ui/progression/MapsPage.h"
#include "game/ui/progression/SpecialLevelPopups.h"
#include "support/Segments.h"

namespace Kestrune {
namespace {

using LevelCameraTest = Testing::FrontEndTest;

using ::Testing::Crosses;

// Level 1-2 starts the player between the ward's beds, with a curtain close behind: entered from the map as
// a player would, the camera stays on the player's side of everything drawn, so the player is in view.
TEST_F(LevelCameraTest, ThePassedSecondLevelStartedFromTheMapShowsThePlayerAndNoInsideOfAnything) {
  OpenLobby();
  Tap("Map", Page<MainPage>(PageName::MainPage)->Owner());
  StepFor(0.6f);
  MapsPage& map = *MapsPage::instance;
  Tap(map.MapChapters[0]->MainLine[1]->ImageState[LevelItem::kPassed]->Require<Button>().Owner());
  StepFor(0.6f);
  Tap(*map.StartBtn);
  StepFor(0.6f);
  if (auto* shortage = Page<PowerShortagePage>(PageName::PowerShortagePage);
      shortage && shortage->Owner().IsActive())
    Tap("Panel/Start", shortage->Owner());
  ASSERT_TRUE(StepUntil(
      [&] {
        GameScene* s = GameApp::GetInstance().GetGameScene();
        return s && s->GetPlayingState() == PlayingState::GamePlaying;
      },
      30));
  GameScene& level = *GameApp::GetInstance().GetGameScene();
  ASSERT_EQ(level.SelectedLevel(), 2);
  Object& body = *level.GetPlayer()->GetTransform();
  Camera* camera = FindComponent<TPSSimpleCameraScript>()->MainCamera();
  ASSERT_NE(camera, nullptr);
  // At the start and after the view has swung round once.
  for (float turn : {0.f, 1.f}) {
    level.GetPlayer()->GetInputController()->cameraRotation = {turn, 0};
    StepFor(1);
    const Vec3 eye = camera->Owner().Position();
    const Vec3 head = body.Position() + Vec3(0, 1.6f, 0);
    for (MeshRenderer* drawn : FindComponents<MeshRenderer>()) {
      if (drawn->Owner().IsUnder(body) || !drawn->Owner().IsActive()) continue;
      Bounds box = drawn->WorldBounds();
      box.min -= camera->nearClip;
      box.max += camera->nearClip;
      EXPECT_FALSE(Crosses(head, eye, box))
          << drawn->Owner().Path() << " stands between the player and the camera";
    }
  }
  Shot("second-level-start");
}

}  // namespace
}  // namespace Kestrune
