#pragma once

#include "game/Prelude.h"
#include "game/player/WeaponType.h"
#include "game/player/weapons/GunAtt.h"

namespace Kestrune {

// Shakes the camera rig on blasts and kicks its camera back and up on each shot.
class ShakeCamera : public Component {
 public:
  static void Reflect(Schema<ShakeCamera>& schema);
  // The last one created, or none.
  static ShakeCamera* Instance();

  Ref<Object> ChildTransform;
  float lerpSpeed4 = 10;

  void Shake(CameraShakeType type);
  // Only a strictly stronger shake replaces one that runs.
  void Shake(float dur, float amp);
  void Shake();
  void SetGunShootShakeInfo(const GunShootShakeInfo& info, WeaponType weapontype);
  void ResetShootCurveInfo();
  // Steps the shake and the shot kick by `frameTime`; the engine calls it every frame.
  void Step(float frameTime);

  bool IsShaking() const { return isShake; }
  float CurrentAmplitude() const { return amplitude; }
  float ShakeTime() const { return shakeTime; }
  float Amplitude() const { return startAmplitude; }
  // The kick of the gun being fired, for tuning.
  GunShootShakeInfo& ShootCurve() { return curve; }

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void OnFrame() override { Step(Time::Delta()); }
  void Take(float dur, float amp);

  float shakeTime = 0;
  float startAmplitude = 0;
  bool isShake = false;
  float time = 0;
  float amplitude = 0;
  GunShootShakeInfo curve;
  WeaponType weaponType = WeaponType::NoGun;
  float shootShakeInterval = 0;
};

}  // namespace Kestrune
