#pragma once

#include <functional>
#include <vector>

#include "game/Prelude.h"
#include "game/player/WeaponType.h"
#include "game/player/weapons/GunAtt.h"

namespace Engine {
class Camera;
class SaturationEffect;
}  // namespace Engine

namespace Kestrune {

class GameScene;
class Player;
class Cannon;

// How the level camera looks at the player: from behind the shoulder, or from above.
enum class CameraType { TPSCamera = 0, TopWatchingCamera = 1 };

enum class FollowMode { PlayerMode = 0, CannonMode = 1, Animation = 2, SnipeMode = 3 };

// The level camera rig: it follows the player, a cannon, an animated anchor or a sniper post, and throws the
// view a little off on each shot.
class BaseCameraScript : public Component {
 public:
  static void Reflect(Schema<BaseCameraScript>& schema);

  float shoot_state_duration = 0.1f;
  // What the reticle looks at: a point straight ahead of the camera, `kAimReach` away, which the player's
  // upper body leans toward. With none set, the camera keeps one of its own.
  Ref<Object> playerAimTarget;
  static constexpr float kAimReach = 30;
  float angelH = 0;
  float angelV = 0;
  float cameraSphereRadius = 0.05f;
  // The camera's offset in the player's frame: the normal one, the zoomed one and the one in use.
  Vec3 cameraDistanceFromPlayerWhenIdle{0.6f, 1.6f, -2.4f};
  Vec3 cameraDistanceFromPlayerWhenAimed{0.6f, 1.6f, -1.6f};
  Vec3 cameraDistanceFromPlayer{0.6f, 1.6f, -2.4f};
  Vec3 snipeCameraAnchor{0, 1.5f, 0};
  float snipeCameraDistance = 0;
  float CAMERA_AIM_FOV = 45;
  float CAMERA_NORMAL_FOV = 60;
  float CAMERA_SNIPE_FOV = 60;
  float cameraZoomSpeed = 3;
  float cameraSwingSpeed = 15;
  float swingSpeedVertical = 1.5f;
  float swingSpeedHorizontal = 1.7f;
  float rSmooth = 20;
  float cSmooth = 5;
  float snipeMinAngelV = -20;
  float snipeMaxAngelV = 20;
  float snipeLimitAngelH = 60;
  float snipeStartAngelH = 0;
  Vec3 moveTo{0};
  Vec2 reticlePosition{640, 360};
  float minAngelV = -30;
  float maxAngelV = 40;
  bool isAngelVFixed = false;
  float fixedAngelV = 0;
  std::vector<float> snipeScopeFOV;
  GunStability stability;

  virtual void Init(Object* snipePoint);
  virtual CameraType GetCameraType() const { return CameraType::TPSCamera; }
  void SetFollowSnipe(Object* /*snipePoint*/) { fMode = FollowMode::SnipeMode; }
  void SetFollowCannon(Object* cannon) {
    followedCannon = cannon;
    fMode = FollowMode::CannonMode;
  }
  void SetFollowPlayer();
  void SetFollowAnimation();
  void SetCameraRotation(Object* target);
  void ResetCameraPosition();
  void SetSnipeCameraFinalBulletAnchor(Object* anchor) { snipeFinalBulletAnchor = anchor; }
  Object* SnipeCameraFinalBulletAnchor() const { return snipeFinalBulletAnchor.Get(); }
  // The radial blur on the main camera, which the final sniper bullet draws with.
  void SetRadialBlurEnable(bool enable);
  void SetRadialBlurFactor(float factor);
  // The colour effect of the main camera, which bullet time washes out; none on a camera without one.
  SaturationEffect* ColorCurves() const;
  bool IsStarted() const { return started; }
  // The player to follow, for a level that is not the running one.
  void SetPlayer(Player* followed) { player = followed; }
  // Keeps the offset out of walls: the sideways and backward reach, each cut short by what a sphere meets.
  void CheckCameraCollider(float deltaTime);
  float CheckCameraSpereCast(float targetZ) const;
  float CheckCameraXAxis(float targetX) const;
  // The nearest point to `wanted` on the line from the player's body toward it that no wall cuts off.
  Vec3 ClearOfWalls(Vec3 wanted) const;
  // The radius that the reach is cast with: the set one, or more if the camera's near plane needs it.
  float CastRadius() const;
  // One after-frame step: turn, keep out of walls and follow.
  void Step(float deltaTime);
  bool IsInViewport(Vec3 worldPos) const;
  void SetMainCameraFOV(float fov);
  float GetFieldOfView() const;
  void Shake(CameraShakeType type);
  void Shake(float duration, float range);
  // Turns the view by a draw within the gun's stability limits.
  void DoShootOffset();
  void SetGunStability(const GunStability& gunStability) { stability = gunStability; }
  FollowMode Mode() const { return fMode; }
  // The camera at "Root/Main Camera", or none.
  Camera* MainCamera() const;
  // Runs after each placement that follows the player, with the camera's own object, so that a scene can lay
  // a sway of its own over the rig's pose. One at a time; an empty one removes it.
  void RegisterCamerControl(std::function<void(Object&)> control) { cameraControl = std::move(control); }

 protected:
  void OnCreate() override;
  void OnAfterFrame() override { Step(Time::Delta()); }
  void OnFrame() override;
  void Place();
  Vec3 PivotPoint() const;
  void DoFollowPlayer(float deltaTime, float rx, float ry);
  void DoFollowSnipePoint(float deltaTime, float rx, float ry);
  void DoFollowAnimation();
  // Turns the manned cannon by the drag, within its limits, and sits behind its grips level with the ground.
  void DoFollowCannon(float deltaTime, float rx, float ry);
  void DrawReticle();

  FollowMode fMode = FollowMode::PlayerMode;
  GameScene* gameScene = nullptr;
  Player* player = nullptr;
  Ref<Object> followedCannon;
  Ref<Object> snipeFinalBulletAnchor;
  bool started = false;
  bool placePending = false;
  bool snipePost = false;
  Vec2 reticleScale{1, 1};
  // Runs once, when the rig stops following the close-combat anchor.
  Action onAniModeOver;
  std::function<void(Object&)> cameraControl;
  float fieldOfView = 60;
};

class TPSSimpleCameraScript : public BaseCameraScript {
 public:
  static void Reflect(Schema<TPSSimpleCameraScript>& schema) { schema.template Base<BaseCameraScript>(); }

  // Switches the bloom and colour effects of the main camera together.
  void SetBloomEnable();
  bool bloomEnable = false;
  // The developers' tuning panel, built with the developer tools; live play never calls these. Each draws
  // its buttons for this frame and applies the ones pressed.
  void TestBtn();
  void TestGunShoot();
  void DrawGUI(float height, float& value, float delta, std::string_view desc);
  // How the panel's rectangles scale per axis; the panel is laid out for the interface's own size.
  float screenXScale = 1;
  float screenYScale = 1;
  bool showGunShootRows = false;
};

// Layers that stop the camera's backward reach, and the sideways one. A camera stop (16) holds the
// sideways reach too: past it the backward cast would begin on its far side and leave it between the
// camera and the player.
inline constexpr LayerMask kCameraBackBlockers = LayerMask::Of(11, 16);
inline constexpr LayerMask kCameraSideBlockers = LayerMask::Of(11, 16);
// How far short of a wall the shoulder stops.
inline constexpr float kCameraSkin = 0.05f;

}  // namespace Kestrune
