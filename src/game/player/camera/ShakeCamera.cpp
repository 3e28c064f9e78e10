/*
 * Turns its own object by random angles that fade out, and separately pulls ChildTransform back
 * and up for a shot. The Shake overloads start a shake through Take, and Step plays it frame by
 * frame. For a shot, SetGunShootShakeInfo must come before ResetShootCurveInfo, which reads the
 * stored gun to time the kick.
 */
#include "game/player/camera/ShakeCamera.h"

namespace Kestrune {

REGISTER_COMPONENT(ShakeCamera);

namespace {

constexpr float kShotGunKickSeconds = 0.08f;

Ref<ShakeCamera>& Latest() {
  static Ref<ShakeCamera> latest;
  return latest;
}

struct Preset {
  float duration;
  float amplitude;
};

Preset PresetOf(CameraShakeType type) {
  switch (type) {
    case CameraShakeType::SLIGHT: return {0.2f, 0.5f};
    case CameraShakeType::MIDDLE: return {0.4f, 0.9f};
    case CameraShakeType::DRASTIC: return {0.5f, 1.2f};
  }
  return {0, 0};
}

}  // namespace

void ShakeCamera::Reflect(Schema<ShakeCamera>& schema) {
  schema.Field("ChildTransform", &ShakeCamera::ChildTransform).Field("lerpSpeed4", &ShakeCamera::lerpSpeed4);
}

ShakeCamera* ShakeCamera::Instance() { return Latest().Get(); }

void ShakeCamera::OnCreate() { Latest() = this; }

void ShakeCamera::OnDestroy() {
  // A newer camera may already have taken the slot, and its entry must survive this one's end.
  if (Latest().Get() == this) Latest() = {};
}

void ShakeCamera::Shake(CameraShakeType type) {
  Preset preset = PresetOf(type);
  // An equal preset restarts a running shake, unlike the overload below, while a weaker one is
  // dropped.
  if (isShake && preset.amplitude < startAmplitude) return;
  Take(preset.duration, preset.amplitude);
}

void ShakeCamera::Shake(float dur, float amp) {
  if (isShake && amp <= startAmplitude) return;
  Take(dur, amp);
}

void ShakeCamera::Shake() { Take(shakeTime, startAmplitude); }

void ShakeCamera::Take(float dur, float amp) {
  shakeTime = time = dur;
  startAmplitude = amplitude = amp;
  isShake = dur > 0;
}

void ShakeCamera::SetGunShootShakeInfo(const GunShootShakeInfo& info, WeaponType weapontype) {
  curve = info;
  weaponType = weapontype;
}

void ShakeCamera::ResetShootCurveInfo() {
  shootShakeInterval = weaponType == WeaponType::ShotGun ? kShotGunKickSeconds : curve.shootStateDuration;
}

void ShakeCamera::Step(float frameTime) {
  if (isShake && Time::Scale() != 0) {
    time -= frameTime;
    if (time > 0) {
      // Fades in a straight line: MIDDLE with 0.1 of its 0.4 left gives 0.1 * 0.9 / 0.4 = 0.225.
      // Take raises isShake only for a positive duration, so the divisor isn't zero.
      amplitude = time * startAmplitude / shakeTime;
      RandomSource& random = Random();
      Owner().SetLocalEuler(
          {random.Range(0.f, 3 * amplitude), random.Range(0.f, amplitude), random.Range(0.f, amplitude)});
    } else {
      isShake = false;
      time = shakeTime;
      amplitude = startAmplitude;
      Owner().SetLocalEuler(Vec3(0));
    }
  }
  Object* child = ChildTransform.Get();
  if (!child) return;
  Vec3 local = child->LocalPosition();
  if (shootShakeInterval > 0) {
    shootShakeInterval -= frameTime;
    float speed = weaponType == WeaponType::ShotGun ? lerpSpeed4 : curve.lerpSpeed1;
    // The clamp stops a long frame from overshooting: at speed 10, a frame of 0.1 or more lands
    // exactly on backRange.
    local.z += (curve.backRange - local.z) * Clamp01(speed * frameTime);
    child->SetLocalRotation(
        Lerp(child->LocalRotation(), Euler(curve.shootRiseAngel, 0, 0), speed * frameTime));
  } else {
    local.z += (0 - local.z) * Clamp01(curve.lerpSpeed2 * frameTime);
    child->SetLocalRotation(Lerp(child->LocalRotation(), Quat(1, 0, 0, 0), curve.lerpSpeed3 * frameTime));
  }
  child->SetLocalPosition({0, 0, local.z});
}

}  // namespace Kestrune
