#pragma once

#include <array>

#include "engine/platform/Input.h"
#include "game/Prelude.h"
#include "game/player/states/PlayerStates.h"

namespace Kestrune {

class GameScene;
class Player;

// Where a camera finger was last seen, and whether it was moving then.
struct TouchInfo {
  Vec2 position{0};
  TouchPhase phase = TouchPhase::Began;
};

// Reads the frame's touches into the player's steering and the camera's turn.
class InputController {
 public:
  static constexpr float kNone = -9999;
  static constexpr float kStickDisplayRadius = 50;

  virtual ~InputController() = default;
  virtual void ProcessInput(float deltaTime, InputInfo& inputInfo) = 0;
  // Binds the running level and its player, sizes the stick to the screen and opens every gate.
  void Init(GameScene* scene, Player* owner);

  bool EnableMoveInput = false;
  bool EnableTurningAround = false;
  bool EnableShootingInput = false;
  Vec2 moveTouchStartPosition{kNone};
  Vec2 moveThumbPos{0};
  Vec2 shootThunmPos{0};
  float cameraRotationXRatio = 0.3f;
  float cameraRotationYRatio = 0.16f;
  float limitDegree = 40;
  // Tuning values that only the developers' camera panel changes.
  float cameraLimitMin = 0.8f;
  float cameraLimitMax = 8;
  float cameraControlRatioMin = 0.5f;
  float cameraControlRatioMax = 1;
  float limitRatio = 0.001f;
  float controlRatio = 0.001f;
  std::array<Touch, 2> lastTouch{};
  Vec2 cameraRotation{0};
  Vec2 thumbCenter{kNone};
  Vec2 thumbCenterToScreen{kNone};
  Vec2 shootThumbCenter{0};
  Vec2 shootThumbCenterToScreen{0};
  Vec2 lastShootTouch{0};
  float touchX = 0;
  float touchY = 0;
  float thumbRadius = 100;
  int thumbTouchFingerId = -1;
  int shootingTouchFingerId = -1;
  int moveTouchFingerId = -1;
  int moveTouchFingerId2 = -1;
  Vec3 moveDirection{0};

  int GetMoveTouchFingerID() const { return thumbTouchFingerId; }
  int GetShootingTouchFingerID() const { return shootingTouchFingerId; }
  Vec2 LastTouchPos() const { return thumbCenterToScreen + Vec2(touchX, touchY) * thumbRadius; }
  Vec2 CameraRotation() const { return cameraRotation; }
  void SetCameraRotation(Vec2 rotation) { cameraRotation = rotation; }
  // The stick radius for a screen this wide: 100 pixels on 1280.
  static float ThumbRadiusFor(float screenWidth);
  // Sizes the stick and places the fire thumb's rest for the screen's width, again after a resize.
  void FitToScreen();

 protected:
  GameScene* gameScene = nullptr;
  Player* player = nullptr;

 private:
  float fittedWidth_ = 0;
};

// The live controller: a floating stick on the left half, camera drags elsewhere, the HUD's fire button.
class TPSInputController : public InputController {
 public:
  void ProcessInput(float deltaTime, InputInfo& inputInfo) override;

  TouchInfo lastMoveTouch;
  TouchInfo lastMoveTouch2;

 private:
  void StickStep(const Touch& touch, Vec2 d, bool inside);
  // Sets the fire finger free and shows the button up.
  void ReleaseFire(bool& fire);
};

}  // namespace Kestrune
