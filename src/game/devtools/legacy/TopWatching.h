#pragma once

#include "game/player/TPSSimpleCameraScript.h"
#include "game/player/input/TPSInputController.h"

// A camera that looks down on the player from where the scene put it. It works out where it would stand and
// turns to the player once, at the start, and then holds still.
class TopWatchingCameraScript : public Kestrune::BaseCameraScript {
 public:
  static void Reflect(Schema<TopWatchingCameraScript>& schema) { schema.template Base<BaseCameraScript>(); }

  bool cameraset = false;
  Vec3 absoluteDistanceFromPlayer{0};

  void Init(Object* snipePoint) override;
  Kestrune::CameraType GetCameraType() const override { return Kestrune::CameraType::TopWatchingCamera; }

 private:
  void OnFrame() override {}
  void OnAfterFrame() override {}
};

namespace Kestrune {

// Steering for the view from above: a stick circle and a fire circle on the screen, movement in the frame
// of the player's spawn point. It drives the player itself and leaves the frame's input record alone.
class TopWatchingInputController : public InputController {
 public:
  static constexpr int kHandledTouches = 2;
  static constexpr float kCameraTurnPerPixel = 0.2f;

  // Keys in place of touches, for trying it at a desk: the arrows or WASD move and the space bar fires.
  bool developmentKeys = false;
  std::string phaseStr;

  void ProcessInput(float deltaTime, InputInfo& inputInfo) override;

 private:
  // Reads the touches; true when one of them fired.
  bool ReadTouches(float deltaTime);
  void Stick(const Touch& touch, bool inside);
  void StopFire() const;
};

}  // namespace Kestrune
