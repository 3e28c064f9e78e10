#pragma once

#include <string>
#include <vector>

#include "engine/animation/StateHook.h"
#include "engine/physics/Collider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/Prelude.h"
#include "game/enemies/EnemyKinds.h"
#include "game/enemies/states/EnemyStates.h"

namespace Kestrune {

class Enemy;

// The navigation areas of the scenes' meshes and links; enemies cross links of areas 9, 10 and 12 themselves.
struct NavMeshArea {
  static constexpr int Walkable = 0;
  static constexpr int NotWalkable = 1;
  static constexpr int Jump = 2;
  static constexpr int PlayerWalk = 3;
  static constexpr int EnemyWalk = 4;
  static constexpr int NPCJump = 6;
  static constexpr int NPCClimb = 7;
  static constexpr int NPCStepOut = 8;
  static constexpr int EnemyClimb = 9;
  static constexpr int EnemyStepOut = 10;
  static constexpr int NPCWalk = 11;
  static constexpr int EnemyJump = 12;
  static constexpr int PathFind = 13;
};

// How the enemy crosses its current link.
enum class ClimbType { NONE = -1, UP = 0, DOWN = 1, JUMP = 2 };

// One set of armour pieces, shown and hidden together.
struct EnemyArmor {
  static void Reflect(Schema<EnemyArmor>& schema) { schema.Field("armors", &EnemyArmor::armors); }
  std::vector<Ref<Object>> armors;
};

// The hit bones of a body in `Bone` order, with their mesh pieces, armour sets and hand weapons. Live
// bodies and dead bodies both carry one, matched by index.
class BoneInfo : public Component {
 public:
  static void Reflect(Schema<BoneInfo>& schema);

  std::vector<Ref<Object>> bones;
  std::vector<Ref<Object>> specialBones;
  std::vector<Ref<SkinnedMeshRenderer>> meshs;
  std::vector<std::string> boneNames;
  std::vector<std::string> specialBoneNames;
  std::vector<EnemyArmor> armors;
  std::vector<Ref<Object>> weapons;

  // -1 shows none.
  void SetArmorsAndWeapons(int armorID, int weaponID);
  Object* BoneAt(int index) const;
};

// A dead body's bones, meshes, armour sets and hand weapons, which take the live body's pose and choice.
class RagdollAttr : public BoneInfo {
 public:
  static void Reflect(Schema<RagdollAttr>& schema) { schema.template Base<BoneInfo>(); }
};

class EnemyAttackBox;

// The tuning of one enemy template, on top of its bones.
class EnemyAttr : public BoneInfo {
 public:
  static void Reflect(Schema<EnemyAttr>& schema);

  bool needCombineMesh = true;
  bool canBreakLimbs = true;
  float _attackRange = 3;
  Ref<Object> aimBone;
  std::vector<Ref<Object>> redEye;
  int attackAniNum = 0;
  int walkAniNum = 0;
  float attackInterval = 0;
  float patrolSpeed = 1;
  float walkSpeed = 2;
  float runSpeed = 3;
  Ref<Object> hpGameObject;
  Ref<Object> hpSlider;
  std::vector<Ref<Object>> allParticles;
  std::vector<Ref<Collider>> attackBox;
  std::vector<Ref<EnemyAttackBox>> attackBoxScript;
  std::vector<bool> oneShotKill;
  std::vector<bool> isCritical;
  Enemy* enemy = nullptr;

  float attackRange() const { return _attackRange; }
  void SetEnemy(Enemy* _enemy);
  void SetAttackBoxesEnabled(bool enabled);
};

// One attack trigger of a body: turns a blow's contact into damage on the player, a mission character or
// another enemy.
class EnemyAttackBox : public Component {
 public:
  static void Reflect(Schema<EnemyAttackBox>&) {}

  void SetEnemy(Enemy* enemy, int id) {
    thisEnemy = enemy;
    boxID = id;
  }
  void CheckHitPlayer(int boxID);
  void CheckHitNPC(Object& obj, int boxID);
  void CheckHitEnemy(Collider& other);

  Enemy* thisEnemy = nullptr;
  int boxID = 0;

 private:
  void OnTriggerEnter(Collider& other) override;
};

// Forwards the clips' events to the enemy bound to the body; without one they are ignored.
class EnemyAnimatorEventListener : public Component {
 public:
  static void Reflect(Schema<EnemyAnimatorEventListener>& schema);

  Enemy* enemy = nullptr;

  void OnEnemyAttackFrameLeftHand();
  void OnEnemyAttackFrameRightHand();
  void OnEnemyAttackFrame();
  void OnEnemyPlayParticle(int index);
  void OneEnemyAnimationOver(int aniKey);
  void OnDeadAnimationOver() {}
  void ShakeCamera(int _id);
  void OnEnemySpecialEventFrame(int id);
  void OnEnemyAttackBoxEnable(int boxID);
  void OnEnemyAttackBoxDisable();
  void StopFixOffset();
  void StartJumpOffset();
};

// Hooks on the states of enemy controllers, which clear the animation flags the enemy's states wait on.
class BaseListener : public StateHook {
 public:
  void SetEnemy(Enemy* target) { enemy = target; }
  Enemy* enemy = nullptr;
};

class AngeryListener : public BaseListener {
 public:
  void OnStateEnter(Animator&, const StateInfo&) override;
  void OnStateExit(Animator&, const StateInfo& state) override;
};

class AttackListener : public BaseListener {
 public:
  static void Reflect(Schema<AttackListener>& schema) {
    schema.Field("playAnimationOver", &AttackListener::playAnimationOver);
  }
  void OnStateExit(Animator&, const StateInfo&) override;
  bool playAnimationOver = false;
};

class ComeOutListener : public BaseListener {
 public:
  void OnStateExit(Animator&, const StateInfo&) override;
};

class HurtListener : public BaseListener {
 public:
  void OnStateEnter(Animator&, const StateInfo&) override;
  void OnStateExit(Animator&, const StateInfo&) override;
};

class WakeUpListener : public BaseListener {
 public:
  void OnStateExit(Animator&, const StateInfo&) override;
};

class EnemyAnimationListener : public BaseListener {
 public:
  static void Reflect(Schema<EnemyAnimationListener>& schema);
  void OnStateEnter(Animator&, const StateInfo&) override;
  void OnStateUpdate(Animator&, const StateInfo& state) override;
  void OnStateExit(Animator&, const StateInfo&) override;

  E_ANIMATION curAnimationState = E_ANIMATION::NONE;
  bool ListenIntoStateEnter = false;
  bool ListenIntoStateUpdate = false;
  bool ListenIntoStateExit = false;
  float loopTimes = 1;
};

// One point of a placed enemy's patrol path.
struct PatrolPathPoint {
  static void Reflect(Schema<PatrolPathPoint>& schema) {
    schema.Field("trans", &PatrolPathPoint::trans).Field("resetTime", &PatrolPathPoint::resetTime);
  }
  Ref<Object> trans;
  float resetTime = 0;
};

// Where a placed enemy patrols: round a centre, or along a path.
struct EnemyPatrolInfo {
  static void Reflect(Schema<EnemyPatrolInfo>& schema);

  Vec3 patrolCenter{0};
  Vec3 patrolTarget{0};
  float patrolRadius = 3;
  float patrolSpeed = 0;
  float patrolRestTime = 0;
  bool findPatrolTargetInRest = false;
  std::vector<PatrolPathPoint> patrolPath;
  bool patrolInPath = false;
  int pathIndex = 0;

  // Only the first call counts; the centre stays where the enemy first patrolled.
  void SetPatrolCenter(Vec3 _patrolCenter);
  void ResetPatrolRestTime();
  bool DoFindPatrolPoint(Vec3 currentPos);
  bool InRest(float deltaTime, Vec3 pos);
  void CaculatePatrolRestTime(float deltaTime, Vec3 pos);
  void Init(float _patrolRadius, Vec3 _patrolCenter, std::vector<PatrolPathPoint> _patrolPath);
};

// One point of a sniper level's patrol route.
class SnipePatrolPointInfo : public Component {
 public:
  static void Reflect(Schema<SnipePatrolPointInfo>& schema);

  std::string waitAction;
  float waitTime = 0;
  std::string patrolAnimationName;
  float speed = 1;
  Ref<Object> nextPoint;
  bool isEscape = false;
  bool removeAndDetectMission = false;
  float tempWait = 0;

  void Reset() { tempWait = waitTime; }
  bool InWait() const { return tempWait > 0; }
  void DoLogic(float deltaTime) { tempWait -= deltaTime; }
};

}  // namespace Kestrune
