/*
 * Gives the older enemies and their states their behaviour on top of the live Enemy class. Most
 * enemy overrides run the base step first and then add their own, such as a blast, a throw or a
 * shared timer. Hits lower the hit points directly, may let the current state react, and then pass
 * the new value to the animator. States choose what follows in NextState, and those that call
 * DeathTest do so before anything else.
 */
#include "game/devtools/legacy/LegacyEnemies.h"

#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/DynamicData.h"
#include "game/battle/GameScene.h"
#include "game/battle/scenery/Scenery.h"
#include "game/foundation/QualityManager.h"
#include "game/foundation/Timers.h"

namespace Kestrune {
namespace {

constexpr float kJerricanBurst = 100000;
constexpr float kSightLift = 0.5f;
constexpr float kJumpStrikeDelay = 0.5f;
constexpr float kJumpGroundHeight = 0.2f;
constexpr float kJumpLongest = 4;

void ShowHitBlood(GameScene* level, Vec3 pos) {
  // This quaternion is the identity, w coming first, so the effect appears unrotated.
  if (level) level->ShowHitBlood(pos, Quat(1, 0, 0, 0));
}

}  // namespace

void Zombie_Boomer::Init(Object& gObject, EnemyState* _state, int startAniID, bool armored, bool armed,
                         bool redEye) {
  Enemy::Init(gObject, _state, startAniID, armored, armed, redEye);
  // Hidden at setup so that CheckHit can reveal it when the blast comes.
  SetActive(particleEffect.Get(), false);
}

void Zombie_Boomer::CheckHit() {
  SetActive(upMesh.Get(), false);
  SetActive(particleEffect.Get(), true);
  if (!level) return;
  // The blast kills outright whatever stands within it, the boomer too.
  std::vector<Enemy*> caught;
  // Victims are gathered first and hit afterwards, so nothing a hit does to the level's collection
  // can disturb this walk.
  for (const auto& [id, enemy] : level->GetEnemies()) {
    const Vec3 gap = enemy->Position() - Position();
    // Compares squared lengths and so needs no root. A gap of (3, 0, 3) gives 18 and is caught;
    // (4, 0, 4) gives 32 and is spared, as is a gap of exactly 25.
    if (glm::dot(gap, gap) < kBlastReachSquared) caught.push_back(enemy);
  }
  for (Enemy* enemy : caught) enemy->OnHit(DamageProperty(enemy->HP()), WeaponType::NoGun, Bone::None);
}

void Zombie_Boomer::OnAttack() {
  Enemy::OnAttack();
  SetAnimation(E_ANIMATION::ATTACK);
  lastAttackTime = Time::Now();
}

EnemyState* Zombie_Boomer::EnterSpecialState(float /*deltaTime*/) {
  deadTime = Time::Now();
  // The state is only returned here; switching to it is left to the caller.
  return DEAD_STATE;
}

void Zombie_Boomer::OnHit(const DamageProperty& dp, WeaponType /*weaponType*/, Vec3 pos, Bone /*_bone*/) {
  // Once startExploed is set, a hit does nothing at all: no blood and no loss of hit points.
  if (startExploed) return;
  ShowHitBlood(level, pos);
  preHp = hp;
  hp -= dp.damage;
  // Only a waiting boomer reacts to being hit; in other states it loses hit points and carries on.
  if (state == WAIT_STATE) state->OnHit(*this);
  SetEnemyHpToAnimator();
}

void Zombie_Throw::Init(Object& gObject, EnemyState* _state, int startAniID, bool armored, bool armed,
                        bool redEye) {
  Enemy::Init(gObject, _state, startAniID, armored, armed, redEye);
  // Every Init hands the jerrican back, so an enemy that is set up again starts with its first
  // death still to come.
  SetStateSpeical(true);
}

void Zombie_Throw::SetStateSpeical(bool special) {
  isSpecial = special;
  // The animator keeps its own copy of the flag, so isSpecial should be changed through this
  // method to keep the two in step.
  if (Animator* body = GetAnimator()) body->SetBool("isSpecial", special);
}

bool Zombie_Throw::CouldEnterAttackState() {
  if (!isSpecial) return Enemy::CouldEnterAttackState();
  Object* aim = target ? target->GetTransform() : nullptr;
  if (!aim) return false;
  const Vec3 gap = aim->Position() - Position();
  const float distance = glm::length(gap);
  // With throwRadius 8, a gap of (6, 1, 0) is about 6.08 long and passes; a height difference of 2
  // up or down does not. Zero distance is refused too.
  if (distance >= throwRadius || std::abs(gap.y) >= kHeightGap || distance <= 0) return false;
  const Vec3 from = Position() + Vec3{0, kSightLift, 0};
  rayhit = Physics::Raycast({from, glm::normalize(aim->Position() - from)}, distance, {kSightMask});
  Collider* struck = rayhit ? rayhit->collider.Get() : nullptr;
  // The ray has to strike the player's own object. Anything else on the mask that it meets instead
  // blocks the throw.
  return struck && struck->Owner().Name() == "Player";
}

void Zombie_Throw::OnAttack() {
  Enemy::OnAttack();
  SetAnimation(E_ANIMATION::ATTACK);
  attacked = false;
  lastAttackTime = Time::Now();
}

void Zombie_Throw::RandomAttackAni() {
  // The jerrican throw has a single motion.
  if (isSpecial) return;
}

void Zombie_Throw::OnHit(const DamageProperty& dp, WeaponType /*weaponType*/, Vec3 pos, Bone /*_bone*/) {
  ShowHitBlood(level, pos);
  preHp = hp;
  hp -= dp.damage;
  // While it carries the jerrican the state is not told of hits, so damage does not interrupt it.
  if (!isSpecial && state) state->OnHit(*this);
  SetEnemyHpToAnimator();
}

void Zombie_Throw::OnHeadShoot(const DamageProperty& dp, WeaponType /*weaponType*/, Vec3 pos) {
  ShowHitBlood(level, pos);
  // A head shot counts double: 20 damage takes 40 hit points. Only a shot that leaves none counts
  // as a head-shot kill, with a second burst of blood unless quality is low.
  hp -= 2 * dp.damage;
  if (hp <= 0) {
    if (!QualityManager::isLow && level) level->ShowHitBlood(pos, Quat(1, 0, 0, 0));
    if (DynamicData* data = DynamicData::Instance()) data->DoHeadShot();
  }
  if (!isSpecial && state) state->OnHit(*this);
  SetEnemyHpToAnimator();
}

// The first death only drops the jerrican, bursting the box it was bound to.
void Zombie_Throw::OnDead() {
  if (!isSpecial) {
    Enemy::OnDead();
    return;
  }
  // With the flag cleared, the next death takes the branch above and later hits reach the state
  // again.
  SetStateSpeical(false);
  if (WoodBoxScript* box = woodBox.Get()) box->OnHit(kJerricanBurst);
}

// The gate it steps on belongs to no one else; it is set here, since a gate never set cannot be read.
void Swat::Init(Object& gObject, EnemyState* _state, int startAniID, bool armored, bool armed, bool redEye) {
  Enemy::Init(gObject, _state, startAniID, armored, armed, redEye);
  // The manager is shared, so all of these enemies step on one gate, and each Init sets it anew.
  TimerManager::GetInstance().SetTimer(kTimerSlot, kTimerInterval, true);
}

void Swat::DoLogic(float deltaTime) {
  Enemy::DoLogic(deltaTime);
  TimerManager& timers = TimerManager::GetInstance();
  if (timers.Ready(kTimerSlot)) timers.Do(kTimerSlot);
}

EnemyState& Hunter::JUMP_STATE() {
  // Built on the first call and shared by every hunter, so anything that differs between hunters
  // has to be kept in Hunter.
  static JumpState jump;
  return jump;
}

EnemyState& Hunter::LOOKAROUND_STATE() {
  static LookAroundState lookAround;
  return lookAround;
}

void Hunter::OnAttack() {
  Enemy::OnAttack();
  attacked = false;
  lastAttackTime = Time::Now();
}

bool Hunter::Jump(float deltaTime) {
  // The strike needs more than half a second since lastRushingTime and a height of 0.2 or less. At
  // 0.3 seconds on the ground gravity is still added; past 4 seconds it strikes at any height.
  const bool landed = Time::Now() - lastRushingTime > kJumpStrikeDelay && Position().y <= kJumpGroundHeight;
  if (landed || Time::Now() - lastRushingTime > kJumpLongest)
    CheckHit();
  else
    speed += Physics::Gravity() * deltaTime;
  jumpended = true;
  return false;
}

void Hunter::DoLogic(float deltaTime) {
  Enemy::DoLogic(deltaTime);
  // Replaces the speed instead of adding to it, so a dead hunter's fall does not build up from
  // frame to frame.
  if (IsDead()) speed = Physics::Gravity() * 10.f;
}

void GraveBornState::NextState(Enemy& enemy, float /*deltaTime*/) { enemy.DeathTest(); }

void LookAroundState::NextState(Enemy& enemy, float /*deltaTime*/) {
  // A death has to end the step here, or the SetState calls below could replace the state that
  // death led to.
  if (enemy.DeathTest()) return;
  auto* hunter = dynamic_cast<Hunter*>(&enemy);
  if (!hunter || !hunter->LookAroundTimOut()) return;
  // ReadyForJump answers false, so once the time is up the hunter goes on to catching.
  if (hunter->ReadyForJump()) {
    hunter->StartJump();
    enemy.SetState(&Hunter::JUMP_STATE(), true);
  } else {
    enemy.SetState(Enemy::CATCHING_STATE, true);
  }
}

void PathState::NextState(Enemy& enemy, float /*deltaTime*/) { enemy.DeathTest(); }

void PathState::OnHit(Enemy& enemy) { enemy.SetState(Enemy::GOTHIT_STATE, true); }

void PathEndState::NextState(Enemy& enemy, float /*deltaTime*/) {
  if (enemy.DeathTest()) return;
  auto* legacy = dynamic_cast<LegacyEnemy*>(&enemy);
  if (!legacy || !legacy->PathEndAnimationEnds()) return;
  // With three animations the index goes 0, 1, 2, restarting pathEndTime each time, and on
  // reaching 3 the enemy starts catching. An enemy that keeps the default PathEndAnimationEnds
  // never gets this far.
  ++aniIndex;
  if (aniIndex >= AniCount())
    enemy.SetState(Enemy::CATCHING_STATE, true);
  else
    legacy->pathEndTime = Time::Now();
}

void AngeryState::NextState(Enemy& enemy, float /*deltaTime*/) {
  if (enemy.DeathTest()) return;
  if (enemy.GetAnimationEnds(E_ANIMATION::ANGERY)) enemy.SetState(Enemy::IDLE_STATE, false);
}

void WalkHitState::NextState(Enemy& enemy, float deltaTime) {
  if (enemy.DeathTest()) return;
  // An attack takes precedence over walking, so the enemy does not move in the step in which it
  // starts to attack.
  if (enemy.CouldEnterAttackState())
    enemy.SetState(Enemy::ATTACK_STATE, true);
  else
    enemy.DoMove(deltaTime);
}

void BoomerExplodeState::NextState(Enemy& enemy, float /*deltaTime*/) {
  // No DeathTest here: the explosion plays to its end whatever the hit points, and the dead state
  // follows.
  if (enemy.GetAnimationEnds(E_ANIMATION::EXPLOD)) enemy.SetState(Enemy::DEAD_STATE, true);
}

}  // namespace Kestrune
