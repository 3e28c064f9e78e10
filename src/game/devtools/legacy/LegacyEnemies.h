/*
 * Fits the older game's enemy kinds onto the live Enemy class and declares the states they can
 * pass through. Flags and clock readings are kept in the enemies, where the states reach them
 * through Enemy or by casting to LegacyEnemy or Hunter. Most states hold no data of their own;
 * PathEndState is the exception, with its animation list and its place in it. Several hooks are
 * overridden with empty bodies, which switches the base behaviour off for that kind.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/NormalEnemy.h"

namespace Kestrune {

// A declaration is enough for the Ref below; the source file needs the full type to call OnHit on
// the box.
class WoodBoxScript;

// What the older enemy kinds kept beside the live enemy's own state.
class LegacyEnemy : public Enemy {
 public:
  Vec3 lastTarget{0};
  // The result of the thrower's latest sight ray, empty when it struck nothing.
  std::optional<Physics::Hit> rayhit;
  bool attacked = false;
  std::string runAnimationName;
  // Clock reading from which LookAroundTimOut measures, so it has to be set when a look-around
  // begins.
  float lookAroundStartTime = 0;
  // PathEndState resets this whenever it moves on to another animation, so an override of
  // PathEndAnimationEnds can time each one from it.
  float pathEndTime = 0;
  // Whether the animation at the end of a path has played out; the older enemies never said so.
  virtual bool PathEndAnimationEnds() const { return false; }
};

class Zombie_2 : public NormalEnemy {};

// Bursts, killing every enemy near it. The player is spared.
class Zombie_Boomer : public LegacyEnemy {
 public:
  // The square of the reach: 25 means five units, and a reach of six would be written as 36.
  static constexpr float kBlastReachSquared = 25;

  bool startExploed = false;
  // CheckHit swaps these two: the mesh is hidden and the effect shown.
  Ref<Object> upMesh;
  Ref<Object> particleEffect;

  void Init(Object& gObject, EnemyState* _state, int startAniID, bool armored, bool armed,
            bool redEye) override;
  void CheckHit() override;
  void OnAttack() override;
  EnemyState* EnterSpecialState(float deltaTime);
  void OnHit(const DamageProperty& dp, WeaponType weaponType, Vec3 pos, Bone _bone) override;
};

// Carries a jerrican to throw while `isSpecial`; loses it on its first death.
class Zombie_Throw : public LegacyEnemy {
 public:
  // Measured up or down; at this difference or more the jerrican is not thrown.
  static constexpr float kHeightGap = 2;
  // The sight ray passes through layers not listed here, so an obstacle blocks a throw only if its
  // layer is included.
  static constexpr LayerMask kSightMask = LayerMask::Of(8, 11, 13, 16);

  bool isSpecial = true;
  Ref<Object> jerricanRoot;
  Ref<Object> jerricanObject;
  // Burst on the first death. It may be empty, in which case the jerrican is lost without a burst.
  Ref<WoodBoxScript> woodBox;
  // At the default of 0 no distance is short enough, so the enemy cannot throw until this is set.
  float throwRadius = 0;

  void Init(Object& gObject, EnemyState* _state, int startAniID, bool armored, bool armed,
            bool redEye) override;
  void SetStateSpeical(bool special);
  void GetAJerrican() {}
  bool CouldEnterAttackState() override;
  void OnAttack() override;
  void RandomAttackAni();
  void OnSpecialEventFrame(int) override {}
  void OnDead() override;
  void OnHeadShoot(const DamageProperty& dp, WeaponType weaponType, Vec3 pos) override;
  void OnHit(const DamageProperty& dp, WeaponType weaponType, Vec3 pos, Bone _bone) override;
};

class Swat : public LegacyEnemy {
 public:
  // One slot for the whole kind, not one for each enemy.
  static constexpr int kTimerSlot = 1;
  static constexpr float kTimerInterval = 1;
  Ref<Object> hitParticles;
  void Init(Object& gObject, EnemyState* _state, int startAniID, bool armored, bool armed,
            bool redEye) override;
  Ref<Object> lineR;
  void DoLogic(float deltaTime) override;
  void CheckHit() override {}
  void RandomRunAnimation() { runAnimationName = "Run"; }
};

class LookAroundState;

// Rushes and leaps, as far as the older game took it: it never leaps.
class Hunter : public LegacyEnemy {
 public:
  // The wait must be exceeded: a look-around begun at 10 is still running at 12 and over just
  // after.
  static constexpr float kLookAroundSeconds = 2;
  static EnemyState& JUMP_STATE();
  static EnemyState& LOOKAROUND_STATE();

  Ref<Object> leftHandCollider;
  Vec3 targetPosition{0};
  std::array<Vec3, 4> p{};
  bool startAttacking = false;
  float rushingInterval = 0, rushingSpeed = 0, rushingDamage = 0, rushingAttackDamage = 0;
  // Jump measures both its strike delay and its longest duration from this reading.
  float lastRushingTime = 0;
  std::string rndRushingAnimationName;
  Vec3 rushingTarget{0};
  bool rushingCollided = false, rushingAttacked = false;
  // Jump adds gravity to it step by step, and death overwrites it.
  Vec3 speed{0};
  bool jumpended = false;
  // How many times a jump ended in a strike.
  int strikes = 0;

  void OnAttack() override;
  // Leaves out everything Enemy::OnDead would do; DoMove below likewise keeps the base movement
  // from running.
  void OnDead() override {}
  // A strike is only counted; no damage is dealt here.
  void CheckHit() override { ++strikes; }
  void DoLogic(float deltaTime) override;
  void DoMove(float) override {}
  EnemyState* EnterSpecialState(float) { return nullptr; }
  bool Jump(float deltaTime);
  bool JumpEnded() const { return jumpended; }
  bool ReadyForJump() const { return false; }
  void StartJump() {}
  bool LookAroundTimOut() const { return Time::Now() - lookAroundStartTime > kLookAroundSeconds; }
};

// The older states. Each "dies" when hit points run out: the enemy's death, then the dead state.
class GraveBornState : public EnemyState {
 public:
  GraveBornState() : EnemyState(StateKey::GRAVEBORN_STATE) {}
  void NextState(Enemy& enemy, float deltaTime) override;
};

class LookAroundState : public EnemyState {
 public:
  // Shares its key with GraveBornState and PathEndState, so the key alone cannot tell the three
  // apart.
  LookAroundState() : EnemyState(StateKey::GRAVEBORN_STATE) {}
  void NextState(Enemy& enemy, float deltaTime) override;
};

class PathState : public EnemyState {
 public:
  PathState() : EnemyState(StateKey::PATHWALK_STATE) {}
  void NextState(Enemy& enemy, float deltaTime) override;
  void OnHit(Enemy& enemy) override;
};

class PathEndState : public EnemyState {
 public:
  PathEndState(std::vector<std::string> str, std::vector<float> speed)
      : EnemyState(StateKey::GRAVEBORN_STATE), aniName(std::move(str)), moveSpeed(std::move(speed)) {}
  void NextState(Enemy& enemy, float deltaTime) override;
  // Throws std::out_of_range once aniIndex has reached AniCount(), and for an empty list straight
  // away.
  const std::string& AniName() const { return aniName.at(static_cast<size_t>(aniIndex)); }
  int AniCount() const { return static_cast<int>(aniName.size()); }

  std::vector<std::string> aniName;
  std::vector<float> moveSpeed;
  // Progress belongs to the state object, so two enemies sharing one instance would advance each
  // other's animations.
  int aniIndex = 0;
};

class StopState : public EnemyState {
 public:
  StopState() : EnemyState(StateKey::STOP_STATE) {}
  // Does not even test for death, so the enemy stays here until something else changes its state.
  void NextState(Enemy&, float) override {}
};

class AngeryState : public EnemyState {
 public:
  AngeryState() : EnemyState(StateKey::ANGERY_STATE) {}
  void NextState(Enemy& enemy, float deltaTime) override;
};

class WalkHitState : public EnemyState {
 public:
  WalkHitState() : EnemyState(StateKey::WALKHIT) {}
  void NextState(Enemy& enemy, float deltaTime) override;
};

class BoomerExplodeState : public EnemyState {
 public:
  BoomerExplodeState() : EnemyState(StateKey::EXPLOD_STATE) {}
  void NextState(Enemy& enemy, float deltaTime) override;
};

}  // namespace Kestrune
