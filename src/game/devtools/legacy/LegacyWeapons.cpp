/*
 * Aims and fires the older machine gun, laser, rocket launcher and saw, and makes weapon objects
 * from their type. The shooting guns share one path: `AimingRay` picks a ray for the current
 * camera view, `Aim` casts it and leaves the result in `aimTarget`, and the gun's own `Fire` turns
 * that into tracers, damage or a rocket. `Init` has to run before `Fire`, since it finds the
 * muzzle flash and makes the pools that `DoLogic` later empties. `Fire` stamps `lastShootTime`,
 * which `CouldMakeNextShoot` compares with the gun's interval.
 */
#include "game/devtools/legacy/LegacyWeapons.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "game/battle/GameScene.h"
#include "game/battle/scenery/Scenery.h"
#include "game/devtools/legacy/ProjectileScript.h"
#include "game/enemies/Enemy.h"
#include "game/foundation/ResourceConfigScript.h"
#include "game/player/TPSSimpleCameraScript.h"
#include "game/player/weapons/FireLineScript.h"
#include "game/player/weapons/WeaponFactory.h"
#include "game/player/weapons/WeaponKinds.h"

namespace Kestrune {
namespace {

// Used twice: as the length of the aiming cast, and as the distance of the fallback target when
// nothing is struck.
constexpr float kAimReach = 1000;
// How far ahead of the camera the reticle's point is taken.
constexpr float kReticleDepth = 50;
// Above the player's feet, where the overhead view's shots leave from.
constexpr float kOverheadShotHeight = 0.5f;
// Part of the machine gun's mask but not of the rocket's, so only the machine gun's ray can strike
// a box.
constexpr int kBoxLayer = 19;
constexpr float kBulletLife = 1;
constexpr float kFireLineLife = 0.5f;
constexpr float kSparkLife = 0.22f;
// Layers the older guns aimed at: enemies, scenery, walls and breakables.
constexpr LayerMask kMachineGunMask = LayerMask::Of(9, 11, 15, 19);
// Without the box layer, rockets and the laser take their aim from whatever stands behind a box.
constexpr LayerMask kRocketMask = LayerMask::Of(9, 11, 15);

// Accepts null and objects without a renderer, so callers can pass a lookup's result straight in.
// Only drawing is switched: the object stays active, and a hidden flash can still give
// `GunFirePoint` its position.
void ShowRenderer(Object* object, bool shown) {
  if (!object) return;
  if (auto* renderer = object->Get<MeshRenderer>()) renderer->SetEnabled(shown);
}

// From (0, 0, 0) to (0, 3, 4) the length is 5 and the result (0, 0.6, 0.8). Points closer than
// 1e-5 give zero instead of a division by almost nothing, so callers must test for zero before
// they build a rotation from the result.
Vec3 UnitOrZero(Vec3 from, Vec3 to) {
  const Vec3 gap = to - from;
  const float length = glm::length(gap);
  return length <= 1e-5f ? Vec3{0} : gap / length;
}

}  // namespace

// The caller owns the new weapon and still has to call `Init` on it. Types without a case, `NoGun`
// and `NurseSaliva` among them, give null.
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

Ray LegacyGun::AimingRay(bool fromAbove) const {
  // With no camera script the shoulder view is assumed. `camera` is then null as well, so the ray
  // runs along the shot origin's own forward.
  const CameraType view = gameCamera ? gameCamera->GetCameraType() : CameraType::TPSCamera;
  if (view == CameraType::TopWatchingCamera) {
    if (!fromAbove || !player || !player->GetTransform()) return {Vec3{0}, Vec3{0}};
    const Object& body = *player->GetTransform();
    return {body.Position() + kUp * kOverheadShotHeight, body.Forward()};
  }
  Object* origin = ShotOrigin();
  if (!origin) return {Vec3{0}, Vec3{0}};
  const Camera* camera = gameCamera ? gameCamera->MainCamera() : nullptr;
  if (!camera) return {origin->Position(), origin->Forward()};
  // The reticle is laid out from the top left of the interface, the camera counts pixels from the bottom.
  const Vec2 screen = Device().screenSize;
  // The reticle is stored in reference units and scaled to real pixels. On a screen twice the
  // reference size, (100, 50) becomes (200, 100), and the camera is then asked for a y of the
  // screen height less 100. `gameCamera` cannot be null here, because `camera` came from it.
  const Vec2 reticle = gameCamera->reticlePosition * screen / kReferenceSize;
  const Vec3 through = camera->ScreenToWorld({reticle.x, screen.y - reticle.y, kReticleDepth});
  const Vec3 from = camera->Owner().Position();
  return {from, UnitOrZero(from, through)};
}

std::optional<Physics::Hit> LegacyGun::Aim(bool fromAbove, LayerMask mask) {
  const Ray ray = AimingRay(fromAbove);
  std::optional<Physics::Hit> hit;
  // A zero direction means that this view allows no aim, so no cast is made and the shot counts as
  // a miss.
  if (ray.direction != Vec3{0}) hit = Physics::Raycast(ray, kAimReach, {mask});
  if (hit) {
    aimTarget = hit->point;
  } else if (Object* origin = ShotOrigin()) {
    // A miss aims along the shot origin's local forward, not along the ray. With no shot origin
    // either, `aimTarget` keeps its value from the last shot.
    aimTarget = origin->TransformPoint({0, 0, kAimReach});
  }
  return hit;
}

void LegacyGun::SoundShot() const {
  Object* model = GunObject();
  auto* sound = model ? model->Get<AudioSource>() : nullptr;
  // A clip that outlasts the firing interval plays on through the following shots and is not
  // restarted by them.
  if (sound && !sound->IsPlaying()) sound->Play();
}

Vec3 LegacyGun::GunFirePoint() const {
  if (Object* flash = gunfire.Get()) return flash->Position();
  return RightGunPoint();
}

// Unlike `GunFirePoint` this passes over the flash, so tracers, bullets and rockets start at the
// muzzle itself. With neither muzzle nor shot origin it gives the world's origin.
Vec3 LegacyGun::RightGunPoint() const {
  if (Object* muzzle = FirePoint()) return muzzle->Position();
  if (Object* origin = ShotOrigin()) return origin->Position();
  return Vec3{0};
}

// Multiplies damage, so a gun without a player gets the neutral 1.
float LegacyGun::PowerBuff() const { return player ? player->powerBuff : 1; }

// Without the effects resource nothing is made and `hasPools` stays false. `ExpirePools` and the
// machine gun's bullets check that flag before they touch a pool. The fire line count differs by
// gun: 20 for the machine gun, 4 for the saw.
void LegacyGun::MakePools(int firelines) {
  ResourceConfigScript* effects = ResourceConfigScript::Instance();
  if (!effects) return;
  bulletsObjectPool.Init("Bullets", effects->bullets(), 6, kBulletLife);
  firelineObjectPool.Init("Firelines", effects->fireline(), firelines, kFireLineLife);
  sparksObjectPool.Init("Sparks", effects->hitparticles(), 3, kSparkLife);
  hasPools = hasSparks = true;
}

// Called from `DoLogic` of the machine gun and the saw, the two guns here that make pools. Without
// these calls nothing here would retire shown bullets, lines and sparks.
void LegacyGun::ExpirePools() {
  if (!hasPools) return;
  bulletsObjectPool.AutoDestruct();
  firelineObjectPool.AutoDestruct();
  sparksObjectPool.AutoDestruct();
}

// The configured rate wins over the gun's own `attackFrenquency`. Both are intervals, so a larger
// number fires more slowly. The test is strict: with 0.25 and a last shot at 10, the gun is not
// ready at 10.25 but is at 10.26. The laser beam's script also asks this before it burns an enemy.
bool LegacyGun::CouldMakeNextShoot() const {
  const float interval = WConf && WConf->attackRateConf ? WConf->attackRateConf->baseData : attackFrenquency;
  return Time::Now() - lastShootTime > interval;
}

void MachineGun::Init(GameScene* scene, Player* owner) {
  // The base goes first, so that the numbers set below are the ones that stand.
  Weapon::Init(scene, owner);
  maxCapacity = 9999;
  hitForce = 20;
  attackFrenquency = 0.25f;
  maxDeflection = 4;
  // If the model has no such part, `gunfire` stays unset and `GunFirePoint` falls back to the
  // muzzle.
  if (Object* model = GunObject()) gunfire = model->FindDescendant("gun_fire");
  MakePools(kFireLines);
}

void MachineGun::Fire(float /*deltaTime*/) {
  ShowRenderer(gunfire.Get(), true);
  // `Aim` works out the same ray for itself; this copy supplies the direction for the push and the
  // sparks.
  const Ray ray = AimingRay(true);
  const std::optional<Physics::Hit> hit = Aim(true, kMachineGunMask);
  // A miss ends here, before the sound, the round count and the shot time are touched. The flash
  // is already showing and `aimTarget` already set.
  if (!hit) return;
  Object* body = player ? player->GetTransform() : nullptr;
  // Depth along the player's own forward axis, not plain distance: a target beside the player
  // gives about 0 and one behind gives less. Without a body it is 0, which also suppresses lines
  // and sparks.
  const float ahead = body ? body->InverseTransformPoint(hit->point).z : 0;
  const bool far = ahead > kNearestLines;
  Vec3 dir{0};
  if (far) {
    // Five lines fanned about the flash, alternately across and up: right, low, centre, high, left.
    const Object* flash = gunfire.Get();
    const Vec3 from = GunFirePoint();
    dir = UnitOrZero(from, aimTarget);
    for (int i = -2; i <= 2; ++i) {
      // With a spread of 1.5, i runs from -2 to 2 and gives the offsets (3, 0), (0, -1.5), (0, 0),
      // (0, 1.5) and (-3, 0) across and up.
      const float step = static_cast<float>(i) * kLineSpread;
      const Vec3 local = i % 2 == 0 ? Vec3{-step, 0, 0} : Vec3{0, step, 0};
      const Vec3 start = flash ? flash->TransformPoint(local) : from + local;
      // The half turn about the right axis leaves the line facing back against the shot. A zero
      // `dir` has no rotation, so the identity is used.
      const Quat facing = (dir == Vec3{0} ? Quat{1, 0, 0, 0} : LookRotation(dir)) * AngleAxis(180, kRight);
      // The outer lines start farther along the shot: 4, 3, 2, 3 and 4 units ahead for i from -2
      // to 2.
      Object* line = firelineObjectPool.ShowObject(start + dir * static_cast<float>(std::abs(i) + 2), facing);
      if (!line) {
        Log::Info("fire line obj null");
        continue;
      }
      // The five tracers share one pair of end points, from muzzle to hit; they differ only in
      // where their objects stand.
      if (auto* tracer = line->Get<FireLineScript>()) {
        tracer->beginPos = RightGunPoint();
        tracer->endPos = hit->point;
      }
    }
  }
  // `dir` is still zero when the target was too near for lines, and the bullet then gets the
  // identity rotation.
  if (hasPools)
    bulletsObjectPool.CreateObject(RightGunPoint(), dir == Vec3{0} ? Quat{1, 0, 0, 0} : LookRotation(dir));

  Collider* collider = hit->collider.Get();
  Object* struck = collider ? &collider->Owner() : nullptr;
  // The name, not the layer, decides that an enemy was struck. Whatever else the ray meets is
  // handled as scenery below.
  if (struck && struck->Name().starts_with("E_")) {
    // A hit zone is named after its enemy and then its bone: "E_5|Head".
    Enemy* enemy =
        gameScene ? gameScene->GetEnemyByID(struck->Name().substr(0, struck->Name().find('|'))) : nullptr;
    // A dead enemy takes no spark and no damage, yet the round is still spent.
    if (enemy && !enemy->IsDead()) {
      if (far) ShowSpark(hit->point, -ray.direction);
      DamageProperty dp;
      dp.damage = damage * PowerBuff();
      dp.hitDir = ray.direction * hitForce;
      const int drawn = Random().Range(0, 100);
      const Vec3 gap = body ? enemy->Position() - body->Position() : Vec3{0};
      // Within `range` a shot always lands; beyond it the draw decides. With an accuracy of 60 a
      // draw of 59 hits and 60 misses, and an accuracy of 0 never hits at that distance. Squares
      // are compared to spare a root.
      if (glm::dot(gap, gap) < range * range || accuracy > static_cast<float>(drawn))
        enemy->OnHit(dp, WeaponType::MachineGun, Bone::None);
    }
  } else if (struck) {
    if (far) ShowSpark(hit->point, -ray.direction);
    // Boxes take the buffed damage at any distance, with no accuracy draw.
    if (struck->Layer() == kBoxLayer)
      if (auto* box = struck->Get<WoodBoxScript>()) box->OnHit(damage * PowerBuff());
  }
  SoundShot();
  // The clamp keeps an empty gun at 0 instead of letting the count go negative.
  sbulletCount = std::clamp(sbulletCount - 1, 0, maxCapacity);
  lastShootTime = Time::Now();
}

// A random walk: each call shifts each axis by up to 0.5 and holds it within `maxDeflection`, so
// 3.8 plus 0.4 stops at 4. The step ignores the frame time, so calling this more often makes the
// aim wander faster. `StopFire` brings it back to zero.
void MachineGun::FireUpdate(float /*deltaTime*/) {
  for (int axis = 0; axis < 3; ++axis)
    deflection[axis] =
        std::clamp(deflection[axis] + Random().Range(-0.5f, 0.5f), -maxDeflection, maxDeflection);
}

void MachineGun::StopFire() {
  deflection = Vec3{0};
  ShowRenderer(gunfire.Get(), false);
}

void MachineGun::DoLogic(float /*deltaTime*/) { ExpirePools(); }

void LaserGun::Init(GameScene* scene, Player* owner) {
  Weapon::Init(scene, owner);
  maxCapacity = 9999;
  if (Object* model = GunObject()) gunfire = model->FindDescendant("gun_fire");
}

void LaserGun::Fire(float /*deltaTime*/) {
  ShowRenderer(gunfire.Get(), true);
  // Called for `aimTarget` alone; the hit is dropped, because damage comes from `ProjectileScript`
  // on the beam. Passing false means that the overhead view makes no cast and the target is the
  // far point ahead of the shot origin.
  Aim(false, kRocketMask);
  lastShootTime = Time::Now();
}

void LaserGun::StopFire() {
  if (Object* beam = laserObj.Get()) beam->Destroy();
  // Forgetting the beam lets `StopFire` run again with nothing to destroy.
  laserObj = {};
  ShowRenderer(gunfire.Get(), false);
}

void LaserGun::PlayShootAudio() { Weapon::PlayShootAudio(); }

void RocketLauncher::Init(GameScene* scene, Player* owner) {
  Weapon::Init(scene, owner);
  hitForce = 30;
}

void RocketLauncher::Fire(float /*deltaTime*/) {
  Aim(true, kRocketMask);
  const Vec3 start = RightGunPoint();
  // Taken from the muzzle to the aimed point, not along the camera's ray, so that the rocket meets
  // the reticle's target although it starts to one side.
  const Vec3 dir = UnitOrZero(start, aimTarget);
  if (Object* shape = projectile.Get()) {
    Object& rocket = Instantiate(*shape, start, dir == Vec3{0} ? Quat{1, 0, 0, 0} : LookRotation(dir));
    // The script learns about its launch only through these fields. Without `gunType` it would
    // stay `NoGun` and do nothing on contact.
    if (auto* script = rocket.Get<ProjectileScript>()) {
      script->dir = dir;
      script->flySpeed = rocketFlySpeed;
      script->life = 8;
      script->hitForce = hitForce;
      // The gun's `range` serves as the radius of the blast.
      script->explodeRadius = range;
      script->gunType = WeaponType::RocketLauncher;
      // Passed without the power buff, because `Explode` multiplies by it; applying it here too
      // would count it twice.
      script->damage = damage;
      script->gameScene = gameScene;
    }
    lastRocket = &rocket;
  }
  // The shot is timed and counted even when there is no template to launch.
  lastShootTime = Time::Now();
  sbulletCount = std::clamp(sbulletCount - 1, 0, maxCapacity);
}

void Saw::Init(GameScene* scene, Player* owner) {
  Weapon::Init(scene, owner);
  hitForce = 20;
  // Searched for by name through `FindObject`, while the flash below is looked up only under the
  // gun's model.
  fireTrail = FindObject("muzzleFlash");
  if (Object* model = GunObject()) gunfire = model->FindDescendant("gun_fire_new");
  MakePools(kFireLines);
}

void Saw::Fire(float /*deltaTime*/) {
  // It walks the level's enemies, as the older saw did, and leaves them unharmed.
  if (gameScene)
    for ([[maybe_unused]] const auto& [name, enemy] : gameScene->GetEnemies()) {
    }
  // No round is taken, in keeping with `HaveBullets`, which answers true at all times.
  SoundShot();
  lastShootTime = Time::Now();
}

void Saw::StopFire() { ShowRenderer(gunfire.Get(), false); }

// A model that lacks one of the blades is fine, as `ShowRenderer` passes over null.
void Saw::GunOn() {
  if (Object* model = GunObject())
    for (const char* blade : {"Saw01", "Saw02"}) ShowRenderer(model->FindDescendant(blade), true);
}

void Saw::GunOff() {
  if (Object* model = GunObject())
    for (const char* blade : {"Saw01", "Saw02"}) ShowRenderer(model->FindDescendant(blade), false);
  // Putting the saw away in mid-cut must also hide its flash.
  StopFire();
}

}  // namespace Kestrune
