#pragma once

#include "game/Prelude.h"
#include "game/enemies/EnemyKinds.h"
#include "game/player/WeaponType.h"

namespace Kestrune {

class EnemyTarget;

// One enemy body. Declared with the least the level calls; the enemies' issue fills in states, hits, death,
// drops and ragdolls. Its registry name ("E_" and its number) is its object's name.
class Enemy : public Component {
 public:
  static void Reflect(Schema<Enemy>& schema) {
    schema.Field("eType", &Enemy::eType).Field("MaxHp", &Enemy::MaxHp).Field("keyEnemy", &Enemy::keyEnemy);
  }

  EnemyType eType = EnemyType::E_TSHIRT;
  float MaxHp = 100;
  float hp = 100;
  bool keyEnemy = false;
  EnemyTarget* target = nullptr;

  const std::string& Name() const { return Owner().Name(); }
  virtual void DoLogic(float /*deltaTime*/) {}
  virtual void Pause() { paused = true; }
  virtual void Resume() { paused = false; }
  virtual void Freeze() { paused = true; }
  virtual void DoChangeSnipePatrolAction() { paused = false; }
  virtual void SetVisible(bool visible) { Owner().SetActive(visible); }
  virtual void DoChange2BulletTime(bool /*on*/) {}
  virtual void DoCheckTarget() {}
  virtual void SetTargetOnSensor(EnemyTarget* /*sensor*/) {}
  virtual void ReleaseSensorTarget(EnemyTarget* /*sensor*/) {}
  virtual void OnHit(const DamageProperty& damage, WeaponType /*type*/, Vec3 /*position*/, Bone /*bone*/) {
    hp -= damage.damage;
  }
  // Leaves the registry and the scene at once.
  virtual void RemoveImmediatelyWithCallBack();
  bool IsPaused() const { return paused; }

 private:
  bool paused = false;
};

}  // namespace Kestrune
