/*
 * Flies the older guns' shots and deals their damage on contact. The launching code fills in the
 * fields after creation, and `gunType` then selects both the kind of flight in `OnFrame` and the
 * response in the trigger callbacks. Frame time gathers in `deltaTime` until a step is due, and
 * the whole sum is then used for movement. Blasts go through `Explode` and beam hits through
 * `Strike`; both need `gameScene`, without which no enemy is harmed.
 */
#include "game/devtools/legacy/ProjectileScript.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/battle/GameScene.h"
#include "game/battle/scenery/Scenery.h"
#include "game/devtools/legacy/LegacyWeapons.h"
#include "game/enemies/Enemy.h"
#include "game/player/Player.h"

REGISTER_COMPONENT(ProjectileScript);

using namespace Kestrune;

namespace {
// Lifts the push of a blast a little off the ground.
constexpr Vec3 kBlastLift{0, 0.18f, 0};
// With the limit below, a homing shot must cover about 1.41 units, the root of 2, between checks
// 0.3 apart. That is a speed of roughly 4.7, and a slower shot is removed as stalled.
constexpr float kStallCheck = 0.3f;
constexpr float kStallDistanceSquared = 2;
constexpr int kEnemyLayer = 9;
constexpr int kBoxLayer = 19;
// What spit looks down at once it lands on something other than an enemy: the walls and floors.
constexpr LayerMask kFloorMask = LayerMask::Of(15);
constexpr float kFloorProbe = 100;
}  // namespace

void ProjectileScript::Reflect(Schema<ProjectileScript>& schema) {
  // `dir`, `hitForce`, `speed`, `targetTransform` and `gameScene` are not registered here, so code
  // has to set those that a shot needs.
  schema.Field("explodeObject", &ProjectileScript::explodeObject)
      .Field("laserHitObject", &ProjectileScript::laserHitObject)
      .Field("gunType", &ProjectileScript::gunType)
      .Field("life", &ProjectileScript::life)
      .Field("flySpeed", &ProjectileScript::flySpeed)
      .Field("explodeRadius", &ProjectileScript::explodeRadius)
      .Field("damage", &ProjectileScript::damage);
}

// Its life counts from its launch, and it moves itself.
void ProjectileScript::OnCreate() {
  createdTime = Time::Now();
  // `OnFrame` uses this reference without a null check, so it has to be set before the first step.
  proTransform = &Owner();
  lastPos = Owner().Position();
  lastCheckPosTime = Time::Now();
}

void ProjectileScript::OnFrame() {
  // At 0.016 a frame, the first frame only adds up and the second steps with 0.032. A frame longer
  // than `kStep` steps at once with its full length.
  deltaTime += Time::Delta();
  if (deltaTime < kStep) return;
  Object& self = *proTransform.Get();
  if (gunType == WeaponType::Sniper) {
    if (Object* target = targetTransform.Get()) {
      if (target->IsActive()) {
        const Vec3 gap = target->Position() - self.Position();
        dir = glm::length(gap) <= 1e-5f ? Vec3{0} : glm::normalize(gap);
        targetPos = target->Position();
      } else {
        // Once its target is inactive the shot forgets it and flies on to the last known
        // `targetPos`.
        targetTransform = {};
      }
    }
    self.LookAt(targetPos);
    // The tilt starts at 40 degrees and shrinks by 80 a second, so a step of 0.03 leaves 37.6 and
    // after half a second the shot points straight at its target. This bends the start of its
    // path.
    initAngel = std::max(0.f, initAngel - deltaTime * 80);
    // Relies on the `LookAt` above having reset the rotation; otherwise each step would add its
    // tilt to the last one's.
    self.SetRotation(glm::angleAxis(glm::radians(initAngel), -self.Right()) * self.Rotation());
    // The tilted heading replaces the direct one, and both the movement below and the blast's push
    // use it.
    dir = self.Forward();
    if (Time::Now() - lastCheckPosTime >= kStallCheck) {
      lastCheckPosTime = Time::Now();
      const Vec3 moved = self.Position() - lastPos;
      if (glm::dot(moved, moved) < kStallDistanceSquared) {
        Owner().Destroy();
        return;
      }
      // Moved on only at a check, so that the distance covers the whole interval and not a single
      // step.
      lastPos = self.Position();
    }
  }
  if (gunType != WeaponType::GrenadeRifle && gunType != WeaponType::NurseSaliva) {
    self.SetPosition(self.Position() + dir * flySpeed * deltaTime);
    // The roll is for looks and does not alter `dir`: 900 a second comes to 27 in a step of 0.03.
    if (gunType == WeaponType::RocketLauncher) self.Rotate({0, 0, 900 * deltaTime});
  } else {
    // Grenades and spit fly by the vector `speed` and ignore `dir` and `flySpeed`. Its starting
    // value has to come from the launch, since from zero they would simply drop.
    speed += Vec3{0, Physics::Gravity().y, 0} * deltaTime;
    self.SetPosition(self.Position() + speed * deltaTime);
    // Looks at a point ahead on the path, so the nose follows the arc downwards.
    self.LookAt(self.Position() + speed * 10.f);
  }
  if (Time::Now() - createdTime > life) Owner().Destroy();
  deltaTime = 0;
}

void ProjectileScript::OnTriggerEnter(Collider& other) {
  switch (gunType) {
    // These go off on whatever collider they enter, whichever layer it is on.
    case WeaponType::RocketLauncher:
    case WeaponType::Sniper:
    case WeaponType::GrenadeRifle: Explode(); break;
    case WeaponType::LaserGun:
      if (Enemy* enemy = LiveEnemyOf(other)) {
        // The insertion reports false for a second hit zone of an enemy already met, which stops
        // one beam from striking it once per zone.
        if (metEnemies.insert(enemy->Name()).second) Strike(*enemy, WeaponType::LaserGun);
      } else if (other.Owner().Layer() == kBoxLayer) {
        if (auto* box = other.Owner().Get<WoodBoxScript>()) box->OnHit(damage);
      }
      break;
    case WeaponType::NurseSaliva:
      // Spit that lands short of an enemy looks for the floor below it, and leaves it at that.
      if (other.Owner().Layer() != kEnemyLayer)
        Physics::Raycast({Owner().Position() + kUp, -kUp}, kFloorProbe, {kFloorMask});
      break;
    default: break;
  }
}

// The beam burns an enemy that it rests on at the gun's own rate of fire.
void ProjectileScript::OnTriggerStay(Collider& other) {
  if (gunType != WeaponType::LaserGun || !gameScene) return;
  Player* player = gameScene->GetPlayer();
  // The beam burns only while the player still holds the laser; after a change of weapon the cast
  // gives null.
  auto* laser = player ? dynamic_cast<LaserGun*>(player->GetWeapon()) : nullptr;
  if (!laser || !laser->CouldMakeNextShoot()) return;
  Enemy* enemy = LiveEnemyOf(other);
  if (!enemy) return;
  // The first burn puts its own time in the map, so `first` is what lets it past the next test.
  // After that, another zone of the same enemy at the same `Time::Now()` finds an equal stamp and
  // is turned away.
  const auto [last, first] = lastBurnTime.try_emplace(enemy->Name(), Time::Now());
  if (!first && last->second == Time::Now()) return;
  last->second = Time::Now();
  if (Object* burn = laserHitObject.Get()) Instantiate(*burn, enemy->Position(), Quat{1, 0, 0, 0});
  Strike(*enemy, WeaponType::LaserGun);
}

// Null covers the wrong layer, a missing scene, an unknown name and a dead enemy alike. A name
// without a bar is looked up whole.
Enemy* ProjectileScript::LiveEnemyOf(const Collider& collider) const {
  const Object& struck = collider.Owner();
  if (struck.Layer() != kEnemyLayer || !gameScene) return nullptr;
  // A hit zone is named after its enemy and then its bone: "E_5|Head".
  Enemy* enemy = gameScene->GetEnemyByID(struck.Name().substr(0, struck.Name().find('|')));
  return enemy && !enemy->IsDead() ? enemy : nullptr;
}

void ProjectileScript::Strike(Enemy& enemy, WeaponType type) const {
  DamageProperty dp;
  dp.damage = damage;
  // Flying along (0, 0, 1) with a force of 20, the push is (0, 3.6, 20).
  dp.hitDir = (dir + kBlastLift) * hitForce;
  enemy.OnHit(dp, type, Bone::None);
}

void ProjectileScript::Explode() {
  // Copied before the owner is destroyed, as every distance below is measured from it.
  const Vec3 at = Owner().Position();
  if (Object* blast = explodeObject.Get()) Instantiate(*blast, at, Quat{1, 0, 0, 0});
  Owner().Destroy();
  if (!gameScene) return;
  const Player* player = gameScene->GetPlayer();
  // The buff is read when the shot lands, not when it is launched.
  const float full = damage * (player ? player->powerBuff : 1);
  for (const auto& [name, enemy] : gameScene->GetEnemies()) {
    if (enemy->IsDead()) continue;
    const Vec3 gap = enemy->Position() - at;
    const float distanceSquared = glm::dot(gap, gap);
    const float reachSquared = explodeRadius * explodeRadius;
    if (distanceSquared >= reachSquared) continue;
    DamageProperty dp;
    // Comparing four times the square tests for half the radius without a root. With a radius of
    // 6, an enemy at 2 takes full damage (16 < 36), one at 4 takes half (64 is not below 36), and
    // one at exactly 6 was skipped above.
    dp.damage = 4 * distanceSquared < reachSquared ? full : full / 2;
    dp.hitDir = (dir + kBlastLift) * hitForce;
    enemy->OnHit(dp, gunType, Bone::None);
  }
}
