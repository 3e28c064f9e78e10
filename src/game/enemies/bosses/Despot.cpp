/*
 * Runs the tyrant's charge and its fireball, from the hand to the burst. DoCheckSkill picks one of
 * the two; in a throw, event 0 makes the fireball, HoldBullet keeps it at the anchor, and event 1
 * passes it to StraightLineBullet::Init, after which it flies alone. The bullet reference shows
 * who is in charge: while it is set the boss moves and destroys the fireball, and once it is
 * cleared the projectile ends itself.
 */
#include "engine/navigation/NavMeshAgent.h"
#include "game/enemies/LevelQueries.h"
#include "game/enemies/bosses/BossCommon.h"
#include "game/enemies/bosses/Bosses.h"
#include "game/foundation/ResourceConfigScript.h"

namespace Kestrune {

REGISTER_COMPONENT(DespotAttr);

void DespotAttr::Reflect(Schema<DespotAttr>& schema) {
  schema.Base<ButcherAttr>()
      .Field("bulletAnchor", &DespotAttr::bulletAnchor)
      .Field("bulletSpeed", &DespotAttr::bulletSpeed);
}

void DespotAttr::OnAfterFrame() {
  if (lateUpdateCallBack) lateUpdateCallBack();
}

void Despot::Init(Object& gObject, EnemyState* _state, int startAniID, bool armored, bool armed,
                  bool redEye) {
  bullet = nullptr;
  Butcher::Init(gObject, _state, startAniID, armored, armed, redEye);
  despotAttr = dynamic_cast<DespotAttr*>(attr.Get());
  if (despotAttr) {
    skillCD = despotAttr->skillCD;
    // The callback keeps a bare this, so this Despot must live as long as the component can run
    // it.
    despotAttr->SetLateUpdateCallback([this] { HoldBullet(); });
  }
  if (level) level->SetUIDisplayEvnt(UIDisplayEvnt::BOSS_APPEAR);
}

void Despot::HoldBullet() {
  if (!bullet || !despotAttr || !despotAttr->bulletAnchor) return;
  bullet->SetPose(despotAttr->bulletAnchor->Position(), despotAttr->bulletAnchor->Rotation());
}

void Despot::DropBullet() {
  if (bullet) bullet->Destroy();
  bullet = nullptr;
}

void Despot::DoLogic(float deltaTime) {
  StepAndGiveWay(deltaTime);
  // A throw stops the cooldown, but a charge does not. The turning here ends once the fireball has
  // left the hand.
  if (state != SKILL_STATE) {
    if (despotAttr) skillCD = std::clamp(skillCD - deltaTime, 0.f, despotAttr->skillCD);
  } else if (bullet) {
    RotateEnemyToTarget();
  }
}

void Despot::DoCheckSkill() {
  // The cooldown is spent only when CheckDistances allows a skill; otherwise it stays at zero and
  // the next call tries again.
  if (skillCD > 0 || !despotAttr || !CheckDistances()) return;
  skillCD = despotAttr->skillCD;
  if (Random().Range(0, 2) == 0) {
    SetState(RUSH_START, true);
  } else {
    SetState(SKILL_STATE, true);
    PlayAudio("ThrowStart");
  }
}

void Despot::OnSpecialEventFrame(int id) {
  Object* player = level ? level->PlayerObject() : nullptr;
  if (id == 0 && despotAttr && despotAttr->bulletAnchor) {
    // Without this, a second event 0 before the throw would leave the first fireball behind with
    // no holder.
    DropBullet();
    Object* anchor = despotAttr->bulletAnchor.Get();
    bullet = &Instantiate(ResourceConfigScript::Instance()->despotBullet(), anchor->Position(),
                          anchor->Rotation());
    if (player) bulletDir = player->Position() - Position() - Vec3(0, 2, 0);
  } else if (id == 1 && bullet) {
    // The length of this vector sets the pace: with the player about 10 away and a bulletSpeed of
    // 5, the fireball flies at about 50 units a second.
    Vec3 direction = player ? player->Position() - Position() - Vec3(0, 2, 0) : enemyObject->Forward();
    if (auto* flight = bullet->GetInChildren<StraightLineBullet>(Search::IncludeInactive))
      flight->Init(direction, despotAttr ? despotAttr->bulletSpeed : 5, attackDamage);
    // If it were kept, HoldBullet would pull the fireball back to the hand and OnDead would
    // destroy it in flight.
    bullet = nullptr;
  }
}

void Despot::OnHit(const DamageProperty& dp, WeaponType weaponType, Vec3 pos, Bone _bone) {
  DropOnBossHit(*this);
  Butcher::OnHit(dp, weaponType, pos, _bone);
  // Sent after Butcher::OnHit, so the display gets the health as it stands after this hit.
  if (level) level->SetUIDisplayEvnt(UIDisplayEvnt::BOSS_HP_PERCENT, {hp, maxHp});
}

void Despot::OnAttackBoxEnterTrigger(Collider& other, int boxID) {
  // Layer 8 is the one StraightLineBullet treats as the player; touching other layers does not end
  // the charge.
  if (boxID != 0 || other.Owner().Layer() != 8) return;
  OnEnemyAttackBoxDisable();
  SetAnimationEnd(E_ANIMATION::RUSH_ATTACK);
}

void Despot::OnDead() {
  // A fireball still in its hand would hang in the air for good.
  DropBullet();
  Butcher::OnDead();
}

void Despot::RemoveImmediatelyWithCallBack() {
  DropBullet();
  Butcher::RemoveImmediatelyWithCallBack();
}

// ---- Its fireball

REGISTER_COMPONENT(StraightLineBullet);

void StraightLineBullet::Reflect(Schema<StraightLineBullet>& schema) {
  schema.Field("canHurtPlayer", &StraightLineBullet::canHurtPlayer)
      .Field("canHurtEnemy", &StraightLineBullet::canHurtEnemy)
      .Field("lifeTime", &StraightLineBullet::lifeTime);
}

// Until this runs canMove is false, so the fireball stays where its holder puts it and does not
// age.
void StraightLineBullet::Init(Vec3 direction, float speed, float _damage) {
  moveDir = direction;
  moveSpeed = speed;
  damage = _damage;
  canMove = true;
  age_ = 0;
}

void StraightLineBullet::OnFrame() {
  if (!canMove) return;
  // The component may sit on a child, so the root is moved to carry the whole object.
  Object& root = Owner().Root();
  root.SetPosition(root.Position() + moveDir * moveSpeed * Time::Delta());
  age_ += Time::Delta();
  if (age_ >= lifeTime) Finish();
}

// canMove is not checked, so a fireball still in the hand also bursts when it touches the player.
void StraightLineBullet::OnTriggerEnter(Collider& other) {
  int layer = other.Owner().Layer();
  if (layer == 8 && canHurtPlayer) {
    if (GameScene* level = CurrentLevel()) level->HitPlayer(damage, false, AttackType::REMOTE);
    Finish();
  } else if (layer == 9 && canHurtEnemy) {
    Finish();
  }
}

void StraightLineBullet::Finish() {
  canMove = false;
  Object& root = Owner().Root();
  // It bursts where it ends, so a miss is seen as one.
  Instantiate(ResourceConfigScript::Instance()->woodExplode(), root.Position(), Quat(1, 0, 0, 0));
  root.SetActive(false);
  root.Destroy();
}

}  // namespace Kestrune
