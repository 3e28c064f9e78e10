#pragma once

#include "game/Prelude.h"

namespace Kestrune {

class Enemy;

// The key of an enemy state. Keys 0, 10, 11, 12, 18 and 19 have no state object.
enum class StateKey {
  GRAVEBORN_STATE = 0,
  IDLE_STATE = 1,
  CATCHING_STATE = 2,
  GOTHIT_STATE = 3,
  PATROL_STATE = 4,
  ATTACK_STATE = 5,
  DEAD_STATE = 6,
  WAIT_STATE = 7,
  WAKEUP_STATE = 8,
  COMEOUT_STATE = 9,
  PATHWALK_STATE = 10,
  STOP_STATE = 11,
  ANGERY_STATE = 12,
  CLIMB_STATE = 13,
  RUSH_START = 14,
  RUSH_ATTACK = 15,
  RUSH_END = 16,
  DIZZINESS = 17,
  WALKHIT = 18,
  EXPLOD_STATE = 19,
  SKILL_STATE = 20,
  FORCE_IDLE = 21,
  THROW_STATE = 22,
  SHOUT_STATE = 23,
  BOSS_ATTACK = 24,
  JUMP_STATE = 25,
  SNIPE_PATROL = 26,
};

// An animation request, and the index of the flag that says it is still running.
enum class E_ANIMATION {
  NONE = -1,
  IDLE = 0,
  COMEOUT = 1,
  WAIT = 2,
  WAKEUP = 3,
  WALK = 4,
  ATTACK = 5,
  HURT = 6,
  DIE = 7,
  ANGERY = 8,
  CLIMB = 9,
  RUSH_START = 10,
  RUSH_ATTACK = 11,
  RUSH_END = 12,
  DIZZINESS = 13,
  EXPLOD = 14,
  SKILL = 15,
  FORCE_IDLE = 16,
  THROW = 17,
  SHOUT = 18,
  PATROL = 19,
  JUMP = 20,
  AnimationCount = 21,
};

// One behaviour that enemies pass through. A single instance of each serves every enemy, so a state keeps
// nothing of its own: the enemy it is given carries everything.
class EnemyState {
 public:
  explicit EnemyState(StateKey key) : key(key) {}
  virtual ~EnemyState() = default;

  virtual void NextState(Enemy& /*enemy*/, float /*deltaTime*/) {}
  virtual void OnHit(Enemy& enemy);
  virtual void DoExit(Enemy& enemy);
  virtual void DoEnter(Enemy& /*enemy*/) {}

  const StateKey key;
};

#define KESTRUNE_ENEMY_STATE(Class, Key)    \
  class Class : public EnemyState {         \
   public:                                  \
    Class() : EnemyState(StateKey::Key) {}  \
    void NextState(Enemy&, float) override; \
    void OnHit(Enemy&) override;            \
    void DoExit(Enemy&) override;           \
    void DoEnter(Enemy&) override;          \
  }

KESTRUNE_ENEMY_STATE(IdleState, IDLE_STATE);
KESTRUNE_ENEMY_STATE(CatchingState, CATCHING_STATE);
KESTRUNE_ENEMY_STATE(GotHitState, GOTHIT_STATE);
KESTRUNE_ENEMY_STATE(AttackState, ATTACK_STATE);
KESTRUNE_ENEMY_STATE(DeadState, DEAD_STATE);
KESTRUNE_ENEMY_STATE(WaitState, WAIT_STATE);
KESTRUNE_ENEMY_STATE(WakeUpState, WAKEUP_STATE);
KESTRUNE_ENEMY_STATE(ComeOutState, COMEOUT_STATE);
KESTRUNE_ENEMY_STATE(ClimbState, CLIMB_STATE);
KESTRUNE_ENEMY_STATE(ForceIdleState, FORCE_IDLE);
KESTRUNE_ENEMY_STATE(PatrolState, PATROL_STATE);
KESTRUNE_ENEMY_STATE(SnipePatrolState, SNIPE_PATROL);
KESTRUNE_ENEMY_STATE(RushingStartState, RUSH_START);
KESTRUNE_ENEMY_STATE(RushingAttackState, RUSH_ATTACK);
KESTRUNE_ENEMY_STATE(RushingEndState, RUSH_END);
KESTRUNE_ENEMY_STATE(DizzinessState, DIZZINESS);
KESTRUNE_ENEMY_STATE(EnemySkillState, SKILL_STATE);
KESTRUNE_ENEMY_STATE(JumpState, JUMP_STATE);
KESTRUNE_ENEMY_STATE(ThrowState, THROW_STATE);
KESTRUNE_ENEMY_STATE(ShoutState, SHOUT_STATE);
KESTRUNE_ENEMY_STATE(BossAttack, BOSS_ATTACK);

#undef KESTRUNE_ENEMY_STATE

}  // namespace Kestrune
