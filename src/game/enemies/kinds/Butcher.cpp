/*
 * Drives a heavy melee enemy that charges when its target is at middle distance and flinches only
 * after enough damage has piled up. Each step runs the state first; CatchingState calls DoMove,
 * which runs the skill check while the chase is not blocked, and a passed check enters RUSH_START.
 * The three rush states then carry the charge, and contact reported by an attack box can cut it
 * short. The cooldown skillCD stands still during those states, and dmg2Hurt gathers damage
 * between flinches.
 */
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/enemies/LevelQueries.h"
#include "game/enemies/kinds/EliteKinds.h"

namespace Kestrune {

REGISTER_COMPONENT(ButcherAttr);

void ButcherAttr::Reflect(Schema<ButcherAttr>& schema) {
  schema.Base<EnemyAttr>()
      .Field("rushDisMin", &ButcherAttr::rushDisMin)
      .Field("rushDisMax", &ButcherAttr::rushDisMax)
      .Field("skillCD", &ButcherAttr::skillCD)
      .Field("change2Hurt", &ButcherAttr::change2Hurt);
}

void Butcher::Init(Object& gObject, EnemyState* _state, int startAniID, bool armored, bool armed,
                   bool redEye) {
  // Built before Enemy::Init because that call already runs a first step, which may reach DoMove.
  skillScheduler = std::make_unique<TimeScheduler>(0.5f, 0.5f, [this] { DoCheckSkill(); });
  dmg2Hurt = 0;
  Enemy::Init(gObject, _state, startAniID, armored, armed, redEye);
  // Null when the attributes are of another type. DoCheckSkill then returns at once and the enemy
  // never charges through it.
  butcherAttr = dynamic_cast<ButcherAttr*>(attr.Get());
  if (butcherAttr) {
    rushThresholdMin = butcherAttr->rushDisMin;
    rushThresholdMax = butcherAttr->rushDisMax;
    // Starts at the full cooldown, so the first charge has to wait for it as well.
    skillCD = butcherAttr->skillCD;
  }
  PlayAudio("Appear");
}

void Butcher::StepAndGiveWay(float deltaTime) {
  if (state) state->NextState(*this, deltaTime);
  if (nav && nav->IsRunning() && target && target->GetTransform()) {
    Vec3 toTarget = target->GetTransform()->Position() - Position();
    // The squared distance serves as the priority: 3 away gives 9, 10 away gives 100. A charge
    // takes 0, the lowest value, whatever the distance.
    nav->SetAvoidancePriority(state == RUSH_ATTACK ? 0 : static_cast<int>(glm::dot(toTarget, toTarget)));
  }
  if (state != DEAD_STATE && attr && attr->hpGameObject) {
    if (Object* camera = level ? level->LevelCamera() : nullptr)
      attr->hpGameObject->SetRotation(camera->Rotation());
    // The bar shows only for 2 after the last hit.
    attr->hpGameObject->SetActive(Time::Now() - gotHitTime < 2);
  }
  HoldAgentOutsideChase();
}

void Butcher::DoLogic(float deltaTime) {
  StepAndGiveWay(deltaTime);
  // Time spent charging does not count: a cooldown of 6 set at the start of a rush is still 6 when
  // the rush ends.
  if (state != RUSH_START && state != RUSH_ATTACK && state != RUSH_END && butcherAttr)
    skillCD = std::clamp(skillCD - deltaTime, 0.f, butcherAttr->skillCD);
}

void Butcher::DoMove(float deltaTime) {
  // This is the only place the skill check is driven from, so a charge begins only out of a chase
  // that is not blocked.
  chaseBlocked = TurningChase(deltaTime);
  if (!chaseBlocked && skillScheduler) skillScheduler->DoUpdate(deltaTime);
}

void Butcher::DoCheckSkill() {
  if (skillCD > 0 || !butcherAttr || !CheckDistances()) return;
  // Reset before SetState, which runs the new state's first step before it returns.
  skillCD = butcherAttr->skillCD;
  SetState(RUSH_START, true);
}

// For 3 the path may hold at most two corners, its start and its end, which is a straight line. A
// partial path fails even if it is short.
bool Butcher::StraightishPathToPlayer(size_t corners) const {
  Object* player = level ? level->PlayerObject() : nullptr;
  if (!player) return false;
  NavMeshPath path =
      Navigation::CalculatePath(Position(), player->Position(), AreaMask::Of(NavMeshArea::Walkable));
  return path.status == PathStatus::Complete && path.corners.size() < corners;
}

// Both limits are exclusive: with 5 and 10, a distance of exactly 5 fails. The path search comes
// last, so it runs only when the distance fits. Distance is measured to the target, the path to
// the player.
bool Butcher::CheckDistances() {
  if (!target || !target->GetTransform()) return false;
  float distance = glm::distance(target->GetTransform()->Position(), Position());
  return distance > rushThresholdMin && distance < rushThresholdMax && StraightishPathToPlayer(3);
}

void Butcher::OnAttackBoxEnterTrigger(Collider& other, int boxID) {
  // Clears the flag RushingAttackState waits on, so its next step can go on to RUSH_END. Layer 8
  // is the one SpitterBullet treats as the player.
  if (boxID == 1 && other.Owner().Layer() == 8) SetAnimationEnd(E_ANIMATION::RUSH_ATTACK);
}

void Butcher::OnHit(const DamageProperty& dp, WeaponType weaponType, Vec3 pos, Bone _bone) {
  gotHitTime = Time::Now();
  preHp = hp;
  hurtBone = _bone;
  lastHurtPos = pos;
  lastHurtWeapon = weaponType;
  lastDP = dp;
  hp -= dp.damage;
  // Damage taken while flinching or reeling does not count towards the next flinch.
  if (state != GOTHIT_STATE && state != DIZZINESS_STATE) dmg2Hurt += dp.damage;
  float threshold = maxHp * (butcherAttr ? butcherAttr->change2Hurt : 0.1f);
  // With maxHp 1000 and a share of 0.1 the threshold is 100: hits of 60 and 50 reach 110 and
  // trigger it. The extra 10 is dropped, and the sum is cleared even if the current state ignores
  // hits.
  if (dmg2Hurt >= threshold) {
    dmg2Hurt = 0;
    if (state) state->OnHit(*this);
  }
  if (level) level->ShowHitBlood(pos, Quat(1, 0, 0, 0));
  PlayAudio("Hurt");
  SetHP();
}

void Butcher::OnAttack() {
  Enemy::OnAttack();
  SetAnimation(E_ANIMATION::ATTACK);
  lastAttackTime = Time::Now();
  // Must follow SetAnimation, which picks the AttackID read here; the sound then matches the
  // swing.
  PlayAudio(animator && animator->GetInt("AttackID") != 0 ? "Attack2" : "Attack");
}

void Butcher::RemoveDeadBodyTimer(float) {
  if (Time::Now() - deadTime <= 5) return;
  if (level && IsRegistered()) level->UnregisterEnemy(*this);
  SetActive(enemyObject.Get(), false);
}

void Butcher::OnDead() {
  if (deathReported) return;
  deathReported = true;
  KeepBodyAfterDeath();
  PlayDeadAudio();
  deadTime = Time::Now();
  ReportDeath();
  if (level) {
    level->DoKillEnemy(enemyType, lastHurtWeapon, false, keyEnemy);
    if (enemyType == EnemyType::E_DESPOT) level->SetUIDisplayEvnt(UIDisplayEvnt::BOSS_DEAD);
  }
  ResetBoneNames();
}

}  // namespace Kestrune
