#pragma once

#include <vector>

#include "game/Prelude.h"
#include "game/player/WeaponType.h"
#include "game/player/weapons/GunAtt.h"

namespace Engine {
class Camera;
}

namespace Kestrune {

enum class FollowMode { PlayerMode = 0, CannonMode = 1, Animation = 2, SnipeMode = 3 };

// The level camera rig: it follows the player, a cannon, an animated anchor or a sniper post, and throws the
// view a little off on each shot.
class BaseCameraScript : public Component {
 public:
  static void Reflect(Schema<BaseCameraScript>& schema);

  float shoot_state_duration = 0.1f;
  Ref<Object> playerAimTarget;
  float angelH = 0;
  float angelV = 0;
  float minAngelV = -30;
  float maxAngelV = 40;
  bool isAngelVFixed = false;
  float fixedAngelV = 0;
  std::vector<float> snipeScopeFOV;
  GunStability stability;

  virtual void Init(Object* /*snipePoint*/);
  void SetFollowSnipe(Object* /*snipePoint*/) { fMode = FollowMode::SnipeMode; }
  void SetFollowCannon(Object* /*cannon*/) { fMode = FollowMode::CannonMode; }
  void SetFollowPlayer();
  void SetFollowAnimation();
  void SetCameraRotation(Object* /*target*/) {}
  void ResetCameraPosition() {}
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

 protected:
  FollowMode fMode = FollowMode::PlayerMode;
  // Runs once, when the rig stops following the close-combat anchor.
  Action onAniModeOver;
  float fieldOfView = 60;
};

class TPSSimpleCameraScript : public BaseCameraScript {
 public:
  static void Reflect(Schema<TPSSimpleCameraScript>& schema) { schema.template Base<BaseCameraScript>(); }
};

}  // namespace Kestrune
