#pragma once

#include "game/Prelude.h"

namespace Engine {
class Animator;
}

namespace Kestrune {

// The camera's kick on each shot of a gun: how fast and how far it backs and rises, and how it settles.
struct GunShootShakeInfo {
  static void Reflect(Schema<GunShootShakeInfo>& schema);

  float lerpSpeed1 = 50;
  float shootStateDuration = 0.02f;
  float backRange = 0.03f;
  float shootRiseAngel = -0.8f;
  float lerpSpeed2 = 3;
  float lerpSpeed3 = 5;
};

// How far each shot throws the view off, in degrees.
struct GunStability {
  static void Reflect(Schema<GunStability>& schema);

  float stabilityHMin = 0;
  float stabilityHMax = 0.3f;
  float stabilityVMin = 0;
  float stabilityVMax = 0.5f;
};

// The tuning that every gun model carries: pellets, spread, reticle, recoil, push, crush and its magazine.
class GunAtt : public Component {
 public:
  static void Reflect(Schema<GunAtt>& schema);

  int oneShotBullets = 1;
  float angelOffset = 0;
  float angelRandom = 0;
  float shotgunShootOffset = 1;
  float originalOffset = 2.5f;
  float shootOffsetMin = 6;
  float shootOffsetMax = 9;
  float scaleRatio = 1.2f;
  GunShootShakeInfo shootShakeInfo;
  GunStability stability;
  float randomAngel = 5;
  float hitForce = 5;
  bool reloadOneByOne = false;
  Ref<Object> charger;
  Ref<Animator> animator;
  float aimRadius = 0.1f;
  float shootRadius = 0.1f;
  float balance = 0;
  float shakeTime = 0;
  float shakeRange = 0;
  float zombieCrushDis = 0;
  float zombieCrushProbability = 0;
  Vec3 pickOnChargerPosition{0};
  Vec3 pickOnChargerRotation{0};
  float hypotenuse = 10;
  float legOfRightTriangle_sin = 0;
  float legOfRightTriangle_cos = 0;

  void Caculate_RandomRange_And_ZorderDistances();
  // Turns the ray's direction to a point drawn evenly over a square `randomAngel` degrees about the forward
  // axis of `rayOrigionTrans`; the origin stays.
  void RandomFireDetectedRay(Ray& ray, const Object& rayOrigionTrans) const;
  // The old magazine, taken where it sits on the gun, and a hidden fresh one, both in `playerHand`.
  void OnPickOutCharger(Object& playerHand, Object*& pickOutCharger, Object*& pickOnCharger);
  void OnPickOnCharger();
  void Reset();
  void PlayGunAni(int aniID);

 private:
  void OnCreate() override { Caculate_RandomRange_And_ZorderDistances(); }
};

}  // namespace Kestrune
