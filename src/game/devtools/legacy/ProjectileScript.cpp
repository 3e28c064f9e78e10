#include "game/devtools/legacy/ProjectileScript.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/battle/GameScene.h"
#include "game/enemies/Enemy.h"

REGISTER_COMPONENT(ProjectileScript);

using namespace Kestrune;

namespace {
// Lifts the push of a blast a little off the ground.
constexpr Vec3 kBlastLift{0, 0.18f, 0};
constexpr float kStallCheck = 0.3f;
constexpr float kStallDistanceSquared = 2;
}  // namespace

void ProjectileScript::Reflect(Schema<ProjectileScript>& schema) {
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
  proTransform = &Owner();
  lastPos = Owner().Position();
  lastCheckPosTime = Time::Now();
}

void ProjectileScript::OnFrame() {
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
        targetTransform = {};
      }
    }
    self.LookAt(targetPos);
    initAngel = std::max(0.f, initAngel - deltaTime * 80);
    self.SetRotation(glm::angleAxis(glm::radians(initAngel), -self.Right()) * self.Rotation());
    dir = self.Forward();
    if (Time::Now() - lastCheckPosTime >= kStallCheck) {
      lastCheckPosTime = Time::Now();
      const Vec3 moved = self.Position() - lastPos;
      if (glm::dot(moved, moved) < kStallDistanceSquared) {
        Owner().Destroy();
        return;
      }
      lastPos = self.Position();
    }
  }
  if (gunType != WeaponType::GrenadeRifle && gunType != WeaponType::NurseSaliva) {
    self.SetPosition(self.Position() + dir * flySpeed * deltaTime);
    if (gunType == WeaponType::RocketLauncher) self.Rotate({0, 0, 900 * deltaTime});
  } else {
    speed += Vec3{0, Physics::Gravity().y, 0} * deltaTime;
    self.SetPosition(self.Position() + speed * deltaTime);
    self.LookAt(self.Position() + speed * 10.f);
  }
  if (Time::Now() - createdTime > life) Owner().Destroy();
  deltaTime = 0;
}

void ProjectileScript::OnTriggerEnter(Collider& /*other*/) {
  if (gunType == WeaponType::RocketLauncher || gunType == WeaponType::Sniper ||
      gunType == WeaponType::GrenadeRifle)
    Explode();
}

void ProjectileScript::Explode() {
  const Vec3 at = Owner().Position();
  if (Object* blast = explodeObject.Get()) Instantiate(*blast, at, Quat{1, 0, 0, 0});
  Owner().Destroy();
  if (!gameScene) return;
  for (const auto& [name, enemy] : gameScene->GetEnemies()) {
    if (enemy->IsDead()) continue;
    const Vec3 gap = enemy->Position() - at;
    const float distanceSquared = glm::dot(gap, gap);
    const float reachSquared = explodeRadius * explodeRadius;
    if (distanceSquared >= reachSquared) continue;
    DamageProperty dp;
    dp.damage = 4 * distanceSquared < reachSquared ? damage : damage / 2;
    dp.hitDir = (dir + kBlastLift) * hitForce;
    enemy->OnHit(dp, gunType, Bone::None);
  }
}
