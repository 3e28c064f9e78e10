/*
 * Carries one enemy from spawn to corpse: Init binds it to a body and its data, DoLogic advances
 * the current state, OnHit takes health and lets the state react, and OnDead replaces the body
 * with a ragdoll or loose limbs. The state objects are shared between enemies, so what belongs to
 * a single enemy lives in Enemy and is passed to them by reference. Bodies come from a pool, so
 * Init must undo what an earlier life left behind. Leaving play means reporting to the spawner,
 * unregistering from the level and giving the bones their old names back.
 */
#include "game/enemies/Enemy.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/EnemyFactory.h"
#include "game/enemies/LevelQueries.h"
#include "game/foundation/Constants.h"
#include "game/foundation/QualityManager.h"
#include "game/foundation/ResourceConfigScript.h"

namespace Kestrune {

namespace {

// One object per state serves all enemies. A non-static field added to a state class would
// therefore be shared by every enemy in that state; per-enemy data belongs in Enemy.
IdleState idleState;
CatchingState catchingState;
GotHitState gotHitState;
AttackState attackState;
DeadState deadState;
WaitState waitState;
WakeUpState wakeUpState;
ComeOutState comeOutState;
ClimbState climbState;
ForceIdleState forceIdleState;
PatrolState patrolState;
SnipePatrolState snipePatrolState;
RushingStartState rushStartState;
RushingAttackState rushAttackState;
RushingEndState rushEndState;
DizzinessState dizzinessState;
EnemySkillState skillState;
JumpState jumpState;
ThrowState throwState;
ShoutState shoutState;
BossAttack bossAttack;

constexpr const char* kAudioNames[] = {"Appear", "Shout", "Walk", "Attack",     "Attack2", "RushStart",
                                       "Rush",   "Hurt",  "Dead", "ThrowStart", "Throw"};

// Picks the data row that health and damage are read from. Types without a case of their own fall
// to NORMAL, so a newly added type gets normal values until it is listed here.
DataCenter::EnemyDataType DataTypeOf(EnemyType type) {
  using DataCenter::EnemyDataType;
  switch (type) {
    case EnemyType::E_SPITTER: return EnemyDataType::SPITTER;
    case EnemyType::E_BUTCHER: return EnemyDataType::BUTCHER;
    case EnemyType::E_BOMBER: return EnemyDataType::BOMBER;
    case EnemyType::E_DESPOT: return EnemyDataType::DESPOT;
    case EnemyType::E_BOSS_FAT: return EnemyDataType::BOSS_BOMBER;
    case EnemyType::E_BOSS_BUTCHER: return EnemyDataType::BOSS_BUTCHER;
    case EnemyType::E_BOMBER2: return EnemyDataType::BOMBER2;
    default: return EnemyDataType::NORMAL;
  }
}

}  // namespace

// Multiplier for enemy health and damage, larger the lower the power ratio. The bounds are
// exclusive: 0.79 gives 6, 0.8 gives 3, and 1 or more gives 1, so a base health of 100 becomes 300
// at a ratio of 0.9.
float Enemy::UnderPowerFactor(float ratio) {
  if (ratio < 0.8f) return 6;
  if (ratio < 1) return 3;
  return 1;
}

// States are told apart by these addresses, as in state == WAIT_STATE, so each name must keep
// pointing at its one shared object.
EnemyState* const Enemy::IDLE_STATE = &idleState;
EnemyState* const Enemy::CATCHING_STATE = &catchingState;
EnemyState* const Enemy::GOTHIT_STATE = &gotHitState;
EnemyState* const Enemy::ATTACK_STATE = &attackState;
EnemyState* const Enemy::DEAD_STATE = &deadState;
EnemyState* const Enemy::WAIT_STATE = &waitState;
EnemyState* const Enemy::WAKEUP_STATE = &wakeUpState;
EnemyState* const Enemy::COMEOUT_STATE = &comeOutState;
EnemyState* const Enemy::CLIMB_STATE = &climbState;
EnemyState* const Enemy::FORCE_IDLE = &forceIdleState;
EnemyState* const Enemy::PATROL_STATE = &patrolState;
EnemyState* const Enemy::SNIPE_PATROL = &snipePatrolState;
EnemyState* const Enemy::RUSH_START = &rushStartState;
EnemyState* const Enemy::RUSH_ATTACK = &rushAttackState;
EnemyState* const Enemy::RUSH_END = &rushEndState;
EnemyState* const Enemy::DIZZINESS_STATE = &dizzinessState;
EnemyState* const Enemy::SKILL_STATE = &skillState;
EnemyState* const Enemy::JUMP_STATE = &jumpState;
EnemyState* const Enemy::THROW_STATE = &throwState;
EnemyState* const Enemy::SHOUT_STATE = &shoutState;
EnemyState* const Enemy::BUTCHER_ATTACK = &bossAttack;

// Prepares the enemy for a new life on gObject, which may be fresh or pooled. The order matters:
// components are found first, then the body is restored, then attributes are read from it, and the
// starting state is entered only after that.
void Enemy::Init(Object& gObject, EnemyState* _state, int startAniID, bool armored, bool armed, bool redEye) {
  ClearAllAnimationStateTag();
  level = CurrentLevel();
  enemyObject = &gObject;
  animator = gObject.GetInChildren<Animator>(Search::IncludeInactive);
  // Both timers capture this as a raw pointer, so the enemy must stay at its address while they
  // live. A new Init replaces the earlier pair.
  findPathScheduler = std::make_unique<TimeScheduler>(0.5f, 0.f, [this] { DoFindPath(); });
  checkTargetSchduler = std::make_unique<TimeScheduler>(
      1.f, 0.f, [this] { DoCheckTarget(); }, [this] { return forceFocusTarget == nullptr; });
  nav = gObject.Get<NavMeshAgent>();
  // Has to run before InitEnemyAttribute, which records nav->speed as the normal speed. A pooled
  // agent left at 0 by a freeze would otherwise be recorded as having a normal speed of 0.
  RestoreBody(gObject);
  if (nav) nav->SetEnabled(true);
  detectionRange = 150;
  InitEnemyAttribute(gObject, armored, armed, redEye);
  if (animator) {
    animator->SetBool("isElite", isRedEye);
    animator->SetBool("IsWeaponed", isArmed);
    animator->SetInt("StartAniID", startAniID);
    animator->SetInt("WalkID", Random().Range(0, walkAniNum));
  }
  InitAudios();
  InitAnimatorListener();
  SetEnemyHpToAnimator();
  OnEnemyAttackBoxDisable();
  DoCheckTarget();
  // Called with false as well, so that a reused body loses the slow animation speed and red mask
  // of its last use, while one spawned during bullet time starts out slowed.
  DoChange2BulletTime(level && level->IsInBulletTime());
  // Health, target and animator parameters are set by now, so a state that reads them on entry
  // finds the values of this life.
  SetState(_state, true);
  if (startAniID == kGroundComeOut && _state == COMEOUT_STATE)
    PlaceEffect(&ResourceConfigScript::EnemyComeOutParticle, Position(), gObject.Rotation());
}

// Takes the getter as a member pointer rather than the effect itself, so the config's null check
// sits in one place and the getter runs only when a config exists.
void Enemy::PlaceEffect(const Object& (ResourceConfigScript::*effect)(), Vec3 position, Quat rotation) {
  ResourceConfigScript* effects = ResourceConfigScript::Instance();
  if (!effects) return;
  const Object& made = (effects->*effect)();
  Instantiate(made, position, rotation);
}

void Enemy::RestoreBody(Object& body) {
  // A crushed death switches bones and pieces off, and a freeze or a hurt leaves the agent at speed 0: a
  // body taken again from the pool must be whole.
  for (Collider* collider : body.GetAllInChildren<Collider>(Search::IncludeInactive))
    collider->SetEnabled(true);
  for (MeshRenderer* renderer : body.GetAllInChildren<MeshRenderer>(Search::IncludeInactive)) {
    renderer->SetEnabled(true);
  }
  // Reverses CreateLimbs, which deactivates a severed bone and scales it to zero.
  if (auto* bones = body.Get<EnemyAttr>()) {
    for (const Ref<Object>& bone : bones->bones) {
      if (!bone) continue;
      bone->SetActive(true);
      bone->SetLocalScale(Vec3(1));
    }
  }
  colliderEnable = true;
  frozen = false;
  // Everything was just enabled above, so the list of renderers hidden by SetVisible would be
  // stale.
  allRenders.clear();
  if (nav) {
    // The pooled agent's own values may have been altered, so speed and stopping distance are read
    // back from the prefab named after the enemy type. Without such a prefab, or an agent on it,
    // the current values stay.
    std::string path = "Prefabs/zombies/" + EnumName(enemyType);
    if (TemplateExists(path)) {
      if (auto* original = LoadTemplate(path).Get<NavMeshAgent>()) {
        nav->speed = original->speed;
        nav->stoppingDistance = original->stoppingDistance;
      }
    }
  }
  if (animator) animator->speed = 1;
}

void Enemy::InitEnemyAttribute(Object& _obj, bool armored, bool armed, bool redEye) {
  attr = &_obj.Require<EnemyAttr>();
  attr->SetEnemy(this);
  if (auto* listener = _obj.GetInChildren<EnemyAnimatorEventListener>(Search::IncludeInactive)) {
    listener->enemy = this;
  }
  dataType = DataTypeOf(enemyType);
  isArmored = armored;
  isArmed = armed;
  isRedEye = redEye;
  // The index is -1 when nothing is worn or there is nothing to choose from. Both indexes are kept
  // because CreateRagdoll passes them on, so that the corpse wears the same pieces as the living
  // body.
  armorID = armored && !attr->armors.empty() ? Random().Range(0, static_cast<int>(attr->armors.size())) : -1;
  armID = armed && !attr->weapons.empty() ? Random().Range(0, static_cast<int>(attr->weapons.size())) : -1;
  attr->SetArmorsAndWeapons(armorID, armID);
  for (const Ref<Object>& eye : attr->redEye) {
    if (!eye) continue;
    for (MeshRenderer* glow : eye->GetAllInChildren<MeshRenderer>(Search::IncludeInactive)) {
      glow->SetColor("_Color", redEye ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1});
    }
    eye->SetActive(true);
  }
  // One factor scales both health and damage. Without a level the ratio counts as 1 and the table
  // values are used unchanged.
  float factor = UnderPowerFactor(level ? level->FightPowerRatio() : 1);
  hp = factor * DataCenter::EnemyDataManager::GetEnemyHp(dataType);
  attackDamage = factor * DataCenter::EnemyDataManager::GetEnemyDamage(dataType);
  maxHp = preHp = hp;
  attackRange = attr->attackRange();
  attackAniNum = attr->attackAniNum;
  walkAniNum = attr->walkAniNum;
  if (attr->hpSlider) attr->hpSlider->SetLocalScale(Vec3(1));
  SetActive(attr->hpGameObject.Get(), false);
  walkSpeed = redEye ? attr->runSpeed : attr->walkSpeed;
  // The full speed that UnFreeze later multiplies by speedRatio.
  navNormalSpeed = nav ? nav->speed : 0;
}

void Enemy::InitAudios() {
  audio = std::make_unique<AudioPlayer>();
  const Object* sounds = enemyObject ? enemyObject->Find("Audio") : nullptr;
  // These names are the keys for PlayAudio, StopAudio and GetSource; a sound requested under
  // another name has not been added here.
  for (const char* each : {"Appear", "Shout", "Walk", "Attack", "Attack2", "RushStart", "Rush", "Hurt",
                           "Dead", "ThrowStart", "Throw"})
    audio->AddAudio(sounds, each);
}

void Enemy::PlayAudio(const std::string& audioName) {
  if (audio) audio->PlayAudio(audioName);
}

void Enemy::StopAudio(const std::string& audioName) {
  if (audio) audio->StopAudio(audioName);
}

void Enemy::InitAnimatorListener() {
  if (!animator) return;
  // Repeated on each Init, since the hooks of a pooled body may still point at the enemy that used
  // it before.
  for (BaseListener* hook : animator->Hooks<BaseListener>()) hook->SetEnemy(this);
}

void Enemy::SetEnemyHpToAnimator() {
  if (animator) animator->SetFloat("hp", hp);
}

// Renames the bones to "name|Bone", so that a bone's object name alone identifies both the enemy
// and the part: enemy "z7" gets "z7|" plus the part's name. The bones list must follow the order
// of the Bone enum, because the index is cast straight to it. Special bones are all named as the
// middle spine.
void Enemy::SetName(const std::string& _name) {
  name = _name;
  if (!attr) return;
  for (int i = 0; i < static_cast<int>(attr->bones.size()) && i < kEnemyBoneCount; ++i) {
    if (attr->bones[i]) attr->bones[i]->SetName(name + "|" + EnumName(static_cast<Bone>(i)));
  }
  for (const Ref<Object>& bone : attr->specialBones) {
    if (bone) bone->SetName(name + "|MiddleSpine");
  }
}

// Undoes SetName from the names stored in EnemyAttr, so a body goes back to the pool without the
// dead enemy's name on its bones. Each loop stops at the shorter of its two lists.
void Enemy::ResetBoneNames() {
  if (!attr) return;
  for (size_t i = 0; i < attr->bones.size() && i < attr->boneNames.size(); ++i) {
    if (attr->bones[i]) attr->bones[i]->SetName(attr->boneNames[i]);
  }
  for (size_t i = 0; i < attr->specialBones.size() && i < attr->specialBoneNames.size(); ++i) {
    if (attr->specialBones[i]) attr->specialBones[i]->SetName(attr->specialBoneNames[i]);
  }
}

// Compares the object and not just the name: if the level holds a different enemy under this name,
// the answer is false.
bool Enemy::IsRegistered() const { return level && !name.empty() && level->GetEnemyByID(name) == this; }

void Enemy::DoLogic(float deltaTime) {
  if (state) state->NextState(*this, deltaTime);
  if (nav && nav->IsRunning() && target && target->GetTransform()) {
    Vec3 toTarget = target->GetTransform()->Position() - Position();
    // The priority number is the squared distance to the target in whole units, so it grows as the
    // enemy gets further away: 3 units give 9, 7 units give 49.
    nav->SetAvoidancePriority(static_cast<int>(glm::dot(toTarget, toTarget)));
  }
  // Dead enemies are skipped because KeepBodyAfterDeath hides the bar, and this block would switch
  // it on again if the last hit was under two seconds ago.
  if (state != DEAD_STATE && attr && attr->hpGameObject) {
    if (Object* camera = level ? level->LevelCamera() : nullptr)
      attr->hpGameObject->SetRotation(camera->Rotation());
    attr->hpGameObject->SetActive(Time::Now() - gotHitTime < 2);
  }
}

// Turns spent health into a death; exactly 0 counts as dead. OnDead runs before the switch to
// DEAD_STATE because it calls DoExit on the state that was active until then.
bool Enemy::DeathTest() {
  if (hp > 0) return false;
  OnDead();
  SetState(DEAD_STATE, true);
  return true;
}

bool Enemy::CouldEnterAttackState() {
  if (!target || !target->GetTransform()) return false;
  Vec3 d = target->GetTransform()->Position() - Position();
  // Both sides are squared, which saves a square root: with a range of 2, a target 1.5 away passes
  // as 2.25 < 4. A target exactly at the range does not.
  return glm::dot(d, d) < attackRange * attackRange;
}

// Each call uses up deltaTime from the countdown, so call it once per tick; a second call in the
// same tick would shorten the wait. OnAttack starts the countdown again.
bool Enemy::CheckAttackInterval(float deltaTime) {
  attackInterval -= deltaTime;
  return attackInterval <= 0;
}

void Enemy::OnAttack() {
  SetAnimationStart(E_ANIMATION::ATTACK);
  attackInterval = attr ? attr->attackInterval : 0;
  lastAttackTime = Time::Now();
}

bool Enemy::CanChangeToGotHitState() { return Time::Now() - gotHitTime > 1; }

void Enemy::OnHit(const DamageProperty& dp, WeaponType weaponType, Bone _bone) {
  OnHit(dp, weaponType, Position() + kUp, _bone);
}

// Applies a hit that has a known position. This method doesn't call OnDead itself: hp may drop
// below zero, and DeathTest turns that into a death. Hits on an enemy with no health left are
// ignored.
void Enemy::OnHit(const DamageProperty& dp, WeaponType weaponType, Vec3 pos, Bone _bone) {
  if (hp <= 0) return;
  gotHitTime = Time::Now();
  // Head hits go their own way before any health is taken, so the damage is subtracted once.
  if (_bone == Bone::Head) {
    OnHeadShoot(dp, weaponType, pos);
    return;
  }
  preHp = hp;
  // The hit is recorded before the state reacts, because OnDead reads these fields to credit the
  // kill, choose the limb that comes off and push the ragdoll.
  hurtBone = _bone;
  lastHurtPos = pos;
  lastHurtWeapon = weaponType;
  lastDP = dp;
  hp -= dp.damage;
  if (_bone == Bone::MiddleSpine && attr) {
    if (Object* spine = attr->BoneAt(static_cast<int>(Bone::MiddleSpine))) {
      // The point is converted to the spine's own axes, so the side doesn't depend on which way
      // the body faces: a local z of -0.2 sets the flag, 0 or more clears it.
      middleSpineRight = spine->InverseTransformPoint(pos).z < 0;
    }
  }
  if (level) level->ShowHitBlood(pos, Quat(1, 0, 0, 0));
  // Waking comes before the state's OnHit below, so the reaction goes to whichever state the
  // wake-up leaves current.
  if (state == WAIT_STATE || state == PATROL_STATE) WakeUp();
  if (state == SNIPE_PATROL && snipePatrolOnHitCallback) snipePatrolOnHitCallback(*this);
  // Damage with Bone::None still costs health, but the state isn't told of it.
  if (hurtBone != Bone::None && state) state->OnHit(*this);
  PlayAudio("Hurt");
  SetHP();
}

void Enemy::OnHeadShoot(const DamageProperty& dp, WeaponType weaponType, Vec3 pos) {
  if (hp < 0) return;
  lastHurtPos = pos;
  hp -= dp.damage;
  // Tested after the subtraction: 30 damage on 25 health leaves -5 and takes the kill branch,
  // which raises the HEADSHOT event. A head hit that is survived shows blood and plays the hurt
  // sound instead.
  if (hp <= 0) {
    if (!QualityManager::isLow) PlaceEffect(&ResourceConfigScript::headShootParticle, pos, Quat(1, 0, 0, 0));
    if (!(level && level->IsSnipeMode()))
      PlaceEffect(&ResourceConfigScript::headShotEffect, pos, Quat(1, 0, 0, 0));
    if (level) level->SetUIDisplayEvnt(UIDisplayEvnt::HEADSHOT, {});
  } else {
    if (level) level->ShowHitBlood(pos, Quat(1, 0, 0, 0));
    PlayAudio("Hurt");
  }
  if (state == SNIPE_PATROL && snipePatrolOnHitCallback) snipePatrolOnHitCallback(*this);
  lastHurtWeapon = weaponType;
  hurtBone = Bone::Head;
  lastDP = dp;
  // Updated before the state reacts, so that any animation the state triggers is chosen with the
  // new health.
  SetEnemyHpToAnimator();
  if (state) state->OnHit(*this);
  SetHP();
}

void Enemy::SetHP() {
  if (!attr) return;
  // Health is shown as the bar's x scale: 25 of 100 gives 0.25. Clamping keeps overkill at an
  // empty bar instead of a mirrored one, and a maxHp of 0 gives an empty bar without dividing.
  if (attr->hpSlider) attr->hpSlider->SetLocalScale(Vec3(Clamp01(maxHp > 0 ? hp / maxHp : 0), 1, 1));
  SetActive(attr->hpGameObject.Get(), true);
}

void Enemy::PlayDeadAudio() {
  // From the pool, so that the cry outlives a body that is hidden at once.
  GameAudioManager* sounds = GameAudioManager::Instance();
  if (sounds && audio) sounds->PlaySoundInGame(audio->GetSource("Dead"));
}

void Enemy::OnDieDropItems() {
  if (!level || level->IsWaitForEnd() || level->IsSnipeMode()) return;
  Object* spine = attr ? attr->BoneAt(static_cast<int>(Bone::MiddleSpine)) : nullptr;
  // Items drop at the middle spine, with the body's origin as the fallback when that bone is
  // missing.
  level->DoDropItem(GetEnemyProbability(), spine ? spine->Position() : Position());
}

void Enemy::ReportDeath() {
  // However a body leaves (killed, kept corpse removed, escaped), its spawner hears of it once.
  if (dieCallbackRun) return;
  // Set before the callback runs, so a callback that leads back here cannot report the death
  // twice.
  dieCallbackRun = true;
  if (dieCallBack) dieCallBack(name);
}

// Does the one-time work of dying; deathReported makes repeated calls harmless. Drops, sound and
// kill credit come first, while the enemy is still registered and its body is in place. After that
// the body is replaced by a ragdoll or, if it was crushed and its limbs can break, by separate
// limbs alone.
void Enemy::OnDead() {
  if (deathReported) return;
  deathReported = true;
  OnDieDropItems();
  OnEnemyAttackBoxDisable();
  if (attr && attr->hpSlider) attr->hpSlider->SetLocalScale(Vec3(0, 1, 1));
  PlayDeadAudio();
  if (level) level->DoKillEnemy(enemyType, lastHurtWeapon, hurtBone == Bone::Head, keyEnemy);
  // Lets the active state clean up after itself, since death can interrupt it at any point.
  if (state) state->DoExit(*this);
  deadTime = Time::Now();
  ReportDeath();
  ResetBoneNames();
  bool canBreakLimbs = attr && attr->canBreakLimbs;
  if (!lastDP.crushed) {
    CreateRagdoll(lastDP, Bone::MiddleSpine);
  } else if (canBreakLimbs) {
    if (level) level->UnregisterEnemy(*this);
    if (nav) nav->SetEnabled(false);
    // Follows UnregisterEnemy, as it does in CreateRagdoll, so the mission check sees the level
    // without this enemy.
    if (level && level->IsSnipeMode()) level->DoCheckEnemyEnough2Mission();
    // Armour or a weapon keeps the limbs on. Otherwise all five breakable parts are taken from the
    // living body itself, which is why RestoreBody has to mend it before the next use.
    if (!isArmored && !isArmed && attr) {
      for (Bone bone : {Bone::LeftElbow, Bone::RightElbow, Bone::LeftKnee, Bone::RightKnee, Bone::Head}) {
        CreateLimbs(bone, *attr);
      }
    }
    enemyObject->SetActive(false);
  }
}

// For a corpse that stays in the scene as it is. It neither reports the death nor unregisters the
// enemy; RemoveImmediatelyWithCallBack does both.
void Enemy::KeepBodyAfterDeath() {
  OnDieDropItems();
  OnEnemyAttackBoxDisable();
  if (nav) nav->SetEnabled(false);
  if (attr) {
    for (const Ref<Object>& eye : attr->redEye) SetActive(eye.Get(), false);
    if (attr->hpSlider) attr->hpSlider->SetLocalScale(Vec3(0, 1, 1));
    SetActive(attr->hpGameObject.Get(), false);
  }
}

// Takes the living body out of play and puts a dead one of the same type in its place, in the same
// pose. If no dead body or RagdollAttr is available, the enemy simply disappears.
void Enemy::CreateRagdoll(const DamageProperty& dp, Bone _bone) {
  if (level) level->UnregisterEnemy(*this);
  if (nav) nav->SetEnabled(false);
  Vec3 position = Position();
  Quat rotation = enemyObject ? enemyObject->Rotation() : Quat(1, 0, 0, 0);
  if (enemyObject) enemyObject->SetActive(false);
  if (level && level->IsSnipeMode()) level->DoCheckEnemyEnough2Mission();
  Object* body = EnemyFactory::GetInstance().GetDeadBody(enemyType, position, rotation);
  if (!body) return;
  auto* dead = body->Get<RagdollAttr>();
  if (!dead) return;
  bool canBreakLimbs = attr && attr->canBreakLimbs;
  if (canBreakLimbs && hurtBone == Bone::Head) {
    if (Object* head = dead->BoneAt(static_cast<int>(Bone::Head)))
      PlaceEffect(&ResourceConfigScript::headShotBlood, head->Position(), Quat(1, 0, 0, 0));
    if (GameAudioManager* sounds = GameAudioManager::Instance())
      sounds->PlayGlobalEffect(GlobalEffect::Headshot);
  }
  dead->SetArmorsAndWeapons(armorID, armID);
  // Copies the pose bone by bone so that the corpse starts falling from where the animation
  // stopped. Living and dead bodies must list their bones in the same order; extra bones in the
  // longer list are left alone.
  for (size_t i = 0; attr && i < attr->bones.size() && i < dead->bones.size(); ++i) {
    if (!attr->bones[i] || !dead->bones[i]) continue;
    dead->bones[i]->SetLocalPosition(attr->bones[i]->LocalPosition());
    dead->bones[i]->SetLocalRotation(attr->bones[i]->LocalRotation());
  }
  if (Object* bone = dead->BoneAt(static_cast<int>(_bone))) {
    if (auto* rigidbody = bone->Get<Rigidbody>()) rigidbody->AddForce(dp.force * dp.hitDir, ForceMode::Force);
  }
  // Needs the pose copied first, because a limb is placed where its bone is now.
  if (canBreakLimbs && !isArmored && !isArmed) CreateLimbs(hurtBone, *dead);
  dead->SetEnabled(!(level && level->IsSnipeMode()));
}

// Takes one part off a body and launches a loose copy. Both knees use limb 2, both elbows limb 1
// and the head limb 0; any other bone returns with nothing changed. It works on a ragdoll or a
// living body, whichever BoneInfo is passed.
void Enemy::CreateLimbs(Bone bone, BoneInfo& ragdollBone) {
  int part = -1;
  if (bone == Bone::LeftKnee || bone == Bone::RightKnee) part = 2;
  if (bone == Bone::LeftElbow || bone == Bone::RightElbow) part = 1;
  if (bone == Bone::Head) part = 0;
  if (part < 0 || !level) return;
  Object* limb = level->GetLimbs(part);
  int index = static_cast<int>(bone);
  Object* boneObject = ragdollBone.BoneAt(index);
  if (boneObject) {
    boneObject->SetActive(false);
    // One skin covers the whole body: the part that flew off is folded away into its joint, with everything
    // below it, so it is not drawn twice.
    boneObject->SetLocalScale(Vec3(0));
  }
  if (index < static_cast<int>(ragdollBone.meshs.size()) && ragdollBone.meshs[index]) {
    ragdollBone.meshs[index]->SetEnabled(false);
  }
  if (!limb || !boneObject) return;
  // Scaling the bone to zero folds it about its own origin, so its position and rotation still
  // mark the joint.
  limb->SetPose(boneObject->Position(), boneObject->Rotation());
  if (auto* rigidbody = limb->Get<Rigidbody>()) {
    rigidbody->AddForceAtPosition(Vec3(0, 1, 0), Vec3(0), ForceMode::Impulse);
  }
}

// Removes the enemy without drops, sound, kill credit or ragdoll. ReportDeath ignores a second
// report, so this also works for an enemy whose death was already announced.
void Enemy::RemoveImmediatelyWithCallBack() {
  ReportDeath();
  ResetBoneNames();
  if (level) level->UnregisterEnemy(*this);
  if (nav) nav->SetEnabled(false);
  SetActive(enemyObject.Get(), false);
}

// A patrolling enemy goes straight to the chase, while a waiting one passes through WAKEUP_STATE
// first. The callback runs on each call, even when the enemy was in neither state.
void Enemy::WakeUp() {
  if (state == PATROL_STATE) {
    SetState(CATCHING_STATE, true);
  } else if (state == WAIT_STATE) {
    // The hit colliders come back on whatever woke it; the attack boxes wait for the attack's own events.
    SetHitCollidersEnable(true);
    SetState(WAKEUP_STATE, true);
  }
  if (wakeupCallback) wakeupCallback();
}

// Switches every collider, attack boxes included, and skips the search when colliderEnable already
// matches. SetHitCollidersEnable writes the same flag, so after it has run with true, a call here
// with true changes nothing and the attack boxes stay as they are.
void Enemy::SetEnemyColliderEnable(bool enable) {
  if (enable == colliderEnable || !enemyObject) return;
  colliderEnable = enable;
  for (Collider* collider : enemyObject->GetAllInChildren<Collider>(Search::IncludeInactive)) {
    collider->SetEnabled(enable);
  }
}

void Enemy::SetHitCollidersEnable(bool enable) {
  if (!enemyObject) return;
  colliderEnable = enable;
  for (Collider* collider : enemyObject->GetAllInChildren<Collider>(Search::IncludeInactive)) {
    if (!collider->Owner().Get<EnemyAttackBox>()) collider->SetEnabled(enable);
  }
}

void Enemy::OnEnemyAttackBoxEnable(int boxID) {
  if (!attr || boxID < 0 || boxID >= static_cast<int>(attr->attackBox.size())) return;
  // The flag lists may be shorter than the box list; a box without an entry is neither a one-shot
  // kill nor critical.
  auto flag = [](const std::vector<bool>& flags, int i) {
    return i < static_cast<int>(flags.size()) && flags[i];
  };
  // Set before the box is enabled, so that a contact made at once already carries this attack's
  // flags.
  attackAttribute = AttackAttribute(flag(attr->oneShotKill, boxID), flag(attr->isCritical, boxID));
  if (attr->attackBox[boxID]) attr->attackBox[boxID]->SetEnabled(true);
}

void Enemy::OnEnemyAttackBoxDisable() {
  if (attr) attr->SetAttackBoxesEnabled(false);
}

void Enemy::OnPlayParticle(int index) {
  if (!attr || index < 0 || index >= static_cast<int>(attr->allParticles.size())) {
    Log::Warning("Enemy {} has no particle {}", name, index);
    return;
  }
  if (Object* particle = attr->allParticles[index].Get()) {
    // Switching off and on restarts an effect that is still active from an earlier play.
    particle->SetActive(false);
    particle->SetActive(true);
  }
}

void Enemy::ShakeCamera(int _id) {
  if (level) level->ShakeMainCamera(static_cast<CameraShakeType>(_id));
}

void Enemy::DoChange2BulletTime(bool isInBulletTime) {
  float ratio = isInBulletTime ? Constant::ADRENALINE_SLOW_RATIO : 1;
  // A frozen animator must stay at 0. The ratio is stored below regardless, so if bullet time
  // starts or ends during a freeze, UnFreeze picks up the right speed.
  if (animator && !frozen) animator->speed = ratio;
  speedRatio = ratio;
  if (enemyObject) {
    for (SkinnedMeshRenderer* skin :
         enemyObject->GetAllInChildren<SkinnedMeshRenderer>(Search::IncludeInactive)) {
      if (isInBulletTime) {
        skin->SetColor("_maskColor", Color{1, 0, 0, 1});
      } else {
        skin->ClearOverrides();
      }
    }
  }
  if (isInBulletTime) {
    SetNavSpeed2Slow();
  } else {
    SetNavSpeed2Normal();
  }
}

// Only a chasing enemy is forced to idle; others keep their state and just have their audio
// paused. Resume relies on this when it turns FORCE_IDLE back into the chase.
void Enemy::Pause() {
  if (state == CATCHING_STATE) SetState(FORCE_IDLE, true);
  if (audio) audio->PauseAllAudios();
}

void Enemy::Resume() {
  if (state == FORCE_IDLE) SetState(CATCHING_STATE, true);
  if (audio) audio->ResumeAllAudios();
}

void Enemy::Freeze() {
  frozen = true;
  if (nav) {
    nav->speed = 0;
    nav->SetEnabled(false);
  }
  if (animator) animator->speed = 0;
}

void Enemy::UnFreeze() {
  // A corpse stays frozen, and an enemy that was never frozen keeps its agent and animator
  // settings.
  if (!frozen || state == DEAD_STATE) return;
  frozen = false;
  if (animator) animator->speed = speedRatio;
  if (nav) {
    nav->SetEnabled(true);
    // With a normal speed of 4 and a ratio of 0.5, the agent resumes at 2.
    nav->speed = speedRatio * navNormalSpeed;
  }
  if (state == SNIPE_PATROL) DoChangeSnipePatrolAction();
}

void Enemy::SetVisible(bool visible) {
  if (!enemyObject) return;
  if (!visible) {
    for (MeshRenderer* renderer : enemyObject->GetAllInChildren<MeshRenderer>(Search::IncludeInactive)) {
      // Only renderers that were on are remembered, so pieces hidden for another reason, such as
      // unused armour, stay hidden when the enemy is shown again. Hiding twice adds nothing to the
      // list.
      if (!renderer->IsEnabled()) continue;
      renderer->SetEnabled(false);
      allRenders.emplace_back(renderer);
    }
    return;
  }
  for (const Ref<Component>& renderer : allRenders) {
    if (renderer) renderer->SetEnabled(true);
  }
  allRenders.clear();
}

void Enemy::SetTarget(EnemyTarget* _target) {
  target = _target;
  DoCheckTarget();
}

// The periodic check is conditional on there being no forced target, so the check is made here
// directly. Passing null lifts the forced target and lets the timer check again.
void Enemy::SetForceFocusTarget(EnemyTarget* _target) {
  forceFocusTarget = _target;
  DoCheckTarget();
}

void Enemy::SetTargetOnSensor(EnemyTarget* sensor) {
  // Whichever bomb or sensor caught the enemy first keeps it; a later one is ignored until
  // ReleaseSensorTarget or another target change frees it.
  if (target && (target->GetTargetType() == EnemyTargetType::SNEER_BOMB ||
                 target->GetTargetType() == EnemyTargetType::FOCUS_SENSOR)) {
    return;
  }
  target = sensor;
  if (state == WAIT_STATE || state == PATROL_STATE) WakeUp();
}

void Enemy::ReleaseSensorTarget(Object* sensor) {
  // Acts only if this sensor is the current target, so a sensor that goes away doesn't pull the
  // enemy off something else. The target is cleared first so that the check starts without it.
  if (target && target->GetTransform() == sensor) {
    target = nullptr;
    DoCheckTarget();
  }
}

// Prefers the prefab's own aim bone and falls back to the middle spine; null without attributes.
Object* Enemy::GetAimBone() const {
  if (!attr) return nullptr;
  if (attr->aimBone) return attr->aimBone.Get();
  return attr->BoneAt(static_cast<int>(Bone::MiddleSpine));
}

// Without a body this is the world origin, so distances measured from it mean nothing then.
Vec3 Enemy::Position() const { return enemyObject ? enemyObject->Position() : Vec3(0); }

}  // namespace Kestrune
