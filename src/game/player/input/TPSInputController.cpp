/*
 * Turns up to two touches per frame into an InputInfo and a camera turn. Init binds scene and
 * player; ProcessInput then sorts each finger by phase into stick, fire or camera, and the finger
 * ids and last positions kept between calls say which finger does what. StickStep fills touchX and
 * touchY, which the end of ProcessInput turns into a world direction, gated by the Enable flags
 * and pulled by gravity.
 */
#include "game/player/input/TPSInputController.h"

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/platform/Device.h"
#include "engine/ui/Events.h"
#include "game/battle/GameScene.h"
#include "game/player/Player.h"

namespace Kestrune {

// The integer division drops the fraction: a width of 1366 gives 136600 / 1280 = 106, not 106.7.
float InputController::ThumbRadiusFor(float screenWidth) {
  // Whole pixels, as the stick was laid out for.
  return std::floor(
      static_cast<float>(static_cast<int>(screenWidth) * 100 / 1280));  // NOLINT(bugprone-integer-division)
}

void InputController::Init(GameScene* scene, Player* owner) {
  gameScene = scene;
  player = owner;
  // Forgets the last fitted width, so FitToScreen lays the stick out again even on an unchanged
  // screen.
  fittedWidth_ = 0;
  FitToScreen();
  thumbCenter = thumbCenterToScreen = Vec2(kNone);
  lastShootTouch = shootThumbCenterToScreen;
  lastTouch = {};
  EnableMoveInput = EnableTurningAround = EnableShootingInput = true;
}

void InputController::FitToScreen() {
  const float width = Device().screenSize.x;
  if (width == fittedWidth_) return;
  fittedWidth_ = width;
  // Must be read before the rest position moves; otherwise an idle fire thumb would be left at the
  // old width's corner.
  const bool resting = lastShootTouch == shootThumbCenterToScreen;
  thumbRadius = ThumbRadiusFor(width);
  shootThumbCenter = shootThumbCenterToScreen = Vec2(width - thumbRadius, thumbRadius);
  if (resting) lastShootTouch = shootThumbCenterToScreen;
}

namespace {

bool Playing(const GameScene* scene) {
  // Without a scene, input runs as if the game were being played.
  if (!scene) return true;
  PlayingState state = scene->GetPlayingState();
  return state == PlayingState::GamePlaying || state == PlayingState::WaitForEnd;
}

}  // namespace

void TPSInputController::ReleaseFire(bool& fire) {
  shootingTouchFingerId = -1;
  lastShootTouch = shootThumbCenterToScreen;
  shootThunmPos = Vec2(0);
  fire = false;
  if (gameScene && gameScene->GameUI()) gameScene->GameUI()->SetTouchShootThumb(false);
}

void TPSInputController::StickStep(const Touch& touch, Vec2 d, bool inside) {
  touchX = d.x / thumbRadius;
  touchY = d.y / thumbRadius;
  if (inside) {
    moveThumbPos = kStickDisplayRadius * Vec2(touchX, touchY);
  } else {
    float length = glm::length(d);
    moveThumbPos = length > 0.00001f ? kStickDisplayRadius * (d / length) : Vec2(0);
    // Pushed out to the square, so a full sideways push is a full step.
    float ax = std::abs(touchX);
    float ay = std::abs(touchY);
    // Dividing by the longer axis keeps the direction: d = (150, 75) on a radius of 100 gives
    // (1.5, 0.75), then (1, 0.5).
    if (ax > ay) {
      touchX = touchX > 0 ? 1.f : -1.f;
      touchY /= ax;
    } else if (touchY != 0) {
      touchX /= ay;
      touchY = touchY > 0 ? 1.f : -1.f;
    } else {
      touchX = touchY = 0;
    }
  }
  thumbTouchFingerId = touch.fingerId;
}

void TPSInputController::ProcessInput(float deltaTime, InputInfo& inputInfo) {
  FitToScreen();
  if (!Playing(gameScene)) {
    // The camera keeps adding the last turn while the game stands still; a drag cut off by a pause must not.
    cameraRotation = Vec2(0);
    // inputInfo keeps whatever the caller put in it.
    return;
  }
  bool snipe = gameScene && gameScene->PlayingMode() == GamePlayingMode::SnipeMode;
  bool manual = gameScene && gameScene->ControlMode() == GameControlMode::MANUALFIRE;
  IGameUIControl* hud = gameScene ? gameScene->GameUI() : nullptr;
  bool fire = false;
  // Outside sniping and manual control the gun fires by itself while the weapon is aimed.
  if (!snipe && !manual && player && player->GetWeaponAimed() == AimState::Aimed) fire = true;

  touchX = touchY = 0;
  cameraRotation = Vec2(0);
  std::span<const Touch> touches = Input::Touches();
  if (touches.empty()) {
    thumbTouchFingerId = shootingTouchFingerId = -1;
    lastShootTouch = shootThumbCenterToScreen;
    // A finger that lifted while nothing read it would stay a camera finger forever; none is on screen now.
    moveTouchFingerId = moveTouchFingerId2 = -1;
    lastMoveTouch.phase = lastMoveTouch2.phase = TouchPhase::Ended;
    if (hud) hud->SetTouchShootThumb(false);
  }

  float halfWidth = std::floor(Device().screenSize.x / 2);
  size_t count = std::min<size_t>(touches.size(), 2);
  for (size_t i = 0; i < count; ++i) {
    const Touch& touch = touches[i];
    Vec2 d = touch.position - thumbCenterToScreen;
    bool inside = glm::length(d) < thumbRadius;
    bool thumb = touch.fingerId == thumbTouchFingerId;
    switch (touch.phase) {
      case TouchPhase::Began:
        if (snipe) {
          if (moveTouchFingerId != -1) return;
          if (!Pointers::IsOverInterface(touch.position)) {
            moveTouchFingerId = touch.fingerId;
            lastMoveTouch = {touch.position, TouchPhase::Began};
          }
        } else if (touch.position.x < halfWidth) {
          // The stick floats: its centre is wherever the finger lands, so a touch steers nothing
          // until it moves away from there.
          moveTouchStartPosition = thumbCenter = thumbCenterToScreen = touch.position;
          thumbTouchFingerId = touch.fingerId;
        }
        if (manual && hud && hud->IsTouchInShootThumb(touch.position)) {
          fire = true;
          shootingTouchFingerId = touch.fingerId;
          hud->SetTouchShootThumb(true);
        }
        break;
      case TouchPhase::Moved:
        if (manual && touch.fingerId == shootingTouchFingerId) fire = true;
        // The finger that holds the stick keeps it even outside the circle; another finger that
        // moves inside the circle takes it over.
        if (inside || thumb) {
          StickStep(touch, d, inside);
        } else if (EnableTurningAround) {
          // The first Moved frame only records a position below; turning at once would measure
          // from a stale point and jerk the camera.
          if (lastMoveTouch.phase == TouchPhase::Moved) {
            if (touch.fingerId == moveTouchFingerId) {
              Vec2 step = touch.position - lastMoveTouch.position;
              // A nearly level drag turns sideways only: with limitDegree 40, a step of (10, 5)
              // lies at about 27 degrees and loses its y, while (10, 10) keeps both. A zero x is
              // kept out of the division.
              if (step.x != 0 && std::atan(std::abs(step.y) / std::abs(step.x)) < glm::radians(limitDegree))
                step.y = 0;
              cameraRotation = {step.x * cameraRotationXRatio, step.y * cameraRotationYRatio};
            } else if (touch.fingerId == moveTouchFingerId2) {
              Vec2 step = touch.position - lastMoveTouch2.position;
              // Assigned, not added: when both camera fingers move in one frame, the later in the
              // touch list decides the turn.
              cameraRotation = {step.x * cameraRotationXRatio, step.y * cameraRotationYRatio};
            }
          }
          // In snipe mode a camera finger is claimed only at Began, where touches on the interface
          // are turned away.
          if (!snipe) {
            if (moveTouchFingerId == -1)
              moveTouchFingerId = touch.fingerId;
            else if (touch.fingerId != moveTouchFingerId)
              moveTouchFingerId2 = touch.fingerId;
          }
          if (touch.fingerId == moveTouchFingerId)
            lastMoveTouch = {touch.position, TouchPhase::Moved};
          else if (touch.fingerId == moveTouchFingerId2)
            lastMoveTouch2 = {touch.position, TouchPhase::Moved};
        }
        break;
      case TouchPhase::Stationary:
        if (manual && touch.fingerId == shootingTouchFingerId) fire = true;
        if (inside || thumb) StickStep(touch, d, inside);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        if (thumb) {
          thumbTouchFingerId = -1;
          moveTouchStartPosition = Vec2(kNone);
          moveThumbPos = Vec2(0);
        }
        if (touch.fingerId == shootingTouchFingerId) ReleaseFire(fire);
        if (touch.fingerId == moveTouchFingerId) {
          moveTouchFingerId = -1;
          lastMoveTouch.phase = TouchPhase::Ended;
        }
        if (touch.fingerId == moveTouchFingerId2) {
          moveTouchFingerId2 = -1;
          lastMoveTouch2.phase = TouchPhase::Ended;
        }
        break;
    }
    lastTouch[i] = touch;
  }

  touchX = std::clamp(touchX, -1.f, 1.f);
  touchY = std::clamp(touchY, -1.f, 1.f);
  moveDirection = {touchX, 0, touchY};
  // On the cannon the stick moves nobody and the fire request skips the gates below;
  // cameraRotation stays as the drag set it.
  if (player && player->IsInState(Player::CANNON_STATE)) {
    player->SetPlayerAnimatorParameter(false, false, false);
    player->SetPlayerMoveDirection(0, 0);
    inputInfo.fire = fire;
    inputInfo.moveDirection = Vec3(0);
    return;
  }
  if (player) {
    player->SetPlayerMoveDirection(touchX, touchY);
    if (Object* body = player->GetTransform()) moveDirection = body->Rotation() * moveDirection;
  }
  if (!EnableMoveInput) moveDirection = Vec3(0);
  if (!EnableShootingInput || !player || !player->GetWeapon() || player->GetWeapon()->BulletCount() <= 0)
    fire = false;
  // Added after the movement gate, so gravity still acts with EnableMoveInput off. IsMoving reads
  // x and z only, so a downward pull isn't taken for walking.
  moveDirection += Physics::Gravity() * deltaTime * 10.f;
  inputInfo.fire = fire;
  inputInfo.moveDirection = moveDirection;
}

}  // namespace Kestrune
