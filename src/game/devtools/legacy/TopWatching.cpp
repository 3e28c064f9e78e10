/*
 * Sets up a camera that looks at the player from a fixed offset, and turns keys or touches into
 * movement and fire for that player. On each call the controller reads one input source into two
 * steering axes, starts or stops the weapon, and builds moveDirection from the axes and gravity.
 * Finger ids outlive the call, so a touch keeps its role until it ends, while the stick and camera
 * turn start again from zero.
 */
#include "game/devtools/legacy/TopWatching.h"

#include <vector>

#include "engine/physics/Physics.h"
#include "game/player/Player.h"
#include "game/player/weapons/Weapon.h"

REGISTER_COMPONENT(TopWatchingCameraScript);

using namespace Kestrune;

void TopWatchingCameraScript::Init(Object* /*snipePoint*/) {
  BaseCameraScript::Init(nullptr);
  Object* body = player ? player->GetTransform() : nullptr;
  if (!body) return;
  moveTo = body->TransformPoint(cameraDistanceFromPlayer);
  // Holds the same offset as a world-space difference, after the body's transform has been
  // applied.
  absoluteDistanceFromPlayer = moveTo - body->Position();
  // A camera standing exactly on the body has no direction to look in, so its rotation is left
  // alone.
  if (glm::length(body->Position() - Owner().Position()) > 0) Owner().LookAt(body->Position());
  started = true;
}

namespace Kestrune {
namespace {

constexpr std::string_view PhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
  }
  return "";
}

bool Within(Vec2 point, Vec2 centre, float radius) {
  const Vec2 gap = point - centre;
  // Compares squares to avoid a root. A point exactly on the rim counts as outside.
  return glm::dot(gap, gap) < radius * radius;
}

float Held(Key plus, Key plusToo, Key minus, Key minusToo) {
  // Gives -1, 0 or 1: opposite keys cancel, and holding both keys of one direction counts once.
  return float(Input::IsKeyHeld(plus) || Input::IsKeyHeld(plusToo)) -
         float(Input::IsKeyHeld(minus) || Input::IsKeyHeld(minusToo));
}

}  // namespace

void TopWatchingInputController::ProcessInput(float deltaTime, InputInfo& /*inputInfo*/) {
  if (!player) return;
  float h = 0;
  float v = 0;
  if (developmentKeys) {
    if (Input::IsKeyHeld(Key::Space))
      player->Fire(deltaTime);
    else
      StopFire();
    h = Held(Key::D, Key::Right, Key::A, Key::Left);
    v = Held(Key::W, Key::Up, Key::S, Key::Down);
  } else {
    if (!ReadTouches(deltaTime)) StopFire();
    touchX = h = std::clamp(touchX, -1.f, 1.f);
    touchY = v = std::clamp(touchY, -1.f, 1.f);
  }
  const Vec3 steer{h, 0, v};
  const Object* basis = player->respawnTrans.Get();
  // Steering follows the respawn point's axes, or the world's without one. Gravity is added after
  // the turn so that it keeps its world direction.
  moveDirection = (basis ? basis->TransformDirection(steer) : steer) + Physics::Gravity() * deltaTime;
  // The number keys would choose from a list of guns that this controller never fills.
  const std::vector<Weapon*> choices;
  for (Key key : {Key::Digit1, Key::Digit2, Key::Digit3}) {
    const size_t place = static_cast<size_t>(key) - static_cast<size_t>(Key::Digit1);
    if (Input::WasKeyPressed(key) && place < choices.size()) player->ChangeWeapon(*choices[place]);
  }
}

bool TopWatchingInputController::ReadTouches(float deltaTime) {
  lastShootTouch = shootThumbCenterToScreen;
  // Cleared on each call, so the stick falls back to the centre once no finger steers.
  touchX = touchY = 0;
  cameraRotation = Vec2{0};
  const std::span<const Touch> touches = Input::Touches();
  bool fired = false;
  // The limit also bounds the index into lastTouch below.
  const size_t handled = std::min<size_t>(touches.size(), kHandledTouches);
  for (size_t i = 0; i < handled; ++i) {
    const Touch& touch = touches[i];
    phaseStr = fmt::format("{}{} p:{},{}", PhaseName(touch.phase), touch.fingerId, touch.position.x,
                           touch.position.y);
    const bool inMove = Within(touch.position, thumbCenterToScreen, thumbRadius);
    const bool inShoot = Within(touch.position, shootThumbCenterToScreen, thumbRadius);
    // A finger that already holds the stick goes on steering outside the circle, and steering
    // takes precedence over firing.
    const bool steering = inMove || touch.fingerId == thumbTouchFingerId;
    switch (touch.phase) {
      case TouchPhase::Stationary:
        if (steering) {
          Stick(touch, inMove);
        } else if (inShoot) {
          player->Fire(deltaTime);
          // Claiming the finger here lets the Moved case keep firing after it slides out of the
          // circle.
          shootingTouchFingerId = touch.fingerId;
          lastShootTouch = touch.position;
          fired = true;
        }
        break;
      case TouchPhase::Moved:
        if (steering) {
          Stick(touch, inMove);
          break;
        }
        // A moving finger that does not steer turns the camera, even while it fires. The value is
        // assigned, not summed, so the last such finger wins.
        cameraRotation = touch.deltaPosition * kCameraTurnPerPixel;
        if (touch.fingerId == shootingTouchFingerId || inShoot) {
          player->Fire(deltaTime);
          fired = true;
          if (inShoot) lastShootTouch = touch.position;
        }
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        // Without this release, a later touch given the same id would steer from anywhere on the
        // screen.
        if (touch.fingerId == thumbTouchFingerId) thumbTouchFingerId = -1;
        if (touch.fingerId == shootingTouchFingerId) shootingTouchFingerId = -1;
        break;
      case TouchPhase::Began: break;
    }
    lastTouch[i] = touch;
  }
  return fired;
}

// A finger that slid out of the circle still steers, pinned to the rim along its stronger axis.
void TopWatchingInputController::Stick(const Touch& touch, bool inside) {
  float x = (touch.position.x - thumbCenterToScreen.x) / thumbRadius;
  float y = (touch.position.y - thumbCenterToScreen.y) / thumbRadius;
  if (!inside) {
    // With a radius of 100, an offset of (200, 50) becomes (2, 0.5) and is pinned to (1, 0.25),
    // which keeps its direction.
    if (std::abs(x) > std::abs(y)) {
      const float across = std::abs(x);
      x = x > 0 ? 1.f : -1.f;
      y /= across;
    } else if (y != 0) {
      const float up = std::abs(y);
      y = y > 0 ? 1.f : -1.f;
      x /= up;
    } else {
      x = y = 0;
    }
  }
  touchX = x;
  touchY = y;
  thumbTouchFingerId = touch.fingerId;
}

void TopWatchingInputController::StopFire() const {
  if (Weapon* weapon = player ? player->GetWeapon() : nullptr) weapon->StopFire();
}

}  // namespace Kestrune
