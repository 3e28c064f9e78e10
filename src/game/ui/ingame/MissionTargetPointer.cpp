/*
 * Each frame the target's anchor is projected by the level's camera, held inside the margins,
 * converted to the panel's coordinates and handed to the current in-game page with the player's
 * distance. OnEnable gathers the references and screen size that OnFrame works from; without a
 * camera or panel no mark is placed.
 */
#include "game/ui/ingame/MissionTargetPointer.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/foundation/GlobalMessage.h"
#include "game/foundation/UiManager.h"
#include "game/ui/ingame/InGamePage.h"

namespace Kestrune {

REGISTER_COMPONENT(MissionTargetPointer);

void MissionTargetPointer::Reflect(Schema<MissionTargetPointer>& schema) {
  schema.Field("uiAnchor", &MissionTargetPointer::uiAnchor).Field("edge", &MissionTargetPointer::edge);
}

// With edge 0.08 on a 1000 by 500 screen, x stays within 80 to 920 and y within 40 to 460, so
// (1200, 300) is held at (920, 300). std::clamp needs its low bound not above its high one, so
// edge must not exceed 0.5.
Vec2 MissionTargetPointer::HeldOnScreen(Vec3 projected, Vec2 screen, float edge) {
  const float left = screen.x * edge, right = screen.x * (1 - edge);
  // Behind the camera the projection is mirrored, so x is flipped back: 200 of 1000 becomes 800.
  if (projected.z < 0) return {screen.x - std::clamp(projected.x, left, right), screen.y * edge};
  return {std::clamp(projected.x, left, right),
          std::clamp(projected.y, screen.y * edge, screen.y * (1 - edge))};
}

void MissionTargetPointer::OnEnable() {
  if (GlobalMessage* messages = GlobalMessage::Instance())
    messages->SendGlobalMessage(MessageType::OnTargetPointerEnable);
  gameUI = InGamePage::Current();
  GameScene* level = GameApp::GetInstance().GetGameScene();
  Object* cameraObject = level ? level->LevelCamera() : nullptr;
  gameCamera = cameraObject ? cameraObject->Get<Camera>() : nullptr;
  if (!gameCamera) gameCamera = Camera::Main();
  if (UiManager* ui = UiManager::Instance()) uiCamera = ui->UiCamera;
  Player* hero = level ? level->GetPlayer() : nullptr;
  player = hero ? hero->GetTransform() : nullptr;
  if (Camera* camera = gameCamera.Get()) {
    const Vec2 size = camera->TargetSize();
    screenWidth = size.x;
    screenHeight = size.y;
  }
  Object* found = gameUI ? gameUI->Owner().Find("Panel") : nullptr;
  panel = found ? RectTransform::Of(*found) : nullptr;
}

void MissionTargetPointer::OnDisable() {
  if (GlobalMessage* messages = GlobalMessage::Instance())
    messages->SendGlobalMessage(MessageType::OnTargetPointerDisable);
}

void MissionTargetPointer::OnFrame() {
  // Measured to the owner even when uiAnchor places the mark elsewhere; without a player the last
  // distance stands.
  if (Object* body = player.Get()) distance = glm::distance(body->Position(), Owner().Position());
  RectTransform* area = panel.Get();
  Camera* camera = gameCamera.Get();
  if (!area || !camera) return;
  const Vec3 anchor = uiAnchor ? uiAnchor->Position() : Owner().Position();
  screenPoint = HeldOnScreen(camera->WorldToScreen(anchor), {screenWidth, screenHeight}, edge);
  // Interface objects live in screen pixels, so the panel reads the point straight off the screen.
  localPoint = area->ScreenToLocal(screenPoint);
  // The cast drops the fraction: 12.9 is passed as 12.
  if (InGamePage* hud = InGamePage::Current()) hud->SetTargetPointer(localPoint, static_cast<int>(distance));
}

}  // namespace Kestrune
