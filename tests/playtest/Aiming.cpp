#include "playtest/Aiming.h"

#include <algorithm>
#include <cmath>

#include "game/battle/GameScene.h"
#include "game/player/Player.h"
#include "game/player/TPSSimpleCameraScript.h"
#include "game/player/input/TPSInputController.h"
#include "playtest/Hands.h"

namespace Playtest {

using Engine::Vec2;
using Engine::Vec3;

namespace {

float Wrap(float degrees) {
  degrees = std::fmod(degrees + 180, 360);
  return degrees < 0 ? degrees + 180 : degrees - 180;
}

}  // namespace

Vec2 Aimer::Error(const LevelView& view, Vec3 target) {
  const Engine::Object& eye = view.Eye();
  const Vec3 forward = eye.Forward();
  const Vec3 to = target - eye.Position();
  const float yawNow = glm::degrees(std::atan2(forward.x, forward.z));
  const float yawWanted = glm::degrees(std::atan2(to.x, to.z));
  const float pitchNow = glm::degrees(std::atan2(forward.y, std::hypot(forward.x, forward.z)));
  const float pitchWanted = glm::degrees(std::atan2(to.y, std::hypot(to.x, to.z)));
  return {Wrap(yawWanted - yawNow), pitchWanted - pitchNow};
}

bool Aimer::Toward(const LevelView& view, Hands& hands, Vec3 target, const void* key, float tolerance) {
  if (key != key_) {
    key_ = key;
    noticed_ = 0;
  }
  noticed_ += view.deltaTime;
  const Vec2 error = Error(view, target);
  const bool onIt = std::abs(error.x) <= tolerance && std::abs(error.y) <= tolerance * 1.5f;
  if (noticed_ < kReactionSeconds || onIt) return onIt;

  // Degrees the view turns for a pixel of drag, from the controller's and the camera's own ratios.
  const auto* controller = view.player.GetInputController();
  const float base = 0.03f * view.camera.cameraSwingSpeed;
  const float perPixelX = std::max(0.001f, (controller ? controller->cameraRotationXRatio : 0.3f) * base *
                                               view.camera.swingSpeedHorizontal);
  const float perPixelY = std::max(0.001f, (controller ? controller->cameraRotationYRatio : 0.16f) * base *
                                               view.camera.swingSpeedVertical);
  // Through a scope the same drag turns the view less, in step with the narrower field of view.
  const float zoom =
      view.camera.Mode() == Kestrune::FollowMode::SnipeMode ? view.camera.GetFieldOfView() / 60 : 1;
  // Half the way each frame: the camera eases after its target, and a person homes in; the last small
  // nudge goes the whole way, since a thumb cannot move by less than a pixel.
  const float most = kTurnDegreesPerSecond * view.deltaTime;
  Vec2 turn = glm::clamp(error * 0.5f, Vec2(-most), Vec2(most));
  Vec2 pixels{turn.x / (perPixelX * zoom), turn.y / (perPixelY * zoom)};
  if (glm::length(pixels) < 1) pixels = {error.x / (perPixelX * zoom), error.y / (perPixelY * zoom)};
  hands.Drag(pixels);
  return false;
}

}  // namespace Playtest
