/*
 * Moves enemies between behaviours and turns each change into animator requests. The states are
 * shared between enemies, so what belongs to one enemy is kept in Enemy and passed in. SetState
 * exits the old state, enters the new one, raises its animation flag, requests the animation and
 * runs a first step at once. Timed states then poll GetAnimationEnds until their flag is cleared.
 * As a step can itself change state, code that has called SetState, or had true from DeathTest or
 * ShouldGoToForceIdle, should leave the step directly.
 */
#include "game/enemies/states/EnemyStates.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/LevelQueries.h"

namespace Kestrune {

namespace {

// While `flag` runs the step ends; once it is over, a level that is not playing sends the enemy to
// `FORCE_IDLE`. True when the step may go on.
bool WaitFor(Enemy& enemy, E_ANIMATION flag) {
  if (!enemy.GetAnimationEnds(flag)) return false;
  // False can also mean that the state has already been changed to FORCE_IDLE, so the caller has
  // to return without another SetState.
  return !enemy.ShouldGoToForceIdle();
}

// The death test, then once `flag` is over (and the level plays) on to `next`.
void FinishInto(Enemy& enemy, E_ANIMATION flag, EnemyState* next) {
  // Tested before the flag, so an enemy killed in the middle of a clip does not have to finish it
  // first.
  if (enemy.DeathTest()) return;
  if (!WaitFor(enemy, flag)) return;
  enemy.SetState(next, true);
}

}  // namespace

// The default reaction to a hit; states that must not be interrupted override it with an empty
// body.
void EnemyState::OnHit(Enemy& enemy) { enemy.SetState(Enemy::GOTHIT_STATE, true); }
void EnemyState::DoExit(Enemy& enemy) { enemy.OnEnemyAttackBoxDisable(); }

// Every state but these reacts to a hit the base way, exits the base way and enters doing nothing.
#define BASE_HIT(Class) \
  void Class::OnHit(Enemy& enemy) { EnemyState::OnHit(enemy); }
// For states that a hit must not break off. The damage still counts, and their own DeathTest picks
// it up.
#define NO_HIT(Class) \
  void Class::OnHit(Enemy&) {}
#define BASE_EXIT(Class) \
  void Class::DoExit(Enemy& enemy) { EnemyState::DoExit(enemy); }
#define NO_ENTER(Class) \
  void Class::DoEnter(Enemy&) {}

void IdleState::NextState(Enemy& enemy, float) {
  if (enemy.DeathTest()) return;
  EnemyTarget* target = enemy.Target();
  if (!target || !target->GetTransform()) return;
  Vec3 d = target->GetTransform()->Position() - enemy.Position();
  // Compares squares to spare a root: range 10 and distance 8 give 64 < 100. Exactly at the range
  // it stays idle, whereas the wake-up tests below include their limit.
  if (glm::dot(d, d) < enemy.DetectionRange() * enemy.DetectionRange())
    enemy.SetState(Enemy::CATCHING_STATE, true);
}
BASE_HIT(IdleState)
BASE_EXIT(IdleState)
NO_ENTER(IdleState)

void CatchingState::DoEnter(Enemy& enemy) {
  // A hurt or a frozen spell leaves the agent at speed 0; kinds that move by the agent alone need it back.
  if (NavMeshAgent* nav = enemy.Nav()) nav->speed = enemy.SpeedRatio() * enemy.NavNormalSpeed();
  enemy.DoFindPath();
  enemy.PlayAudio("Walk");
}
void CatchingState::NextState(Enemy& enemy, float deltaTime) {
  if (enemy.DeathTest()) return;
  // This call may do more than ask: Boomer2 starts its dash in it and returns false, relying on
  // DoMove being reached below.
  if (enemy.CouldEnterAttackState()) {
    enemy.SetState(Enemy::ATTACK_STATE, true);
    return;
  }
  enemy.DoMove(deltaTime);
}
BASE_HIT(CatchingState)
void CatchingState::DoExit(Enemy& enemy) { enemy.StopAudio("Walk"); }

void GotHitState::DoEnter(Enemy& enemy) {
  // Stands the enemy still for the flinch. The speed comes back in CatchingState::DoEnter.
  if (NavMeshAgent* nav = enemy.Nav()) nav->speed = 0;
}
void GotHitState::NextState(Enemy& enemy, float) {
  if (enemy.DeathTest()) return;
  if (!enemy.GetAnimationEnds(E_ANIMATION::HURT)) return;
  EnemyType type = enemy.GetEnemyType();
  if (type == EnemyType::E_BUTCHER || type == EnemyType::E_DESPOT) {
    // False sends no OnDizziness trigger, but SetState still raises the DIZZINESS flag, so
    // DizzinessState waits for that animation to end.
    enemy.SetState(Enemy::DIZZINESS_STATE, false);
    return;
  }
  if (enemy.ShouldGoToForceIdle()) return;
  // A sniper-level patroller goes back to its route; other kinds pass through idle, which starts
  // the chase again if the target is in range.
  enemy.SetState(enemy.GetPreState() == Enemy::SNIPE_PATROL ? Enemy::SNIPE_PATROL : Enemy::IDLE_STATE, false);
}
void GotHitState::OnHit(Enemy& enemy) {
  // A second hit can restart the flinch, but only when the enemy allows it, so rapid fire need not
  // hold it in place.
  if (enemy.CanChangeToGotHitState()) enemy.SetState(Enemy::GOTHIT_STATE, true);
}
BASE_EXIT(GotHitState)

void AttackState::NextState(Enemy& enemy, float deltaTime) {
  if (enemy.DeathTest()) return;
  // Turns to the target throughout the swing, before the wait below can end the step.
  enemy.RotateEnemyToTarget();
  if (!WaitFor(enemy, E_ANIMATION::ATTACK)) return;
  if (enemy.CouldEnterAttackState()) {
    // Further blows call OnAttack directly and do not enter the state again. While the interval
    // has not passed, the enemy stays here and waits.
    if (enemy.CheckAttackInterval(deltaTime)) enemy.OnAttack();
    return;
  }
  enemy.SetState(Enemy::CATCHING_STATE, true);
}
NO_HIT(AttackState)
BASE_EXIT(AttackState)
NO_ENTER(AttackState)

void DeadState::NextState(Enemy& enemy, float deltaTime) { enemy.RemoveDeadBodyTimer(deltaTime); }
NO_HIT(DeadState)
BASE_EXIT(DeadState)
NO_ENTER(DeadState)

void WaitState::NextState(Enemy& enemy, float) {
  // A sleeper can be killed by a blast that never tells its state, so it must notice its own death.
  if (enemy.DeathTest()) return;
  EnemyTarget* target = enemy.Target();
  if (!target || !target->GetTransform()) return;
  Vec3 d = target->GetTransform()->Position() - enemy.Position();
  if (glm::dot(d, d) <= enemy.WakeUpRange() * enemy.WakeUpRange()) enemy.WakeUp();
}
// Being shot wakes a sleeper whatever the distance, in place of a flinch.
void WaitState::OnHit(Enemy& enemy) { enemy.WakeUp(); }
BASE_EXIT(WaitState)
NO_ENTER(WaitState)

void WakeUpState::NextState(Enemy& enemy, float) {
  FinishInto(enemy, E_ANIMATION::WAKEUP, Enemy::CATCHING_STATE);
}
NO_HIT(WakeUpState)
BASE_EXIT(WakeUpState)
NO_ENTER(WakeUpState)

void ComeOutState::NextState(Enemy& enemy, float) {
  if (enemy.DeathTest()) return;
  if (!WaitFor(enemy, E_ANIMATION::COMEOUT)) return;
  // Only E_BOMBER2 gets a walk request here; for the others SetState leaves the animator as it is.
  enemy.SetState(Enemy::CATCHING_STATE, enemy.GetEnemyType() == EnemyType::E_BOMBER2);
}
NO_HIT(ComeOutState)
BASE_EXIT(ComeOutState)
NO_ENTER(ComeOutState)

void ClimbState::NextState(Enemy& enemy, float deltaTime) {
  if (enemy.DeathTest()) return;
  // Moves the body before the flag is tested, so the last step of the climb is still carried out.
  enemy.DoClimb(deltaTime);
  if (!enemy.GetAnimationEnds(E_ANIMATION::CLIMB)) return;
  // The link is completed before any pause can idle the enemy, or it would climb again from the top.
  if (NavMeshAgent* nav = enemy.Nav()) nav->ActivateCurrentOffMeshLink(true);
  enemy.FixAndCompleteOffMeshLink();
  if (enemy.ShouldGoToForceIdle()) return;
  enemy.SetState(Enemy::CATCHING_STATE, true);
}
NO_HIT(ClimbState)
void ClimbState::DoExit(Enemy& enemy) {
  EnemyState::DoExit(enemy);
  // Also covers a climb cut short, for example by death, where the completion in NextState was
  // never reached. After a normal climb the activation is simply repeated.
  enemy.isStopFixOffset = true;
  if (NavMeshAgent* nav = enemy.Nav()) nav->ActivateCurrentOffMeshLink(true);
}
NO_ENTER(ClimbState)

// A blast can end a waiting enemy while the level stands still; it must fall rather than stand at 0.
void ForceIdleState::NextState(Enemy& enemy, float) { enemy.DeathTest(); }
BASE_HIT(ForceIdleState)
BASE_EXIT(ForceIdleState)
NO_ENTER(ForceIdleState)

void PatrolState::DoEnter(Enemy& enemy) { enemy.SetPatrolCenter(); }
void PatrolState::NextState(Enemy& enemy, float deltaTime) {
  if (enemy.DeathTest()) return;
  EnemyTarget* target = enemy.Target();
  if (target && target->GetTransform()) {
    Vec3 d = target->GetTransform()->Position() - enemy.Position();
    // Waking takes precedence over patrolling, so no patrol step is made once the target is near.
    if (glm::dot(d, d) <= enemy.WakeUpRange() * enemy.WakeUpRange()) {
      enemy.WakeUp();
      return;
    }
  }
  enemy.DoPatrol(deltaTime);
}
BASE_HIT(PatrolState)
BASE_EXIT(PatrolState)

void SnipePatrolState::DoEnter(Enemy& enemy) { enemy.DoChangeSnipePatrolAction(); }
void SnipePatrolState::NextState(Enemy& enemy, float deltaTime) {
  if (enemy.DeathTest()) return;
  enemy.DoSnipePatrol(deltaTime);
}
void SnipePatrolState::OnHit(Enemy& enemy) {
  // GotHitState reads the pre-state only when the HURT flag is over. SetState has just raised that
  // flag, so setting the pre-state afterwards is still in time.
  enemy.SetState(Enemy::GOTHIT_STATE, true);
  enemy.SetPreState(Enemy::SNIPE_PATROL);
  enemy.DoChangeToEscapeAction();
}
BASE_EXIT(SnipePatrolState)

void RushingStartState::DoEnter(Enemy& enemy) { enemy.PlayAudio("RushStart"); }
void RushingStartState::NextState(Enemy& enemy, float) {
  if (enemy.DeathTest()) return;
  // The aim is settled in this wind-up: RushingAttackState does not turn the enemy, so a target
  // that sidesteps later can be missed.
  enemy.RotateEnemyToTarget();
  if (!WaitFor(enemy, E_ANIMATION::RUSH_START)) return;
  enemy.SetState(Enemy::RUSH_ATTACK, true);
}
NO_HIT(RushingStartState)
void RushingStartState::DoExit(Enemy& enemy) { enemy.StopAudio("RushStart"); }

void RushingAttackState::DoEnter(Enemy& enemy) { enemy.PlayAudio("Rush"); }
void RushingAttackState::NextState(Enemy& enemy, float) {
  // The flag ends with the animation or earlier, when Butcher::OnAttackBoxEnterTrigger reports
  // contact.
  FinishInto(enemy, E_ANIMATION::RUSH_ATTACK, Enemy::RUSH_END);
}
NO_HIT(RushingAttackState)
void RushingAttackState::DoExit(Enemy& enemy) {
  EnemyState::DoExit(enemy);
  enemy.StopAudio("Rush");
}

void RushingEndState::NextState(Enemy& enemy, float) {
  FinishInto(enemy, E_ANIMATION::RUSH_END, Enemy::CATCHING_STATE);
}
NO_HIT(RushingEndState)
BASE_EXIT(RushingEndState)
NO_ENTER(RushingEndState)

void DizzinessState::DoEnter(Enemy& enemy) { enemy.DoDizziness(0); }
void DizzinessState::NextState(Enemy& enemy, float) {
  FinishInto(enemy, E_ANIMATION::DIZZINESS, Enemy::CATCHING_STATE);
}
NO_HIT(DizzinessState)
void DizzinessState::DoExit(Enemy& enemy) { enemy.SetAnimationEnd(E_ANIMATION::DIZZINESS); }

void EnemySkillState::NextState(Enemy& enemy, float) {
  FinishInto(enemy, E_ANIMATION::SKILL, Enemy::CATCHING_STATE);
}
NO_HIT(EnemySkillState)
BASE_EXIT(EnemySkillState)
NO_ENTER(EnemySkillState)

void JumpState::NextState(Enemy& enemy, float deltaTime) {
  if (enemy.DeathTest()) return;
  // Names no next state, so DoJump has to decide when the leap is over.
  enemy.DoJump(deltaTime);
}
NO_HIT(JumpState)
void JumpState::DoExit(Enemy& enemy) {
  EnemyState::DoExit(enemy);
  enemy.JumpStateReset();
}
NO_ENTER(JumpState)

void ThrowState::NextState(Enemy& enemy, float) {
  FinishInto(enemy, E_ANIMATION::THROW, Enemy::CATCHING_STATE);
}
NO_HIT(ThrowState)
BASE_EXIT(ThrowState)
NO_ENTER(ThrowState)

void ShoutState::NextState(Enemy& enemy, float deltaTime) {
  if (enemy.DeathTest()) return;
  // DoShout does the work of each step and returns true once the shout is done; until then the
  // state stays.
  if (!enemy.DoShout(deltaTime)) return;
  if (enemy.ShouldGoToForceIdle()) return;
  enemy.SetState(Enemy::DIZZINESS_STATE, true);
}
NO_HIT(ShoutState)
void ShoutState::DoExit(Enemy& enemy) {
  EnemyState::DoExit(enemy);
  if (GameScene* level = enemy.Level()) {
    const float hide = 0;
    // Sends a single 0 to hide the effect, on every way out, death included. The span points at a
    // local, so it is valid only during this call.
    level->SetUIDisplayEvnt(UIDisplayEvnt::SHOW_BOSS_SKILL_EFFECT, std::span<const float>(&hide, 1));
  }
}
NO_ENTER(ShoutState)

void BossAttack::NextState(Enemy& enemy, float) { enemy.DeathTest(); }
NO_HIT(BossAttack)
void BossAttack::DoExit(Enemy&) {}
NO_ENTER(BossAttack)

// Changing state, and the animator requests that go with each.

void Enemy::SetState(EnemyState* newState, bool setAnimation) {
  // Death is final: a late event or a second death test must not bring a body back or kill it again.
  if (!newState || state == DEAD_STATE) return;
  // The old state exits first, so what it stops, such as a looping sound, cannot cut off something
  // the new one has just begun.
  if (state) state->DoExit(*this);
  // During DoEnter `state` still names the old state; code called from there must not take it for
  // the new one.
  newState->DoEnter(*this);
  state = newState;
  // The flag must be up before the first step below. Otherwise GetAnimationEnds would be true at
  // once, and RUSH_START, for one, would fall straight through to RUSH_ATTACK. States left to the
  // default do not get a flag from here.
  switch (newState->key) {
    case StateKey::GOTHIT_STATE: SetAnimationStart(E_ANIMATION::HURT); break;
    case StateKey::ATTACK_STATE: SetAnimationStart(E_ANIMATION::ATTACK); break;
    case StateKey::DEAD_STATE: SetAnimationStart(E_ANIMATION::DIE); break;
    case StateKey::WAKEUP_STATE: SetAnimationStart(E_ANIMATION::WAKEUP); break;
    case StateKey::COMEOUT_STATE: SetAnimationStart(E_ANIMATION::COMEOUT); break;
    case StateKey::ANGERY_STATE: SetAnimationStart(E_ANIMATION::ANGERY); break;
    case StateKey::CLIMB_STATE: SetAnimationStart(E_ANIMATION::CLIMB); break;
    case StateKey::RUSH_START: SetAnimationStart(E_ANIMATION::RUSH_START); break;
    case StateKey::RUSH_ATTACK: SetAnimationStart(E_ANIMATION::RUSH_ATTACK); break;
    case StateKey::RUSH_END: SetAnimationStart(E_ANIMATION::RUSH_END); break;
    case StateKey::DIZZINESS: SetAnimationStart(E_ANIMATION::DIZZINESS); break;
    case StateKey::EXPLOD_STATE: SetAnimationStart(E_ANIMATION::EXPLOD); break;
    case StateKey::SKILL_STATE: SetAnimationStart(E_ANIMATION::SKILL); break;
    case StateKey::THROW_STATE: SetAnimationStart(E_ANIMATION::THROW); break;
    default: break;
  }
  if (setAnimation) SetStateAnimation(newState->key);
  // May change state again before it returns: idle with a target in reach can pass through
  // CATCHING_STATE into ATTACK_STATE within one call. After SetState, `state` need not be the
  // state asked for.
  newState->NextState(*this, Time::Delta());
}

bool Enemy::SetStateAnimation(StateKey key) {
  E_ANIMATION ani = E_ANIMATION::NONE;
  switch (key) {
    case StateKey::CATCHING_STATE:
    case StateKey::PATHWALK_STATE: ani = E_ANIMATION::WALK; break;
    case StateKey::GOTHIT_STATE: ani = E_ANIMATION::HURT; break;
    case StateKey::PATROL_STATE: ani = E_ANIMATION::PATROL; break;
    // Left to the virtual OnAttack, in which each kind picks its sound and requests the animation
    // itself.
    case StateKey::ATTACK_STATE: OnAttack(); return true;
    case StateKey::DEAD_STATE: ani = E_ANIMATION::DIE; break;
    case StateKey::WAIT_STATE: ani = E_ANIMATION::WAIT; break;
    case StateKey::WAKEUP_STATE: ani = E_ANIMATION::WAKEUP; break;
    case StateKey::COMEOUT_STATE: ani = E_ANIMATION::COMEOUT; break;
    case StateKey::ANGERY_STATE: ani = E_ANIMATION::ANGERY; break;
    case StateKey::CLIMB_STATE: ani = E_ANIMATION::CLIMB; break;
    case StateKey::RUSH_START: ani = E_ANIMATION::RUSH_START; break;
    case StateKey::RUSH_END: ani = E_ANIMATION::RUSH_END; break;
    case StateKey::DIZZINESS: ani = E_ANIMATION::DIZZINESS; break;
    case StateKey::EXPLOD_STATE: ani = E_ANIMATION::EXPLOD; break;
    case StateKey::SKILL_STATE:
    case StateKey::BOSS_ATTACK: ani = E_ANIMATION::SKILL; break;
    case StateKey::FORCE_IDLE: ani = E_ANIMATION::FORCE_IDLE; break;
    case StateKey::THROW_STATE: ani = E_ANIMATION::THROW; break;
    case StateKey::SHOUT_STATE: ani = E_ANIMATION::SHOUT; break;
    case StateKey::JUMP_STATE: ani = E_ANIMATION::JUMP; break;
    // States such as RUSH_ATTACK and IDLE_STATE send no request, so the animator goes on as it
    // was.
    default: return false;
  }
  SetAnimation(ani);
  return true;
}

// Values such as ActionID stay until they are overwritten, while a trigger asks for one
// transition. Values that go with a trigger are written before it, so the transition starts with
// the right ones.
void Enemy::SetAnimation(E_ANIMATION ani) {
  if (!animator) return;
  Animator& a = *animator;
  switch (ani) {
    case E_ANIMATION::COMEOUT: a.SetInt("ActionID", 1); break;
    case E_ANIMATION::WAIT: a.SetInt("ActionID", 2); break;
    case E_ANIMATION::WAKEUP: a.SetTrigger("OnWakeup"); break;
    case E_ANIMATION::WALK: a.SetInt("ActionID", 4); break;
    case E_ANIMATION::ATTACK:
      // Drawn afresh for each attack. Butcher::OnAttack reads it back to choose its sound.
      a.SetInt("AttackID", Random().Range(0, attr ? attr->attackAniNum : 0));
      a.SetInt("ActionID", 5);
      a.SetTrigger("OnAttack");
      break;
    case E_ANIMATION::HURT:
      preHurtBone = hurtBone;
      // Both values come from the last hit, so OnHit has to record them before it lets the state
      // change.
      a.SetBool("MiddleSpineRight", middleSpineRight);
      a.SetInt("HurtBone", static_cast<int>(hurtBone));
      a.SetTrigger("OnHurt");
      break;
    case E_ANIMATION::DIE: a.SetTrigger("OnDie"); break;
    case E_ANIMATION::ANGERY:
      a.SetBool("Angery", true);
      a.SetTrigger("OnAngery");
      break;
    // Every climb type other than UP uses the step-out animation.
    case E_ANIMATION::CLIMB: a.SetTrigger(toClimb == ClimbType::UP ? "OnClimb" : "OnStepOut"); break;
    case E_ANIMATION::RUSH_START: a.SetTrigger("OnRush"); break;
    case E_ANIMATION::RUSH_END: a.SetTrigger("OnRushEnd"); break;
    case E_ANIMATION::DIZZINESS: a.SetTrigger("OnDizziness"); break;
    case E_ANIMATION::EXPLOD: a.SetTrigger("OnExplod"); break;
    case E_ANIMATION::SKILL: a.SetTrigger("OnSkill"); break;
    case E_ANIMATION::FORCE_IDLE:
      a.SetInt("ActionID", 16);
      a.SetTrigger("ForceIdle");
      break;
    case E_ANIMATION::THROW: a.SetTrigger("Throw"); break;
    case E_ANIMATION::SHOUT: a.SetTrigger("Shout"); break;
    case E_ANIMATION::PATROL: a.SetInt("ActionID", 19); break;
    case E_ANIMATION::JUMP: a.SetInt("ActionID", 20); break;
    default: break;
  }
}

// More than a question: it changes the state when it returns true. An enemy without a level counts
// as one whose level is not playing.
bool Enemy::ShouldGoToForceIdle() {
  if (level && level->IsPlayingOrWaitForEnd()) return false;
  SetState(FORCE_IDLE, true);
  return true;
}

// A raised flag means the animation is still running. NONE and AnimationCount stand for no
// animation and count as over; this also keeps them from being used as an index.
bool Enemy::GetAnimationEnds(E_ANIMATION ani) const {
  if (ani == E_ANIMATION::NONE || ani == E_ANIMATION::AnimationCount) return true;
  return !animationState[static_cast<size_t>(ani)];
}

}  // namespace Kestrune
