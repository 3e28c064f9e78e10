#include "game/player/weapons/WeaponKinds.h"

#include "game/battle/GameScene.h"

namespace Kestrune {

namespace {

constexpr float kShotLength = 30;
constexpr float kPelletLength = 1000;
constexpr float kHandGunFlashSeconds = 0.03f;
constexpr float kJitterFreeAngle = 1;

// Walks an all-hits cast from the nearest, hitting every enemy collider up to the first thing that is not
// one. With `fallOff` each collider passed costs the next one damage.
bool HitEnemiesInLine(Weapon& weapon, const std::vector<Physics::Hit>& hits, bool critical, const Ray& ray,
                      bool fallOff) {
  bool any = false;
  int index = 0;
  for (const Physics::Hit& hit : hits) {
    if (!hit.collider || !Weapon::CheckIsEnemyLayer(hit.collider->Owner().Layer())) break;
    any |= weapon.DoCheckHit(hit, critical, ray, fallOff ? index : 0);
    ++index;
  }
  return any;
}

}  // namespace

void AssaultRifle::Init(GameScene* scene, Player* owner) {
  Weapon::Init(scene, owner);
  FindMuzzle("gun_fire");
}

void AssaultRifle::Fire(float /*deltaTime*/) {
  if (sbulletCount == 0) return;
  bool across = BulletAcross();
  bool critical = Critical();
  if (across) SendUI(int(UIDisplayEvnt::BULLET_ACROSS), {});
  if (critical) SendUI(int(UIDisplayEvnt::CRITICAL), {});
  KickCamera();
  PlayGunFireParticle();
  bool hitSomething = false;
  if (Object* origin = ShotOrigin()) {
    Ray ray{origin->Position(), origin->Forward()};
    Tuning().RandomFireDetectedRay(ray, *origin);
    if (!across) {
      auto hit = Physics::SphereCast(ray, Tuning().shootRadius, kShotLength, ShotFilter());
      hitSomething = hit && DoCheckHit(*hit, critical, ray, 0);
    } else {
      auto hits = Physics::SphereCastAll(ray, Tuning().shootRadius, kShotLength, ShotFilter());
      hitSomething = HitEnemiesInLine(*this, hits, critical, ray, false);
    }
  }
  CountShot(hitSomething);
  PlayShootAudio();
  ReduceBulletNum();
}

void HandGun::Init(GameScene* scene, Player* owner) {
  Weapon::Init(scene, owner);
  FindMuzzle("");
}

void HandGun::DoLogic(float /*deltaTime*/) {
  if (!isPlayGunFire) return;
  if (Time::Now() - gunfire_time > kHandGunFlashSeconds) {
    StopGunFireParticle();
    return;
  }
  SetActive(gunfire.Get(), true);
}

void ShotGun::Init(GameScene* scene, Player* owner) {
  Weapon::Init(scene, owner);
  FindMuzzle("");
}

std::vector<float> ShotGun::PelletAngles(int pellets, float angelOffset) {
  std::vector<float> angles;
  if (pellets <= 0) return angles;
  // Whole-number halving leaves an even fan one pellet heavier on the right, as the guns are tuned.
  float first = -angelOffset * float((pellets - 1) / 2);
  for (int i = 0; i < pellets; ++i) angles.push_back(first + angelOffset * float(i));
  return angles;
}

void ShotGun::Fire(float /*deltaTime*/) {
  if (sbulletCount == 0) return;
  if (BulletAcross()) SendUI(int(UIDisplayEvnt::BULLET_ACROSS), {});
  bool critical = Critical();
  if (critical) SendUI(int(UIDisplayEvnt::CRITICAL), {});
  KickCamera();
  PlayGunFireParticle();
  bool hitSomething = false;
  if (Object* origin = ShotOrigin()) {
    const GunAtt& tuning = Tuning();
    Vec3 forward = origin->Forward();
    for (float angle : PelletAngles(tuning.oneShotBullets, tuning.angelOffset)) {
      Vec3 direction = glm::angleAxis(glm::radians(angle), origin->Up()) * forward;
      if (std::abs(angle) >= kJitterFreeAngle) {
        float jitter = tuning.angelRandom * 0.5f - Random().Value() * tuning.angelRandom;
        direction = glm::angleAxis(glm::radians(jitter), origin->Right()) * direction;
      }
      Vec3 start =
          origin->Position() - tuning.shotgunShootOffset * forward + tuning.shotgunShootOffset * direction;
      Ray ray{start, direction};
      hitSomething |=
          HitEnemiesInLine(*this, Physics::RaycastAll(ray, kPelletLength, ShotFilter()), critical, ray, true);
    }
  }
  CountShot(hitSomething);
  PlayShootAudio();
  ReduceBulletNum();
}

void Sniper::Init(GameScene* scene, Player* owner) {
  Weapon::Init(scene, owner);
  FindMuzzle("gun_fire");
}

void Sniper::Fire(float /*deltaTime*/) {
  if (sbulletCount == 0) return;
  bool critical = Critical();
  if (critical) SendUI(int(UIDisplayEvnt::CRITICAL), {});
  KickCamera();
  PlayGunFireParticle();
  bool hitSomething = false;
  if (Object* origin = ShotOrigin()) {
    Ray ray{origin->Position(), origin->Forward()};
    auto hits = Physics::SphereCastAll(ray, Tuning().shootRadius, kShotLength, ShotFilter());
    hitSomething = HitEnemiesInLine(*this, hits, critical, ray, false);
  }
  CountShot(hitSomething);
  PlayShootAudio();
  Weapon::ReduceBulletNum();
}

void GrenadeRifle::Init(GameScene* scene, Player* owner) {
  Weapon::Init(scene, owner);
  FindMuzzle("Fire_Point");
}

void GrenadeRifle::Fire(float /*deltaTime*/) {
  if (sbulletCount == 0) return;
  KickCamera();
  PlayGunFireParticle();
  PlayShootAudio();
  ReduceBulletNum();
}

}  // namespace Kestrune
