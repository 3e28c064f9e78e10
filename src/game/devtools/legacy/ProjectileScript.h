#pragma once

#include <map>
#include <set>
#include <string>

#include "game/Prelude.h"
#include "game/player/WeaponType.h"

namespace Kestrune {
class Enemy;
class GameScene;
}  // namespace Kestrune

// A rocket, grenade or homing shot of the older guns. It steps at most about 33 times a second and dies at
// the end of its life, on a blast, or when a homing shot stalls.
class ProjectileScript : public Component {
 public:
  static void Reflect(Schema<ProjectileScript>& schema);
  static constexpr float kStep = 0.03f;

  Ref<Object> explodeObject;
  Ref<Object> laserHitObject;
  Ref<Object> targetTransform;
  Ref<Object> proTransform;
  Kestrune::WeaponType gunType = Kestrune::WeaponType::NoGun;
  Vec3 dir{0};
  float hitForce = 0;
  float explodeRadius = 0;
  float flySpeed = 0;
  Vec3 speed{0};
  float life = 2;
  float damage = 0;
  float createdTime = 0;
  float deltaTime = 0;
  Vec3 targetPos{0};
  Vec3 lastPos{0};
  float initAngel = 40;
  float lastCheckPosTime = 0;
  Kestrune::GameScene* gameScene = nullptr;
  // An enemy is many hit zones: the beam burns each enemy once as it meets it, and at most once a step
  // while it rests on it.
  std::set<std::string> metEnemies;
  std::map<std::string, float> lastBurnTime;

  Kestrune::WeaponType GunType() const { return gunType; }
  void SetGunType(Kestrune::WeaponType type) { gunType = type; }

 private:
  void OnCreate() override;
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void Explode();
  // The live enemy that a collider of the enemies' layer belongs to, or none.
  Kestrune::Enemy* LiveEnemyOf(const Collider& collider) const;
  void Strike(Kestrune::Enemy& enemy, Kestrune::WeaponType type) const;
};
