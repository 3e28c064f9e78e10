/*
 * Keeps a gun model's tuning and serves the steps that depend on it: spread rays, the magazine
 * swap and animation triggers. On creation the spread angle becomes two lengths, which
 * RandomFireDetectedRay reads for every ray it turns. In a magazine change, OnPickOutCharger puts
 * two copies in the hand and hides the gun's own, and OnPickOnCharger shows that one again.
 */
#include "game/player/weapons/GunAtt.h"

#include "engine/animation/Animator.h"

namespace Kestrune {

REGISTER_COMPONENT(GunAtt);

void GunShootShakeInfo::Reflect(Schema<GunShootShakeInfo>& schema) {
  schema.Field("lerpSpeed1", &GunShootShakeInfo::lerpSpeed1)
      .Field("shootStateDuration", &GunShootShakeInfo::shootStateDuration)
      .Field("backRange", &GunShootShakeInfo::backRange)
      .Field("shootRiseAngel", &GunShootShakeInfo::shootRiseAngel)
      .Field("lerpSpeed2", &GunShootShakeInfo::lerpSpeed2)
      .Field("lerpSpeed3", &GunShootShakeInfo::lerpSpeed3);
}

void GunStability::Reflect(Schema<GunStability>& schema) {
  schema.Field("stabilityHMin", &GunStability::stabilityHMin)
      .Field("stabilityHMax", &GunStability::stabilityHMax)
      .Field("stabilityVMin", &GunStability::stabilityVMin)
      .Field("stabilityVMax", &GunStability::stabilityVMax);
}

// The two triangle legs are left out, because OnCreate derives them from randomAngel and
// hypotenuse.
void GunAtt::Reflect(Schema<GunAtt>& schema) {
  schema.Field("oneShotBullets", &GunAtt::oneShotBullets)
      .Field("angelOffset", &GunAtt::angelOffset)
      .Field("angelRandom", &GunAtt::angelRandom)
      .Field("shotgunShootOffset", &GunAtt::shotgunShootOffset)
      .Field("originalOffset", &GunAtt::originalOffset)
      .Field("shootOffsetMin", &GunAtt::shootOffsetMin)
      .Field("shootOffsetMax", &GunAtt::shootOffsetMax)
      .Field("scaleRatio", &GunAtt::scaleRatio)
      .Field("shootShakeInfo", &GunAtt::shootShakeInfo)
      .Field("stability", &GunAtt::stability)
      .Field("randomAngel", &GunAtt::randomAngel)
      .Field("hitForce", &GunAtt::hitForce)
      .Field("reloadOneByOne", &GunAtt::reloadOneByOne)
      .Field("charger", &GunAtt::charger)
      .Field("animator", &GunAtt::animator)
      .Field("aimRadius", &GunAtt::aimRadius)
      .Field("shootRadius", &GunAtt::shootRadius)
      .Field("balance", &GunAtt::balance)
      .Field("shakeTime", &GunAtt::shakeTime)
      .Field("shakeRange", &GunAtt::shakeRange)
      .Field("zombieCrushDis", &GunAtt::zombieCrushDis)
      .Field("zombieCrushProbability", &GunAtt::zombieCrushProbability)
      .Field("pickOnChargerPosition", &GunAtt::pickOnChargerPosition)
      .Field("pickOnChargerRotation", &GunAtt::pickOnChargerRotation)
      .Field("hypotenuse", &GunAtt::hypotenuse);
}

// The defaults of 5 degrees and 10 units give legs of about 0.872 across and 9.962 ahead. Call
// this again after changing either setting, or rays keep the old spread.
void GunAtt::Caculate_RandomRange_And_ZorderDistances() {
  legOfRightTriangle_sin = hypotenuse * std::sin(glm::radians(randomAngel));
  legOfRightTriangle_cos = hypotenuse * std::cos(glm::radians(randomAngel));
}

void GunAtt::RandomFireDetectedRay(Ray& ray, const Object& rayOrigionTrans) const {
  float s = legOfRightTriangle_sin;
  float u = Random().Range(0.f, 2 * s);
  float v = Random().Range(0.f, 2 * s);
  // s - u runs from s down to -s, which centres the square on the forward axis. Its corners lie
  // further out than randomAngel, about 7 degrees for the default 5.
  Vec3 point = rayOrigionTrans.TransformPoint({s - u, s - v, legOfRightTriangle_cos});
  ray.direction = point - rayOrigionTrans.Position();
}

void GunAtt::OnPickOutCharger(Object& playerHand, Object*& pickOutCharger, Object*& pickOnCharger) {
  pickOutCharger = nullptr;
  pickOnCharger = nullptr;
  Object* magazine = charger.Get();
  if (!magazine) return;
  // The order counts: the first copy is made while the gun's magazine still shows, the second
  // after it is hidden.
  pickOutCharger = &Instantiate(*magazine, magazine->Position(), magazine->Rotation(), &playerHand);
  magazine->SetActive(false);
  pickOnCharger = &Instantiate(*magazine, &playerHand);
  pickOnCharger->SetLocalPosition(pickOnChargerPosition);
  pickOnCharger->SetLocalEuler(pickOnChargerRotation);
}

void GunAtt::OnPickOnCharger() { SetActive(charger.Get(), true); }

void GunAtt::Reset() {
  if (Animator* gunAnimator = animator.Get()) gunAnimator->SetTrigger("Reset");
}

void GunAtt::PlayGunAni(int aniID) {
  // An aniID of 2 fires the trigger "AniID2".
  if (Animator* gunAnimator = animator.Get()) gunAnimator->SetTrigger(fmt::format("AniID{}", aniID));
}

}  // namespace Kestrune
