#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/Prelude.h"
#include "game/battle/LevelContracts.h"
#include "game/enemies/EnemyKinds.h"
#include "game/enemies/EnemyParts.h"
#include "game/enemies/states/EnemyStates.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/Timers.h"
#include "game/foundation/datacenter/EnemyDataManager.h"
#include "game/player/WeaponType.h"

class ResourceConfigScript;

namespace Engine {
class Animator;
class NavMeshAgent;
}  // namespace Engine

namespace Kestrune {

struct BaseEnemySpawnInfo;
class GameScene;

// One zombie or boss of a level. It is a plain object that drives one pooled body made from its kind's
// template, from the level's frame loop; a new one is made for every spawn and it stays allocated until the
// level ends, so callbacks that outlive its body find it dead rather than dangling.
class Enemy {
 public:
  // The come-out that climbs from the ground, with dust.
  static constexpr int kGroundComeOut = 9;
  // The shared state objects, one of each for the whole run.
  static EnemyState* const IDLE_STATE;
  static EnemyState* const CATCHING_STATE;
  static EnemyState* const GOTHIT_STATE;
  static EnemyState* const ATTACK_STATE;
  static EnemyState* const DEAD_STATE;
  static EnemyState* const WAIT_STATE;
  static EnemyState* const WAKEUP_STATE;
  static EnemyState* const COMEOUT_STATE;
  static EnemyState* const CLIMB_STATE;
  static EnemyState* const FORCE_IDLE;
  static EnemyState* const PATROL_STATE;
  static EnemyState* const SNIPE_PATROL;
  static EnemyState* const RUSH_START;
  static EnemyState* const RUSH_ATTACK;
  static EnemyState* const RUSH_END;
  static EnemyState* const DIZZINESS_STATE;
  static EnemyState* const SKILL_STATE;
  static EnemyState* const JUMP_STATE;
  static EnemyState* const THROW_STATE;
  static EnemyState* const SHOUT_STATE;
  static EnemyState* const BUTCHER_ATTACK;

  // Hit points and damage grow when the player's guns fall short of what the checkpoint asks for: `ratio`
  // is their fire power over the checkpoint's required strength.
  static float UnderPowerFactor(float ratio);

  Enemy() = default;
  virtual ~Enemy() = default;
  Enemy(const Enemy&) = delete;
  Enemy& operator=(const Enemy&) = delete;

  // Set-up and binding.
  virtual void Init(Object& gObject, EnemyState* _state, int startAniID, bool armored, bool armed,
                    bool redEye);
  virtual void InitEnemyAttribute(Object& _obj, bool armored, bool armed, bool redEye);
  virtual void InitAudios();
  virtual void SetIsKeyEnemy(bool _keyEnemy) { keyEnemy = _keyEnemy; }

  // The frame step, and what the level does to all its enemies.
  virtual void DoLogic(float deltaTime);
  void DoChange2BulletTime(bool isInBulletTime);
  void Pause();
  void Resume();
  void Freeze();
  // Gives a frozen enemy its agent and animation back and lets it choose what to do.
  void UnFreeze();
  void SetVisible(bool visible);
  virtual void RemoveImmediatelyWithCallBack();

  // States.
  void SetState(EnemyState* newState, bool setAnimation);
  EnemyState* GetState() const { return state; }
  EnemyState* GetPreState() const { return preState; }
  void SetPreState(EnemyState* _state) { preState = _state; }
  bool IsInState(EnemyState* s) const { return state == s; }
  bool IsDead() const { return state == DEAD_STATE; }
  virtual bool SetStateAnimation(StateKey key);
  virtual bool ShouldGoToForceIdle();
  void SetAnimation(E_ANIMATION ani);
  void SetAnimationStart(E_ANIMATION ani) { Flag(ani) = true; }
  void SetAnimationEnd(E_ANIMATION ani) { Flag(ani) = false; }
  bool GetAnimationEnds(E_ANIMATION ani) const;
  void ClearAllAnimationStateTag() { animationState.fill(false); }
  void InitAnimatorListener();
  void SetEnemyHpToAnimator();
  // Hit points at or below 0: reports the death and goes to `DEAD_STATE`. True when it did.
  bool DeathTest();

  // Fighting.
  virtual bool CouldEnterAttackState();
  virtual bool CheckAttackInterval(float deltaTime);
  virtual void OnAttack();
  virtual bool CanChangeToGotHitState();
  virtual void CheckHit() {}
  virtual void CheckHit(bool /*isLeftHand*/) {}
  virtual void OnAttackBoxEnterTrigger(Collider& /*other*/, int /*boxID*/) {}
  virtual void OnHit(const DamageProperty& dp, WeaponType weaponType, Vec3 pos, Bone _bone);
  void OnHit(const DamageProperty& dp, WeaponType weaponType, Bone _bone);
  virtual void OnHeadShoot(const DamageProperty& dp, WeaponType weaponType, Vec3 pos);
  bool SimulateHitEnemy(float _damage) const { return hp - _damage <= 0; }
  virtual void SetHP();
  virtual void PlayDeadAudio();
  virtual void OnDieDropItems();
  virtual void OnDead();
  virtual void CreateRagdoll(const DamageProperty& dp, Bone _bone);
  virtual void RemoveDeadBodyTimer(float /*dt*/) {}
  virtual void DoDizziness(float /*deltaTime*/) {}
  // One step of a roar; true once it is over. Only the fat boss roars for a while.
  virtual bool DoShout(float /*deltaTime*/) { return true; }
  void WakeUp();
  void CreateLimbs(Bone bone, BoneInfo& ragdollBone);
  virtual void SetEnemyColliderEnable(bool enable);
  // Every hit collider of the body, leaving the attack boxes as they are.
  void SetHitCollidersEnable(bool enable);
  void ResetBoneNames();
  void PlayAudio(const std::string& audioName);
  void StopAudio(const std::string& audioName);

  // Animation events.
  virtual void OnAttackEventFrame(bool isLeftHand) { CheckHit(isLeftHand); }
  virtual void OnAttackEventFrame() { CheckHit(); }
  virtual void OnSpecialEventFrame(int /*id*/) {}
  void OnEnemyAttackBoxEnable(int boxID);
  void OnEnemyAttackBoxDisable();
  void OnPlayParticle(int index);
  void ShakeCamera(int _id);

  // Targets.
  void SetTarget(EnemyTarget* _target);
  void SetForceFocusTarget(EnemyTarget* _target);
  void SetTargetOnSensor(EnemyTarget* sensor);
  void ReleaseSensorTarget(Object* sensor);
  void ReleaseSensorTarget(EnemyTarget* sensor) {
    ReleaseSensorTarget(sensor ? sensor->GetTransform() : nullptr);
  }
  EnemyTarget* Target() const { return target; }

  // Movement (EnemyMovement.cpp).
  virtual void DoMove(float deltaTime);
  virtual void DoCheckTarget();
  virtual bool CheckGetObstacle(Vec3 delta);
  virtual void DoClimb(float deltaTime);
  virtual void DoJump(float deltaTime);
  virtual void FixAndCompleteOffMeshLink();
  virtual void DoPatrol(float deltaTime);
  virtual void RotateEnemyToTarget();
  void DoFindPath();
  void SetNavSpeed(float _speed);
  void SetNavSpeed2Slow();
  void SetNavSpeed2Normal();
  void StopFixOffset() { isStopFixOffset = true; }
  void StartDoJumpOffset();
  void JumpStateReset();
  void SetPatrolInfo(EnemyPatrolInfo* _patrolInfo) { patrolInfo = _patrolInfo; }
  void SetPatrolCenter();
  void SetSnipePatrolInfo(BaseEnemySpawnInfo& _info);
  void DoSnipePatrol(float deltatime);
  // Whether a walking sniper-level enemy has come to `point` of its beat.
  bool ReachedPatrolPoint(Vec3 point) const;
  static constexpr float kArrivalReach = 0.1f;
  void DoChangeSnipePatrolAction();
  void DoChangeToEscapeAction();
  void OnEscaped();

  // What others read.
  EnemyProbability GetEnemyProbability() const { return GetEnemyProbabailityByEnemyType(enemyType); }
  Object* GetAimBone() const;
  Vec3 Position() const;
  Object* GetTransform() const { return enemyObject.Get(); }
  Object* EnemyObject() const { return enemyObject.Get(); }
  float HP() const { return hp; }
  float MaxHp() const { return maxHp; }
  bool KeyEnemy() const { return keyEnemy; }
  float AttackRange() const { return attackRange; }
  float AttackDamage() const { return attackDamage; }
  const AttackAttribute& AttAttribute() const { return attackAttribute; }
  EnemyType GetEnemyType() const { return enemyType; }
  const std::string& Name() const { return name; }
  void SetName(const std::string& _name);
  EnemyAttr* Attr() const { return attr.Get(); }
  NavMeshAgent* Nav() const { return nav.Get(); }
  Animator* GetAnimator() const { return animator.Get(); }
  float WalkSpeed() const { return walkSpeed * speedRatio; }
  float DetectionRange() const { return detectionRange; }
  float WakeUpRange() const { return wakeupRange; }
  void SetWakeUpRange(float range) { wakeupRange = range; }
  void SetGotHitTime(float time) { gotHitTime = time; }
  float GotHitTime() const { return gotHitTime; }
  float SpeedRatio() const { return speedRatio; }
  float NavNormalSpeed() const { return navNormalSpeed; }
  // Whether the level still lists this enemy under its name.
  bool IsRegistered() const;
  GameScene* Level() const { return level; }
  bool AnimationFlag(E_ANIMATION ani) const { return !GetAnimationEnds(ani); }

  void SetDieCallBack(std::function<void(const std::string&)> callback) { dieCallBack = std::move(callback); }
  void SetWakeupCallback(std::function<void()> callback) { wakeupCallback = std::move(callback); }
  void SetSnipePatrolOnHitCallback(std::function<void(Enemy&)> callback) {
    snipePatrolOnHitCallback = std::move(callback);
  }

  EnemyType enemyType = EnemyType::E_NONE;
  DataCenter::EnemyDataType dataType = DataCenter::EnemyDataType::NORMAL;
  Bone hurtBone = Bone::None;
  Vec3 lastHurtPos{0};
  WeaponType lastHurtWeapon = WeaponType::NoGun;
  Bone preHurtBone = Bone::None;
  bool middleSpineRight = false;
  float hp = 0, preHp = 0;
  float deadTime = 0;
  float attackRange = 0;
  float detectionRange = 150;
  float wakeupRange = 0;
  bool colliderEnable = true;
  float attackDamage = 0;
  AttackAttribute attackAttribute;
  float lastAttackTime = -100;
  float attackInterval = 0;
  float walkSpeed = 0;
  float speedRatio = 1;
  float navNormalSpeed = 0;
  float gotHitTime = -999;
  DamageProperty lastDP;
  bool isArmored = false, isArmed = false, isRedEye = false;
  int armorID = -1, armID = -1;
  bool keyEnemy = false;
  int attackAniNum = 0, walkAniNum = 0;
  float maxHp = 0;

  // Movement.
  ClimbType toClimb = ClimbType::UP;
  Vec3 climbOffset{0};
  bool isStopFixOffset = true;
  EnemyPatrolInfo* patrolInfo = nullptr;
  std::vector<Ref<SnipePatrolPointInfo>>* allSnipePatrolPoints = nullptr;
  Ref<SnipePatrolPointInfo> escapePoint;
  Ref<SnipePatrolPointInfo> curSnipePatrolPoint;
  int snipePatrolIndex = 0;
  float snipePatrolRestTime = 0;
  float snipePatrolRadius = 3;
  bool findPatrolPointInRest = false;
  Vec3 snipePatrolTraget{0};
  Vec3 snipePatrolCenter{0};
  bool patrolInPath = false;
  EnemyTarget* forceFocusTarget = nullptr;

 protected:
  bool& Flag(E_ANIMATION ani) { return animationState[static_cast<size_t>(ani)]; }
  // The chase of the kinds that their agent carries: tick the path and target, face the next corner. True
  // when the next stretch is a link (`CheckGetObstacle` took it), and the body did not turn.
  bool TurningChase(float deltaTime);
  // Those kinds stand still outside the chase: the agent would otherwise carry them on into their target
  // while they strike, reel or charge by their clips' own motion.
  void HoldAgentOutsideChase();
  // The common end of a death that leaves the body standing in the registry to play its fall.
  void KeepBodyAfterDeath();
  // Puts the pooled body back as its template made it, whatever its last owner left switched off.
  void RestoreBody(Object& body);
  void ReportDeath();

  std::array<bool, static_cast<size_t>(E_ANIMATION::AnimationCount)> animationState{};
  Ref<Object> enemyObject;
  Ref<Animator> animator;
  Ref<NavMeshAgent> nav;
  Ref<EnemyAttr> attr;
  GameScene* level = nullptr;
  EnemyTarget* target = nullptr;
  std::string name;
  EnemyState* state = nullptr;
  EnemyState* preState = nullptr;
  std::function<void(const std::string&)> dieCallBack;
  std::function<void()> wakeupCallback;
  std::function<void(Enemy&)> snipePatrolOnHitCallback;
  // Places a copy of one of the registry's effects; each removes itself.
  static void PlaceEffect(const Object& (ResourceConfigScript::*effect)(), Vec3 position, Quat rotation);
  // The body's sounds, by name.
  std::unique_ptr<AudioPlayer> audio;
  std::unique_ptr<TimeScheduler> findPathScheduler;
  std::unique_ptr<TimeScheduler> checkTargetSchduler;
  std::vector<Ref<Component>> allRenders;
  bool deathReported = false;
  bool dieCallbackRun = false;
  bool frozen = false;
};

}  // namespace Kestrune
