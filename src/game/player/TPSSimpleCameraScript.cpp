#include "game/player/TPSSimpleCameraScript.h"

#include "engine/render/Camera.h"
#include "game/player/camera/ShakeCamera.h"

namespace Kestrune {

REGISTER_COMPONENT(BaseCameraScript);
REGISTER_COMPONENT(TPSSimpleCameraScript);

void BaseCameraScript::Reflect(Schema<BaseCameraScript>& schema) {
  schema.Field("shoot_state_duration", &BaseCameraScript::shoot_state_duration)
      .Field("playerAimTarget", &BaseCameraScript::playerAimTarget)
      .Field("minAngelV", &BaseCameraScript::minAngelV)
      .Field("maxAngelV", &BaseCameraScript::maxAngelV)
      .Field("fixedAngelV", &BaseCameraScript::fixedAngelV);
}

void BaseCameraScript::Init(Object* /*snipePoint*/) {}

Camera* BaseCameraScript::MainCamera() const {
  Object* cameraObject = Owner().Find("Root/Main Camera");
  return cameraObject ? cameraObject->Get<Camera>() : nullptr;
}

void BaseCameraScript::SetMainCameraFOV(float fov) {
  fieldOfView = fov;
  if (Camera* camera = MainCamera()) camera->fieldOfView = fov;
}

float BaseCameraScript::GetFieldOfView() const { return fieldOfView; }

void BaseCameraScript::SetFollowAnimation() {
  Vec3 position = Owner().Position();
  Quat rotation = Owner().Rotation();
  onAniModeOver = [this, position, rotation] { Owner().SetPose(position, rotation); };
  fMode = FollowMode::Animation;
}

void BaseCameraScript::SetFollowPlayer() {
  // The saved pose belongs to the one close-combat move that made it; leaving a cannon later must not find
  // it.
  if (onAniModeOver) {
    Action restore = std::move(onAniModeOver);
    onAniModeOver = {};
    restore();
  }
  fMode = FollowMode::PlayerMode;
}

void BaseCameraScript::Shake(CameraShakeType type) {
  if (ShakeCamera* shaker = ShakeCamera::Instance()) shaker->Shake(type);
}

void BaseCameraScript::Shake(float duration, float range) {
  if (ShakeCamera* shaker = ShakeCamera::Instance()) shaker->Shake(duration, range);
}

void BaseCameraScript::DoShootOffset() {
  RandomSource& random = Random();
  float sign = random.Range(-1.f, 1.f) >= 0 ? 1.f : -1.f;
  angelH += random.Range(stability.stabilityHMin, stability.stabilityHMax) * sign;
  angelV += random.Range(stability.stabilityVMin, stability.stabilityVMax);
}

}  // namespace Kestrune
