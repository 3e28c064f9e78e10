/*
 * Ties an enemy's body to the Enemy that owns it and plans its patrols. Attack boxes sort trigger
 * contacts by layer into damage, while clip events and animator state hooks pass on to the owner;
 * each holds a plain Enemy pointer and drops what arrives while that is null. EnemyAttr::SetEnemy
 * binds the boxes; the listeners are bound separately. For patrols, SetPatrolCenter comes first
 * and starts a rest, InRest is then called with the frame time until it returns false, and
 * ResetPatrolRestTime starts the next round.
 */
#include "game/enemies/EnemyParts.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMesh.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/LevelQueries.h"

namespace Kestrune {

REGISTER_COMPONENT(BoneInfo);
REGISTER_COMPONENT(RagdollAttr);
REGISTER_COMPONENT(EnemyAttr);
REGISTER_COMPONENT(EnemyAttackBox);
REGISTER_COMPONENT(EnemyAnimatorEventListener);
REGISTER_COMPONENT(SnipePatrolPointInfo);
// BaseListener is not registered, since it only carries the enemy pointer that these hooks share.
REGISTER_STATE_HOOK(AngeryListener);
REGISTER_STATE_HOOK(AttackListener);
REGISTER_STATE_HOOK(ComeOutListener);
REGISTER_STATE_HOOK(HurtListener);
REGISTER_STATE_HOOK(WakeUpListener);
REGISTER_STATE_HOOK(EnemyAnimationListener);

void BoneInfo::Reflect(Schema<BoneInfo>& schema) {
  schema.Field("bones", &BoneInfo::bones)
      .Field("specialBones", &BoneInfo::specialBones)
      .Field("meshs", &BoneInfo::meshs)
      .Field("boneNames", &BoneInfo::boneNames)
      .Field("specialBoneNames", &BoneInfo::specialBoneNames)
      .Field("armors", &BoneInfo::armors)
      .Field("weapons", &BoneInfo::weapons);
}

// Visits every set and weapon, so the earlier choice is switched off in the same pass. An ID
// outside the list hides them all. A piece must belong to one set only: listed in sets 0 and 1
// with armorID 0, it would be shown and then hidden again.
void BoneInfo::SetArmorsAndWeapons(int armorID, int weaponID) {
  for (int i = 0; i < static_cast<int>(armors.size()); ++i) {
    for (const Ref<Object>& piece : armors[i].armors) SetActive(piece.Get(), i == armorID);
  }
  for (int i = 0; i < static_cast<int>(weapons.size()); ++i) SetActive(weapons[i].Get(), i == weaponID);
}

// An index outside the list gives null, and so can an empty entry, so callers must check the
// result.
Object* BoneInfo::BoneAt(int index) const {
  if (index < 0 || index >= static_cast<int>(bones.size())) return nullptr;
  return bones[index].Get();
}

// The `enemy` pointer stays out of the schema because SetEnemy binds it at run time. The range is
// registered as "attackRange", without the member's underscore.
void EnemyAttr::Reflect(Schema<EnemyAttr>& schema) {
  schema.Base<BoneInfo>()
      .Field("needCombineMesh", &EnemyAttr::needCombineMesh)
      .Field("canBreakLimbs", &EnemyAttr::canBreakLimbs)
      .Field("attackRange", &EnemyAttr::_attackRange)
      .Field("aimBone", &EnemyAttr::aimBone)
      .Field("redEye", &EnemyAttr::redEye)
      .Field("attackAniNum", &EnemyAttr::attackAniNum)
      .Field("walkAniNum", &EnemyAttr::walkAniNum)
      .Field("attackInterval", &EnemyAttr::attackInterval)
      .Field("patrolSpeed", &EnemyAttr::patrolSpeed)
      .Field("walkSpeed", &EnemyAttr::walkSpeed)
      .Field("runSpeed", &EnemyAttr::runSpeed)
      .Field("hpGameObject", &EnemyAttr::hpGameObject)
      .Field("hpSlider", &EnemyAttr::hpSlider)
      .Field("allParticles", &EnemyAttr::allParticles)
      .Field("attackBox", &EnemyAttr::attackBox)
      .Field("attackBoxScript", &EnemyAttr::attackBoxScript)
      .Field("oneShotKill", &EnemyAttr::oneShotKill)
      .Field("isCritical", &EnemyAttr::isCritical);
}

// Each box's ID is its place in attackBoxScript. Empty entries are skipped but still use up their
// number, so with entry 1 empty the boxes get IDs 0 and 2. Passing null unbinds the boxes, which
// then ignore contacts.
void EnemyAttr::SetEnemy(Enemy* _enemy) {
  enemy = _enemy;
  for (int i = 0; i < static_cast<int>(attackBoxScript.size()); ++i) {
    if (attackBoxScript[i]) attackBoxScript[i]->SetEnemy(_enemy, i);
  }
}

// Switches the colliders only; the box scripts stay bound to their enemy.
void EnemyAttr::SetAttackBoxesEnabled(bool enabled) {
  for (const Ref<Collider>& box : attackBox) {
    if (box) box->SetEnabled(enabled);
  }
}

// The check on thisEnemy here covers the three CheckHit methods, which use it without testing it.
// A dead enemy's boxes may still touch things, but do no harm.
void EnemyAttackBox::OnTriggerEnter(Collider& other) {
  if (!thisEnemy || thisEnemy->IsDead()) return;
  int layer = other.Owner().Layer();
  if (layer == 8) {
    CheckHitPlayer(boxID);
  } else if (layer == 30) {
    CheckHitNPC(other.Owner(), boxID);
  } else if (layer == 9 || layer == 27) {
    CheckHitEnemy(other);
  }
  // Runs for every layer, so the enemy also hears of contacts that dealt no damage above.
  thisEnemy->OnAttackBoxEnterTrigger(other, boxID);
}

void EnemyAttackBox::CheckHitPlayer(int) {
  if (GameScene* level = thisEnemy->Level()) {
    if (Player* player = level->GetPlayer())
      player->OnHit(thisEnemy->AttackDamage(), thisEnemy->AttAttribute().isCritical, AttackType::NORMAL);
  }
}

// The struck collider can sit on a child object, so the target is looked up through its parents.
void EnemyAttackBox::CheckHitNPC(Object& obj, int) {
  auto* npc = obj.GetInParents<EnemyTarget>();
  if (!npc) {
    Log::Error("npc onhit is null  name = {}", obj.Name());
    return;
  }
  npc->OnHit(thisEnemy->AttackDamage(), thisEnemy->AttAttribute().isCritical, AttackType::NORMAL);
}

void EnemyAttackBox::CheckHitEnemy(Collider& other) {
  GameScene* level = thisEnemy->Level();
  if (!level) return;
  std::string_view objectName = other.Owner().Name();
  // Kept corpses and bodies between owners carry their own bone names again: such a touch is no blow.
  size_t bar = objectName.find('|');
  // The text before the bar is the victim's ID: "17|Head" looks up enemy "17". A name without a
  // bar belongs to no living enemy.
  if (bar == std::string_view::npos) return;
  Enemy* victim = level->GetEnemyByID(std::string(objectName.substr(0, bar)));
  // A wide swing passes through the striker's own body, which is no blow.
  if (!victim || victim == thisEnemy) return;
  // With oneShotKill the blow carries the victim's full health, so 500 for a victim with a maximum
  // of 500, however little the striker's own damage is.
  float damage = thisEnemy->AttAttribute().oneShotKill ? victim->MaxHp() : thisEnemy->AttackDamage();
  // The box's own position is passed as the origin of the blow, and the middle spine is always the
  // bone hit, whichever part was touched.
  victim->OnHit(DamageProperty(damage), WeaponType::NoGun, Position(), Bone::MiddleSpine);
}

// The handler strings are separate from the C++ method names, so renaming a method must leave its
// string as the clips spell it.
void EnemyAnimatorEventListener::Reflect(Schema<EnemyAnimatorEventListener>& schema) {
  schema.Handler("OnEnemyAttackFrameLeftHand", &EnemyAnimatorEventListener::OnEnemyAttackFrameLeftHand)
      .Handler("OnEnemyAttackFrameRightHand", &EnemyAnimatorEventListener::OnEnemyAttackFrameRightHand)
      .Handler("OnEnemyAttackFrame", &EnemyAnimatorEventListener::OnEnemyAttackFrame)
      .Handler("OnEnemyPlayParticle", &EnemyAnimatorEventListener::OnEnemyPlayParticle)
      .Handler("OneEnemyAnimationOver", &EnemyAnimatorEventListener::OneEnemyAnimationOver)
      .Handler("OnDeadAnimationOver", &EnemyAnimatorEventListener::OnDeadAnimationOver)
      .Handler("ShakeCamera", &EnemyAnimatorEventListener::ShakeCamera)
      .Handler("OnEnemySpecialEventFrame", &EnemyAnimatorEventListener::OnEnemySpecialEventFrame)
      .Handler("OnEnemyAttackBoxEnable", &EnemyAnimatorEventListener::OnEnemyAttackBoxEnable)
      .Handler("OnEnemyAttackBoxDisable", &EnemyAnimatorEventListener::OnEnemyAttackBoxDisable)
      .Handler("StopFixOffset", &EnemyAnimatorEventListener::StopFixOffset)
      .Handler("StartJumpOffset", &EnemyAnimatorEventListener::StartJumpOffset);
}

void EnemyAnimatorEventListener::OnEnemyAttackFrameLeftHand() {
  if (enemy) enemy->OnAttackEventFrame(true);
}
void EnemyAnimatorEventListener::OnEnemyAttackFrameRightHand() {
  if (enemy) enemy->OnAttackEventFrame(false);
}
void EnemyAnimatorEventListener::OnEnemyAttackFrame() {
  if (enemy) enemy->OnAttackEventFrame();
}
void EnemyAnimatorEventListener::OnEnemyPlayParticle(int index) {
  if (enemy) enemy->OnPlayParticle(index);
}
// The clip's number is cast without a range check, so it has to match a value of E_ANIMATION.
void EnemyAnimatorEventListener::OneEnemyAnimationOver(int aniKey) {
  if (enemy) enemy->SetAnimationEnd(static_cast<E_ANIMATION>(aniKey));
}
void EnemyAnimatorEventListener::ShakeCamera(int _id) {
  if (enemy) enemy->ShakeCamera(_id);
}
void EnemyAnimatorEventListener::OnEnemySpecialEventFrame(int id) {
  if (enemy) enemy->OnSpecialEventFrame(id);
}
void EnemyAnimatorEventListener::OnEnemyAttackBoxEnable(int boxID) {
  if (enemy) enemy->OnEnemyAttackBoxEnable(boxID);
}
void EnemyAnimatorEventListener::OnEnemyAttackBoxDisable() {
  if (enemy) enemy->OnEnemyAttackBoxDisable();
}
void EnemyAnimatorEventListener::StopFixOffset() {
  if (enemy) enemy->StopFixOffset();
}
void EnemyAnimatorEventListener::StartJumpOffset() {
  if (enemy) enemy->StartDoJumpOffset();
}

void AngeryListener::OnStateEnter(Animator&, const StateInfo&) {
  if (enemy) enemy->SetAnimationStart(E_ANIMATION::ANGERY);
}
// A normalized time of 1 is one full play. Leaving at 0.6 therefore reports no end, unlike the
// hooks below, which report it on every exit.
void AngeryListener::OnStateExit(Animator&, const StateInfo& state) {
  if (enemy && state.normalizedTime >= 1) enemy->SetAnimationEnd(E_ANIMATION::ANGERY);
}
void AttackListener::OnStateExit(Animator&, const StateInfo&) {
  if (enemy) enemy->SetAnimationEnd(E_ANIMATION::ATTACK);
}
void ComeOutListener::OnStateExit(Animator&, const StateInfo&) {
  if (enemy) enemy->SetAnimationEnd(E_ANIMATION::COMEOUT);
}
void HurtListener::OnStateEnter(Animator&, const StateInfo&) {
  if (enemy) enemy->SetAnimationStart(E_ANIMATION::HURT);
}
void HurtListener::OnStateExit(Animator&, const StateInfo&) {
  if (enemy) enemy->SetAnimationEnd(E_ANIMATION::HURT);
}
void WakeUpListener::OnStateExit(Animator&, const StateInfo&) {
  if (enemy) enemy->SetAnimationEnd(E_ANIMATION::WAKEUP);
}

void EnemyAnimationListener::Reflect(Schema<EnemyAnimationListener>& schema) {
  schema.Field("curAnimationState", &EnemyAnimationListener::curAnimationState)
      .Field("ListenIntoStateEnter", &EnemyAnimationListener::ListenIntoStateEnter)
      .Field("ListenIntoStateUpdate", &EnemyAnimationListener::ListenIntoStateUpdate)
      .Field("ListenIntoStateExit", &EnemyAnimationListener::ListenIntoStateExit)
      .Field("loopTimes", &EnemyAnimationListener::loopTimes);
}
void EnemyAnimationListener::OnStateEnter(Animator&, const StateInfo&) {
  if (enemy && ListenIntoStateEnter) enemy->SetAnimationStart(curAnimationState);
}
// Reports the end while the state is still running: with loopTimes 2, nothing happens at 1.9 and
// the call comes from 2.0 on. It repeats on each later update until the state is left, and once
// more on exit if ListenIntoStateExit is set.
void EnemyAnimationListener::OnStateUpdate(Animator&, const StateInfo& state) {
  if (enemy && ListenIntoStateUpdate && state.normalizedTime >= loopTimes)
    enemy->SetAnimationEnd(curAnimationState);
}
void EnemyAnimationListener::OnStateExit(Animator&, const StateInfo&) {
  if (enemy && ListenIntoStateExit) enemy->SetAnimationEnd(curAnimationState);
}

// Centre, target, rest time and path index are worked out while running and stay out of the
// schema.
void EnemyPatrolInfo::Reflect(Schema<EnemyPatrolInfo>& schema) {
  schema.Field("patrolRadius", &EnemyPatrolInfo::patrolRadius)
      .Field("patrolPath", &EnemyPatrolInfo::patrolPath)
      .Field("patrolInPath", &EnemyPatrolInfo::patrolInPath);
}

// A centre within 1e-5 of the origin counts as not yet set. Once a centre is stored, later calls
// return before the reset, so they do not restart a running rest.
void EnemyPatrolInfo::SetPatrolCenter(Vec3 _patrolCenter) {
  if (glm::dot(patrolCenter, patrolCenter) >= 1e-10f) return;
  patrolCenter = _patrolCenter;
  ResetPatrolRestTime();
}

// Starts a rest. Without a usable path it lasts 1 to 6 seconds at random, and the target is still
// to be found during it; on a path the target is picked here at once. The empty-path test also
// keeps the modulo below from dividing by zero.
void EnemyPatrolInfo::ResetPatrolRestTime() {
  if (!patrolInPath || patrolPath.empty()) {
    patrolRestTime = Random().Range(1.f, 6.f);
    findPatrolTargetInRest = false;
    return;
  }
  // The rest belongs to the point being left, so it is read before the index moves on. A resetTime
  // of 0 leaves patrolRestTime as it was, normally already run out, so the enemy goes straight on.
  if (pathIndex >= 0 && pathIndex < static_cast<int>(patrolPath.size()) &&
      patrolPath[pathIndex].resetTime > 0) {
    patrolRestTime = patrolPath[pathIndex].resetTime;
  }
  // Wraps round at the end: with three points, index 2 is followed by 0. As pathIndex starts at 0,
  // the first target is point 1. A point without an object keeps the former target.
  pathIndex = (pathIndex + 1) % static_cast<int>(patrolPath.size());
  if (patrolPath[pathIndex].trans) patrolTarget = patrolPath[pathIndex].trans->Position();
  findPatrolTargetInRest = true;
}

// Makes one random try and changes nothing if it fails. The mesh is sampled up to a radius away
// from the candidate, so the target may lie as far as two radii from the centre.
bool EnemyPatrolInfo::DoFindPatrolPoint(Vec3 currentPos) {
  Vec3 candidate = patrolCenter + Random().InsideUnitSphere() * patrolRadius;
  auto hit = Navigation::SamplePosition(candidate, patrolRadius);
  if (!hit) return false;
  Vec3 d = hit->position - currentPos;
  // Refuses points nearer than a third of the radius, compared as squares: radius 3 gives 9 / 9 =
  // 1, so at least one unit away.
  if (glm::dot(d, d) < patrolRadius * patrolRadius / 9) return false;
  patrolTarget = hit->position;
  findPatrolTargetInRest = true;
  return true;
}

// Still returns true in the call that uses up the rest; the next one returns false.
bool EnemyPatrolInfo::InRest(float deltaTime, Vec3 pos) {
  if (patrolRestTime <= 0) return false;
  CaculatePatrolRestTime(deltaTime, pos);
  return true;
}

// Time runs only once a target is known. Until then each call spends its turn on one search, so a
// rest cannot end without a target and lasts longer when searches fail.
void EnemyPatrolInfo::CaculatePatrolRestTime(float deltaTime, Vec3 pos) {
  if (findPatrolTargetInRest) {
    patrolRestTime -= deltaTime;
  } else {
    DoFindPatrolPoint(pos);
  }
}

// Leaves the centre to SetPatrolCenter. The path is followed only if patrolInPath is set as well.
void EnemyPatrolInfo::Init(float _patrolRadius, Vec3, std::vector<PatrolPathPoint> _patrolPath) {
  patrolPath = std::move(_patrolPath);
  patrolRadius = _patrolRadius;
}

// tempWait is left out: it is the running countdown, which Reset fills from waitTime.
void SnipePatrolPointInfo::Reflect(Schema<SnipePatrolPointInfo>& schema) {
  schema.Field("waitAction", &SnipePatrolPointInfo::waitAction)
      .Field("waitTime", &SnipePatrolPointInfo::waitTime)
      .Field("patrolAnimationName", &SnipePatrolPointInfo::patrolAnimationName)
      .Field("speed", &SnipePatrolPointInfo::speed)
      .Field("nextPoint", &SnipePatrolPointInfo::nextPoint)
      .Field("isEscape", &SnipePatrolPointInfo::isEscape)
      .Field("removeAndDetectMission", &SnipePatrolPointInfo::removeAndDetectMission);
}

}  // namespace Kestrune
