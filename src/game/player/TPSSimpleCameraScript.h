#pragma once

#include "game/Prelude.h"

namespace Kestrune {

enum class CameraShakeType { NORMAL = 0, DRASTIC = 1 };

// The level camera rig. Declared with the least the level calls; the player's issue fills in following,
// shakes and sniper and cannon views.
class BaseCameraScript : public Component {
 public:
  void Init(Object* /*snipePoint*/) {}
  void SetFollowSnipe(Object* /*snipePoint*/) {}
  void SetFollowCannon(Object* /*cannon*/) {}
  void SetFollowPlayer() {}
  void SetCameraRotation(Object* /*target*/) {}
  void ResetCameraPosition() {}
  void SetMainCameraFOV(float fov) { fieldOfView = fov; }
  float GetFieldOfView() const { return fieldOfView; }
  void Shake(CameraShakeType /*type*/) {}
  void Shake(float /*duration*/, float /*range*/) {}

 private:
  float fieldOfView = 60;
};

class TPSSimpleCameraScript : public BaseCameraScript {};

}  // namespace Kestrune
