/*
 * Picks and lands the axe boss's skills. DoLogic cools the skill down, DoCheckSkill chooses a
 * charge or one of two swings, and the swing's events come back to OnSpecialEventFrame: first a
 * warning on the floor, then Strike, which swaps it for the effect and tests where the player
 * stands. At most one warning is kept at a time, and death and removal clear it too.
 */
#include "engine/animation/Animator.h"
#include "game/enemies/LevelQueries.h"
#include "game/enemies/bosses/BossCommon.h"
#include "game/enemies/bosses/Bosses.h"

namespace Kestrune {

REGISTER_COMPONENT(BossButcherAttr);

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
}  // namespace

void BossButcherAttr::Reflect(Schema<BossButcherAttr>& schema) {
  schema.Base<ButcherAttr>()
      .Field("skill_hold_time", &BossButcherAttr::skill_hold_time)
      .Field("skill_1_warning", &BossButcherAttr::skill_1_warning)
      .Field("skill_1_effect", &BossButcherAttr::skill_1_effect)
      .Field("skill_0_warning", &BossButcherAttr::skill_0_warning)
      .Field("skill_0_effect", &BossButcherAttr::skill_0_effect)
      .Field("damageRect", &BossButcherAttr::damageRect)
      .Field("damageSector", &BossButcherAttr::damageSector)
      .Field("testSkill", &BossButcherAttr::testSkill)
      .Field("attackRect", &BossButcherAttr::attackRect)
      .Field("attackSector", &BossButcherAttr::attackSector);
}

// An earlier life may have left a warning behind, so it goes first. On a body without
// BossButcherAttr the cast gives null, and the skills and strikes do nothing.
void BossButcher::Init(Object& gObject, EnemyState* _state, int startAniID, bool armored, bool armed,
                       bool redEye) {
  ClearWarning();
  Butcher::Init(gObject, _state, startAniID, armored, armed, redEye);
  bossAttr = dynamic_cast<BossButcherAttr*>(attr.Get());
}

void BossButcher::DoLogic(float deltaTime) {
  StepAndGiveWay(deltaTime);
  // The cooldown stands still during a charge or a swing: with a cooldown of 5 and a swing of 2
  // seconds, the next skill is ready about 7 seconds after this one began.
  bool busy = state == RUSH_START || state == RUSH_ATTACK || state == RUSH_END || state == BUTCHER_ATTACK;
  if (!busy && butcherAttr) skillCD = std::clamp(skillCD - deltaTime, 0.f, butcherAttr->skillCD);
}

void BossButcher::DoCheckSkill() {
  if (skillCD > 0 || !bossAttr || !target || !target->GetTransform()) return;
  float distance = glm::distance(target->GetTransform()->Position(), Position());
  // Leaving before the cooldown is spent means a skill can follow as soon as the target steps out
  // of reach.
  if (distance < attackRange) return;
  skillCD = bossAttr->skillCD;
  int skill = 0;
  // Beyond rushDisMax it is a charge or swing 1, about half each; nearer, it is always swing 0.
  if (distance > bossAttr->rushDisMax) {
    if (Random().Value() <= 0.5f) {
      SetState(RUSH_START, true);
      return;
    }
    skill = 1;
  }
  // Set before SetState, so the number is there when the attack state starts. A list too short for
  // the skill leaves skillHoldTime as it was.
  if (animator) animator->SetInt(SkillID, skill);
  if (skill < static_cast<int>(bossAttr->skill_hold_time.size()))
    skillHoldTime = bossAttr->skill_hold_time[skill];
  isHoldOver = false;
  SetState(BUTCHER_ATTACK, true);
}

void BossButcher::OnSpecialEventFrame(int id) {
  if (!bossAttr) return;
  switch (id) {
    case 10: ShowWarning(bossAttr->skill_0_warning.Get()); break;
    case 11: ShowWarning(bossAttr->skill_1_warning.Get()); break;
    case 0: Strike(bossAttr->skill_0_effect.Get(), true); break;
    case 1: Strike(bossAttr->skill_1_effect.Get(), false); break;
    case 999:
      if (!ShouldGoToForceIdle()) SetState(CATCHING_STATE, true);
      break;
    default: break;
  }
}

void BossButcher::ShowWarning(const Object* warningTemplate) {
  ClearWarning();
  if (warningTemplate && enemyObject)
    bossSkillWarning = &Instantiate(*warningTemplate, Position(), enemyObject->Rotation());
}

void BossButcher::ClearWarning() {
  if (bossSkillWarning) {
    bossSkillWarning->SetActive(false);
    bossSkillWarning->Destroy();
  }
  bossSkillWarning = nullptr;
}

// The boss stands in the middle of the width, so an attackRect.x of 3 reaches 1.5 to each side.
bool BossButcher::InRectangle(Vec3 p) const {
  return bossAttr && std::abs(p.x) < bossAttr->attackRect.x / 2 && p.z < bossAttr->attackRect.y;
}

// Half the full angle lies on each side, so 90 allows 45. A player at x 2, z 3 is about 34 degrees
// off and inside; at x 3, z 2 it is about 56 and outside. Turning away z <= 0 first also keeps the
// division from meeting zero.
bool BossButcher::InSector(Vec3 p) const {
  if (!bossAttr || p.z <= 0 || glm::length(p) > bossAttr->attackSector.y) return false;
  return std::atan(std::abs(p.x) / std::abs(p.z)) * kDegreesPerRadian <= bossAttr->attackSector.x / 2;
}

void BossButcher::Strike(const Object* effectTemplate, bool rectangle) {
  ClearWarning();
  if (effectTemplate && enemyObject)
    bossSkillParticle = &Instantiate(*effectTemplate, Position(), enemyObject->Rotation());
  Object* player = level ? level->PlayerObject() : nullptr;
  if (!player || !enemyObject) return;
  // The strike areas are measured in metres whatever the size the body is drawn at.
  Vec3 p = enemyObject->InverseTransformDirection(player->Position() - Position());
  if (rectangle ? InRectangle(p) : InSector(p)) {
    level->HitPlayer(attackDamage * (rectangle ? bossAttr->damageRect : bossAttr->damageSector), true,
                     AttackType::NORMAL);
  }
}

void BossButcher::OnHit(const DamageProperty& dp, WeaponType weaponType, Vec3 pos, Bone _bone) {
  DropOnBossHit(*this);
  Butcher::OnHit(dp, weaponType, pos, _bone);
}

void BossButcher::OnDead() {
  // Killed mid-swing, its brand on the floor must not stay for good.
  ClearWarning();
  Butcher::OnDead();
}

// Clears the warning here as well, so removal does not depend on OnDead having run.
void BossButcher::RemoveImmediatelyWithCallBack() {
  ClearWarning();
  Butcher::RemoveImmediatelyWithCallBack();
}

}  // namespace Kestrune
