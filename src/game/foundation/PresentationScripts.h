#pragma once

#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "game/Prelude.h"
#include "game/foundation/Timers.h"

// Small behaviours that designers put on scene objects and effect templates: turning, facing the camera,
// scrolling and pulsing materials, flip-book textures, screen-filling quads, timed removal, growth, draw
// order and the loading spinner. Their fields are tuned in content.

namespace Engine {
class Camera;
class MeshRenderer;
}  // namespace Engine
class ResourceConfigScript;

// Adds up frame time and acts once it reaches `step`, with what it added up.
class StepClock {
 public:
  explicit StepClock(float step) : step_(step) {}
  // The time to act on, or 0 when it is not due yet.
  float Advance(float delta);

 private:
  float step_;
  float elapsed_ = 0;
};

// Scales its flat quad to fill the camera's view.
class AdapterMainCamera : public Component {
 public:
  static void Reflect(Schema<AdapterMainCamera>& schema);

  Ref<Camera> theCamera;
  Ref<MeshRenderer> mesh;

  // The scale that fills `camera`'s view with a quad whose first corner is `firstVertex`, for an object at
  // local depth `depth`, facing the camera.
  static Vec3 FillScale(const Camera& camera, Vec3 firstVertex, float depth);

 private:
  void OnCreate() override;
};

// Pulses a material colour's alpha or brightness between two bounds.
class AlphaAnimationScript : public Component {
 public:
  static void Reflect(Schema<AlphaAnimationScript>& schema);

  float maxAlpha = 1, minAlpha = 0;
  float animationSpeed = 5.5f;
  float maxBright = 1, minBright = 0;
  bool enableAlphaAnimation = false;
  bool enableBrightAnimation = false;
  std::string colorPropertyName = "_TintColor";
  bool increasing = true;

  // One step of `elapsed` seconds on `color`.
  Color Step(Color color, float elapsed);

 private:
  void OnFrame() override;
  StepClock clock_{0.02f};
};

// A flip-book: the next texture every `frameRate` seconds.
class Animation2DScript : public Component {
 public:
  static void Reflect(Schema<Animation2DScript>& schema);

  float frameRate = 0.02f;
  std::vector<Asset<Texture>> textures;
  std::string texturePropertyName = "_MainTex";
  int currentIndex = 0;

 private:
  void OnFrame() override;
  float elapsed_ = 0;
};

// Shuttles between two points at 10 units a second.
class MoveAroundScript : public Component {
 public:
  static void Reflect(Schema<MoveAroundScript>& schema);

  static constexpr float kSpeed = 10, kArrived = 1;

  Vec3 pointA{0}, pointB{0}, target{0};

 private:
  void OnFrame() override;
};

// Puts every renderer of its object and children at one draw order.
class ParticalDepth : public Component {
 public:
  static void Reflect(Schema<ParticalDepth>& schema);

  int order = 0;

 private:
  void OnEnable() override;
};

// Holds the level's effect registry from the object "ResourceConfig".
class InitiatePerformanceScript : public Component {
 public:
  Ref<ResourceConfigScript> rConfig;
  Timer timer;

 private:
  void OnFirstFrame() override;
};

// Turns about its own up axis.
class LocalRotate : public Component {
 public:
  static void Reflect(Schema<LocalRotate>& schema);

  // Degrees a second.
  float Speed = 0;

 private:
  void OnFrame() override;
};

// Faces the main camera.
class LookAtCameraScript : public Component {
 private:
  void OnFirstFrame() override;
  void OnFrame() override;

  Ref<Object> cameraTransform;
  float lastUpdateTime = 0;
};

// A bubble that scrolls its texture and swells.
class PopoAnimationScript : public Component {
 public:
  static void Reflect(Schema<PopoAnimationScript>& schema);

  bool u = true, v = true;
  float scrollSpeed = 1;
  float scaleSpeed = 0.1f;
  std::string alphaPropertyName = "_Alpha";
  std::string texturePropertyName = "_MainTex";

 private:
  void OnFirstFrame() override;
  void OnFrame() override;

  float alpha_ = 1;
  float phase_ = 0;
  int sizeFactor_ = 2;
};

// Takes its object away `life` seconds after its first frame.
class RemoveTimerScript : public Component {
 public:
  static void Reflect(Schema<RemoveTimerScript>& schema);

  float life = 1;

 private:
  void OnFirstFrame() override;
  void OnFrame() override;
  float startTime_ = 0;
};

// Turns by a speed about its own axes, in steps of 0.03 s.
class RotateByTimeScript : public Component {
 public:
  static void Reflect(Schema<RotateByTimeScript>& schema);

  Vec3 rotateSpeed{0, 45, 0};

 private:
  void OnFrame() override;
  StepClock clock_{0.03f};
};

// Grows to a size drawn between two bounds.
class ScaleAnimationScript : public Component {
 public:
  static void Reflect(Schema<ScaleAnimationScript>& schema);

  float destScaleMin = 0.2f, destScaleMax = 0.4f;
  float scaleSpeed = 1;

 private:
  void OnFirstFrame() override;
  void OnFrame() override;
  float target_ = 0;
};

// The front-end scene's two halves: the title's backdrop and the lobby.
class ScenceControl : public Component {
 public:
  static void Reflect(Schema<ScenceControl>& schema);

  static ScenceControl* instance();

  Ref<Object> UI, Start;

  void ShowUI();
  void ShowStart();

 private:
  void OnCreate() override;
};

// Keeps the screen the way it is.
class ScreenDirection : public Component {
 public:
  float startTime = 0;

  void ResetDirection() {}

 private:
  void OnFirstFrame() override { startTime = Time::Now(); }
};

// The loading spinner: turns in whole steps ten times a second, by the device's clock.
class SpinnerRotate : public Component {
 public:
  static void Reflect(Schema<SpinnerRotate>& schema);

  static constexpr float kStepSeconds = 0.1f;

  int Segments = 12;

  // Degrees of one step, whole.
  static int StepAngle(int segments);
  // The step after `index`.
  static int NextIndex(int index, int segments);

 private:
  void OnFirstFrame() override;
  void OnFrame() override;

  int angle_ = 0;
  int index_ = 0;
  float lastStep_ = 0;
};
