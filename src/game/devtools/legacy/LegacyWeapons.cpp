#include "game/devtools/legacy/LegacyWeapons.h"

#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "game/battle/GameScene.h"
#include "game/devtools/legacy/ProjectileScript.h"
#include "game/enemies/Enemy.h"
#include "game/player/weapons/WeaponFactory.h"
#include "game/player/weapons/WeaponKinds.h"

namespace Kestrune {
namespace {

constexpr float kAimReach = 1000;
// Layers the older guns aimed at: enemies, scenery, walls and breakables.
constexpr LayerMask kMachineGunMask = LayerMask::Of(9, 11, 15, 19);
constexpr LayerMask kRocketMask = LayerMask::Of(9, 11, 15);

void ShowRenderer(Object* object, bool shown) {
  if (!object) return;
  if (auto* renderer = object->Get<MeshRenderer>()) renderer->SetEnabled(shown);
}

Vec3 UnitOrZero(Vec3 from, Vec3 to) {
  const Vec3 gap = to - from;
  const float length = glm::length(gap);
  return length <= 1e-5f ? Vec3{0} : gap / length;
}

}  // namespace

std::unique_ptr<Weapon> WeaponFactory::CreateWeapon(WeaponType type) const {
  switch (type) {
    case WeaponType::AssaultRifle: return std::make_unique<AssaultRifle>();
    case WeaponType::ShotGun: return std::make_unique<ShotGun>();
    case WeaponType::RocketLauncher: return std::make_unique<RocketLauncher>();
    case WeaponType::MachineGun: return std::make_unique<MachineGun>();
    case WeaponType::LaserGun: return std::make_unique<LaserGun>();
    case WeaponType::Sniper: return std::make_unique<Sniper>();
    case WeaponType::Saw: return std::make_unique<Saw>();
    case WeaponType::GrenadeRifle: return std::make_unique<GrenadeRifle>();
    case WeaponType::HandGun: return std::make_unique<HandGun>();
    default: return nullptr;
  }
}

bool LegacyGun::CouldMakeNextShoot() const {
  const float interval = WConf && WConf->attackRateConf ? WConf->attackRateConf->baseData : attackFrenquency;
  return Time::Now() - lastShootTime > interval;
}

void MachineGun::Init(GameScene* scene, Player* owner) {
  Weapon::Init(scene, owner);
  maxCapacity = 9999;
  hitForce = 20;
  attackFrenquency = 0.25f;
  maxDeflection = 4;
  if (Object* model = GunObject()) gunfire = model->FindDescendant("gun_fire");
}

void MachineGun::Fire(float /*deltaTime*/) {
  ShowRenderer(gunfire.Get(), true);
  Object* origin = ShotOrigin();
  if (!origin) return;
  const Ray ray{origin->Position(), origin->Forward()};
  const std::optional<Physics::Hit> hit = Physics::Raycast(ray, kAimReach, {kMachineGunMask});
  if (!hit) {
    aimTarget = origin->TransformPoint({0, 0, kAimReach});
    return;
  }
  aimTarget = hit->point;
  Collider* collider = hit->collider.Get();
  Object* struck = collider ? &collider->Owner() : nullptr;
  if (struck && struck->Name().starts_with("E_") && gameScene) {
    // A hit zone is named after its enemy and then its bone: "E_5|Head".
    Enemy* enemy = gameScene->GetEnemyByID(struck->Name().substr(0, struck->Name().find('|')));
    if (enemy && !enemy->IsDead()) {
      DamageProperty dp;
      dp.damage = damage;
      dp.hitDir = ray.direction * hitForce;
      const int drawn = Random().Range(0, 100);
      Object* body = player ? player->GetTransform() : nullptr;
      const Vec3 gap = body ? enemy->Position() - body->Position() : Vec3{0};
      if (glm::dot(gap, gap) < range * range || accuracy > static_cast<float>(drawn))
        enemy->OnHit(dp, WeaponType::MachineGun, Bone::None);
    }
  }
  sbulletCount = std::clamp(sbulletCount - 1, 0, maxCapacity);
  lastShootTime = Time::Now();
}

void MachineGun::FireUpdate(float /*deltaTime*/) {
  for (int axis = 0; axis < 3; ++axis)
    deflection[axis] =
        std::clamp(deflection[axis] + Random().Range(-0.5f, 0.5f), -maxDeflection, maxDeflection);
}

void MachineGun::StopFire() {
  deflection = Vec3{0};
  ShowRenderer(gunfire.Get(), false);
}

void MachineGun::DoLogic(float /*deltaTime*/) {}

void LaserGun::Init(GameScene* scene, Player* owner) {
  Weapon::Init(scene, owner);
  maxCapacity = 9999;
  if (Object* model = GunObject()) gunfire = model->FindDescendant("gun_fire");
}

void LaserGun::Fire(float /*deltaTime*/) {
  ShowRenderer(gunfire.Get(), true);
  if (Object* origin = ShotOrigin()) {
    const Ray ray{origin->Position(), origin->Forward()};
    const auto hit = Physics::Raycast(ray, kAimReach, {kRocketMask});
    aimTarget = hit ? hit->point : origin->TransformPoint({0, 0, kAimReach});
  }
  lastShootTime = Time::Now();
}

void LaserGun::StopFire() {
  if (Object* beam = laserObj.Get()) beam->Destroy();
  laserObj = {};
  ShowRenderer(gunfire.Get(), false);
}

void LaserGun::PlayShootAudio() { Weapon::PlayShootAudio(); }

void RocketLauncher::Init(GameScene* scene, Player* owner) {
  Weapon::Init(scene, owner);
  hitForce = 30;
}

void RocketLauncher::Fire(float /*deltaTime*/) {
  Object* origin = ShotOrigin();
  if (!origin) return;
  const Ray ray{origin->Position(), origin->Forward()};
  const auto hit = Physics::Raycast(ray, kAimReach, {kRocketMask});
  aimTarget = hit ? hit->point : origin->TransformPoint({0, 0, kAimReach});
  const Vec3 start = FirePoint() ? FirePoint()->Position() : origin->Position();
  const Vec3 dir = UnitOrZero(start, aimTarget);
  if (Object* shape = projectile.Get()) {
    Object& rocket = Instantiate(*shape, start, dir == Vec3{0} ? Quat{1, 0, 0, 0} : LookRotation(dir));
    if (auto* script = rocket.Get<ProjectileScript>()) {
      script->dir = dir;
      script->flySpeed = rocketFlySpeed;
      script->life = 8;
      script->hitForce = hitForce;
      script->explodeRadius = range;
      script->gunType = WeaponType::RocketLauncher;
      script->damage = damage;
      script->gameScene = gameScene;
    }
    lastRocket = &rocket;
  }
  lastShootTime = Time::Now();
  sbulletCount = std::clamp(sbulletCount - 1, 0, maxCapacity);
}

void Saw::Init(GameScene* scene, Player* owner) {
  Weapon::Init(scene, owner);
  hitForce = 20;
  fireTrail = FindObject("muzzleFlash");
  if (Object* model = GunObject()) gunfire = model->FindDescendant("gun_fire_new");
}

void Saw::Fire(float /*deltaTime*/) {
  // It walks the level's enemies, as the older saw did, and leaves them unharmed.
  if (gameScene)
    for ([[maybe_unused]] const auto& [name, enemy] : gameScene->GetEnemies()) {
    }
  lastShootTime = Time::Now();
}

void Saw::StopFire() { ShowRenderer(gunfire.Get(), false); }

void Saw::GunOn() {
  if (Object* model = GunObject())
    for (const char* blade : {"Saw01", "Saw02"}) ShowRenderer(model->FindDescendant(blade), true);
}

void Saw::GunOff() {
  if (Object* model = GunObject())
    for (const char* blade : {"Saw01", "Saw02"}) ShowRenderer(model->FindDescendant(blade), false);
  StopFire();
}

}  // namespace Kestrune
