#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/battle/BreakAble.h"
#include "game/enemies/kinds/EliteKinds.h"
#include "game/foundation/KestruneMath.h"

namespace Engine {
class Camera;
}  // namespace Engine

namespace Kestrune {

class InGamePage;

// ---- Tuning

class DespotAttr : public ButcherAttr {
 public:
  static void Reflect(Schema<DespotAttr>& schema);
  void SetLateUpdateCallback(std::function<void()> callback) { lateUpdateCallBack = std::move(callback); }

  // Where the tyrant holds the fireball it is about to throw.
  Ref<Object> bulletAnchor;
  float bulletSpeed = 5;
  std::function<void()> lateUpdateCallBack;

 private:
  void OnAfterFrame() override;
};

class BossButcherAttr : public ButcherAttr {
 public:
  static void Reflect(Schema<BossButcherAttr>& schema);
  BossButcherAttr() { change2Hurt = 0.1f; }

  std::vector<float> skill_hold_time{0, 0};
  // The marks on the floor that show where a strike will land, and the strikes themselves.
  Ref<Object> skill_1_warning;
  Ref<Object> skill_1_effect;
  Ref<Object> skill_0_warning;
  Ref<Object> skill_0_effect;
  float damageRect = 50;
  float damageSector = 50;
  int testSkill = 0;
  // Width and length ahead of the boss.
  Vec2 attackRect{3, 8};
  // Full angle in degrees, and radius.
  Vec2 attackSector{90, 6};
};

class BossBoomerAttr : public BoomerAttr {
 public:
  static void Reflect(Schema<BossBoomerAttr>& schema);
  BossBoomerAttr() { dizzinessThreshold = 0.1f; }

  float oilDrumDmg = 10;
  float skillCD = 5;
  float dizzinessTime = 3;
  Ref<Object> drumRoot;
  float shoutTime = 4;
  float shoutHurtInterval = 0.5f;
  float shoutHurtThreadhold = 0.3f;
  float callZombieInterval = 0.5f;
  int callZombieNum = 4;
  Ref<Object> skillBombWarning;
  float damageBomb = 10;
  float bombAttackRange = 4;
  float ctrlOffset = 1;
  int callZombieLimit = 4;
  int callNumOnce = 4;
  float oilRange = 4;
  std::vector<Ref<Object>> drums;
};

// ---- Projectiles

// A projectile that flies along its direction until it meets the player or an enemy.
class StraightLineBullet : public Component {
 public:
  static void Reflect(Schema<StraightLineBullet>& schema);

  bool canHurtPlayer = true;
  bool canHurtEnemy = false;
  Vec3 moveDir{0};
  float moveSpeed = 0;
  float damage = 0;
  bool canMove = false;
  // Gone after this long whatever it met, so a miss does not fly on for ever.
  float lifeTime = 6;

  // `direction` is not normalised: it covers that vector every 1 / `speed` seconds.
  void Init(Vec3 direction, float speed, float _damage);

 private:
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;
  void Finish();
  float age_ = 0;
};

// An oil drum the fat boss throws: it flies on a curve to where the player stood, bursts there, and can be
// shot down on the way.
class BossOilDrum : public Component, public BreakAble {
 public:
  static void Reflect(Schema<BossOilDrum>& schema);

  float speed = 1;
  float rotateSpeed = 180;
  float hp = 100;
  float attackRange = 2;
  Vec3 endPos{0}, startPos{0};
  Vec3 rotateAxis{0, 1, 0};
  float dmg2Player = 0;
  float movePercent = 0;
  float bezierTime = 0;
  float bombRadius = 1;
  ThreePointBezier moveBezier{Vec3(0), Vec3(0), Vec3(0)};
  bool startBezier = false;
  Ref<Object> warning;
  float Warning_template = 0;
  Ref<Camera> mainCamera;
  Ref<Object> pointTag;
  InGamePage* uiInGame = nullptr;
  Ref<Camera> uiCamera;

  void Init(Vec3 _endPos, float _dmg2Player, float _bombRadius, float controlOffset, Object* _warning,
            Camera* _main);
  void DoExplod(bool hurt2Player);
  bool Exploded() const { return exploded_; }

  Object* GetTransform() override { return &Owner(); }
  void OnHit(const DamageProperty& dp, WeaponType weaponType, Vec3 pos, Bone _bone) override;

 private:
  void OnFrame() override;
  void OnDestroy() override;
  bool exploded_ = false;
};

// ---- The bosses

// Kind 12, the tyrant: a towering axe zombie that charges or hurls a fireball from its raised hand.
class Despot : public Butcher {
 public:
  void Init(Object& gObject, EnemyState* _state, int startAniID, bool armored, bool armed,
            bool redEye) override;
  void OnAttackBoxEnterTrigger(Collider& other, int boxID) override;
  void OnHit(const DamageProperty& dp, WeaponType weaponType, Vec3 pos, Bone _bone) override;
  void OnDead() override;
  void DoLogic(float deltaTime) override;
  void OnSpecialEventFrame(int id) override;
  void DoCheckSkill() override;
  void RemoveImmediatelyWithCallBack() override;

  // None once thrown, or once it burst on something while still held.
  Object* HeldBullet() const { return bullet.Get(); }

  DespotAttr* despotAttr = nullptr;
  Ref<Object> bullet;
  Vec3 bulletDir{0};
  float skillCD = 0;

 private:
  void HoldBullet();
  void DropBullet();
};

// Kind 14, the axe boss: it charges from afar, and nearer brands a strip or a fan of the floor before its
// axe comes down there.
class BossButcher : public Butcher {
 public:
  static constexpr const char* SkillID = "SkillID";
  static constexpr const char* OnHoldOver = "OnHoldOver";

  void Init(Object& gObject, EnemyState* _state, int startAniID, bool armored, bool armed,
            bool redEye) override;
  void OnHit(const DamageProperty& dp, WeaponType weaponType, Vec3 pos, Bone _bone) override;
  void OnDead() override;
  void DoLogic(float deltaTime) override;
  void OnSpecialEventFrame(int id) override;
  void DoCheckSkill() override;
  void RemoveImmediatelyWithCallBack() override;

  // Where the player stands in the boss's own frame.
  bool InRectangle(Vec3 playerLocal) const;
  bool InSector(Vec3 playerLocal) const;

  BossButcherAttr* bossAttr = nullptr;
  float skillHoldTime = 0;
  bool isHoldOver = false;
  Ref<Object> bossSkillParticle;
  Ref<Object> bossSkillWarning;

 private:
  void ShowWarning(const Object* warningTemplate);
  void Strike(const Object* effectTemplate, bool rectangle);
  void ClearWarning();
};

// Kind 13, the fat boss: a vast bomber that lobs burning drums, calls red-eyed zombies to it, and roars
// when it has been hurt enough.
class BossBoomer : public Boomer {
 public:
  void Init(Object& gObject, EnemyState* _state, int startAniID, bool armored, bool armed,
            bool redEye) override;
  void OnHit(const DamageProperty& dp, WeaponType weaponType, Vec3 pos, Bone _bone) override;
  void DoMove(float deltaTime) override;
  void DoLogic(float deltaTime) override;
  void DoDizziness(float deltaTime) override;
  void OnSpecialEventFrame(int id) override;
  void DoExplod() override;
  // One step of its roar; true when the roar is over.
  bool DoShout(float deltaTime) override;

  BossBoomerAttr* bossAttr = nullptr;
  float skillCount = 0;
  Vec3 lockedPlayerPosition{0};
  float shoutTime = 0;
  float shoutHurtInterval = 0;
  float gethurtHp = 0;
  float callZombieInterval = 0;
  int callZombieNum = 0;
  int zombieInScene = 0;

 private:
  void CallZombiesWithinLimit();
  void CallOneZombie();
  void ThrowDrum(Vec3 aim);
};

}  // namespace Kestrune
