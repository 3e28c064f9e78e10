#pragma once

#include <memory>
#include <string>

#include "game/enemies/Enemy.h"

namespace Kestrune {

// ---- Tuning of the elite bodies, on top of a plain enemy's.

class SpitterAttr : public EnemyAttr {
 public:
  static void Reflect(Schema<SpitterAttr>& schema);
  Ref<Object> spitPoint;
  float detectionHeight = 0;
};

class ButcherAttr : public EnemyAttr {
 public:
  static void Reflect(Schema<ButcherAttr>& schema);
  // The charge starts only with the target strictly between these distances.
  float rushDisMin = 5;
  float rushDisMax = 10;
  float skillCD = 6;
  // The share of its hit points it must lose before it reacts to hits.
  float change2Hurt = 0.1f;
};

class BoomerAttr : public EnemyAttr {
 public:
  static void Reflect(Schema<BoomerAttr>& schema);
  float explosionRadius = 3;
  float dizzinessThreshold = 0.1f;
  // The swollen belly and chest, hidden once they have burst.
  Ref<Object> upperBodyMesh;
};

// The spitter's glob: it flies on from where it was spat, hurts the player and other enemies it passes
// through, and is gone after `lifeTime`.
class SpitterBullet : public Component {
 public:
  static void Reflect(Schema<SpitterBullet>& schema);

  float damage = 0;
  std::string selfName;
  float speed = 9;
  float gravity = 2;
  float lifeTime = 2.5f;

  void Init(float _damage, const std::string& enemyname);

 private:
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;
  Vec3 velocity_{0};
  float age_ = 0;
};

// ---- The elite kinds.

// Kind 9: keeps its distance and spits bile along a clear, straight line.
class Spitter : public Enemy {
 public:
  void Init(Object& gObject, EnemyState* _state, int startAniID, bool armored, bool armed,
            bool redEye) override;
  bool CouldEnterAttackState() override;
  void OnHit(const DamageProperty& dp, WeaponType weaponType, Vec3 pos, Bone _bone) override;
  void OnAttack() override;
  void OnDead() override;
  void DoMove(float deltaTime) override;
  void DoLogic(float deltaTime) override;
  void OnSpecialEventFrame(int id) override;

  SpitterAttr* spitterAttr = nullptr;
  float lastCheckAttackTime = -9999;
};

// Kind 10, the axe zombie: shrugs off small hurts, charges from a middle distance, and reels after a heavy
// blow. The tyrant and the axe boss fight on top of it.
class Butcher : public Enemy {
 public:
  void Init(Object& gObject, EnemyState* _state, int startAniID, bool armored, bool armed,
            bool redEye) override;
  void OnAttackBoxEnterTrigger(Collider& other, int boxID) override;
  void OnHit(const DamageProperty& dp, WeaponType weaponType, Vec3 pos, Bone _bone) override;
  void OnAttack() override;
  void RemoveDeadBodyTimer(float dt) override;
  void OnDead() override;
  void DoMove(float deltaTime) override;
  void DoLogic(float deltaTime) override;
  void OnSpecialEventFrame(int) override {}
  virtual void DoCheckSkill();
  virtual bool CheckDistances();

  float dmg2Hurt = 0;
  float aniRepeatTimes = 1;
  float rushThresholdMin = 5;
  float rushThresholdMax = 10;
  ButcherAttr* butcherAttr = nullptr;
  std::unique_ptr<TimeScheduler> skillScheduler;
  float skillCD = 0;

 protected:
  // The step shared by the axe zombie and its bosses: state, give-way order and health bar.
  void StepAndGiveWay(float deltaTime);
  // Whether a path over plain ground leads to the player with fewer than `corners` bends and ends.
  bool StraightishPathToPlayer(size_t corners) const;
  bool chaseBlocked = false;
};

// Kind 11, the bomber: a swollen walker whose death tears it open in a blast that kills the plain zombies
// round it and hurts the player close by.
class Boomer : public Enemy {
 public:
  static constexpr const char* ONDIZZINESS = "OnDizziness";
  static constexpr const char* GOTHITTIME = "GotHitTime";

  void Init(Object& gObject, EnemyState* _state, int startAniID, bool armored, bool armed,
            bool redEye) override;
  void InitEnemyAttribute(Object& _obj, bool armored, bool armed, bool redEye) override;
  void OnHit(const DamageProperty& dp, WeaponType weaponType, Vec3 pos, Bone _bone) override;
  void OnAttack() override;
  void RemoveDeadBodyTimer(float dt) override;
  void OnDead() override;
  void DoMove(float deltaTime) override;
  void DoLogic(float deltaTime) override;
  void OnSpecialEventFrame(int id) override;
  virtual void DoExplod();

  float dizzinessThreshold = 0.1f;
  float explosionRadius = 3;
  Ref<Object> upperBody;
  float hurtDuration = 0;
};

// Kind 15, the second bomber: it runs, climbs and leaps at its target, and once close, or hurt to the
// brink, makes a last dash and bursts in acid.
class Boomer2 : public Enemy {
 public:
  static constexpr const char* MESH_NAME = "Mod_Pao";

  void Init(Object& gObject, EnemyState* _state, int startAniID, bool armored, bool armed,
            bool redEye) override;
  bool CouldEnterAttackState() override;
  void OnHeadShoot(const DamageProperty& dp, WeaponType weaponType, Vec3 pos) override;
  void OnHit(const DamageProperty& dp, WeaponType weaponType, Vec3 pos, Bone _bone) override;
  void SetHP() override;
  void DoMove(float deltaTime) override;
  void OnSpecialEventFrame(int id) override;
  void DoAttack();
  bool IsExploded() const { return isExploded; }

  bool isExploded = false;
  Ref<Object> controlledMesh;

 private:
  void DamageCheck(float damage);
  void BurstAt(Vec3 position);
};

// The agent areas a second bomber crosses until its final dash.
inline constexpr uint32_t kBomber2LinkAreas = 0x200 | 0x400 | 0x1000;

}  // namespace Kestrune
