/*
 * Runs two enemies that end in a blast, one a walker and the other a dasher. Both turn a special
 * animation event into an effect, an effectively unlimited blow to other enemies through
 * Bomb2Enemies, and a separate distance test for the player. Boomer loses hit points the ordinary
 * way and its states notice the death, while Boomer2 is held at 1 until a burst sets it to 0. In
 * Boomer2 the flag isExploded goes up when the dash or burst begins, and from then on hits,
 * repathing and a second dash are refused.
 */
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/OffMeshLink.h"
#include "engine/render/Camera.h"
#include "game/enemies/LevelQueries.h"
#include "game/enemies/kinds/EliteKinds.h"
#include "game/foundation/ResourceConfigScript.h"
#include "game/foundation/UiManager.h"

namespace Kestrune {

REGISTER_COMPONENT(BoomerAttr);

namespace {

// Height is ignored, so points (3, 5, 4) and (0, 0, 0) give 9 + 16 = 25 whatever their y. The
// result is squared: compare it with a squared limit.
float FlatDistanceSquared(Vec3 a, Vec3 b) {
  Vec3 d = a - b;
  return d.x * d.x + d.z * d.z;
}

// With no level or no player the distance is infinite, so the reach tests of both blasts fail
// without a null check of their own.
float PlayerDistance(const GameScene* level, Vec3 from) {
  Object* player = level ? level->PlayerObject() : nullptr;
  return player ? glm::distance(player->Position(), from) : std::numeric_limits<float>::infinity();
}

}  // namespace

void BoomerAttr::Reflect(Schema<BoomerAttr>& schema) {
  schema.Base<EnemyAttr>()
      .Field("explosionRadius", &BoomerAttr::explosionRadius)
      .Field("dizzinessThreshold", &BoomerAttr::dizzinessThreshold)
      .Field("upperBodyMesh", &BoomerAttr::upperBodyMesh);
}

// ---- The bomber

void Boomer::Init(Object& gObject, EnemyState* _state, int startAniID, bool armored, bool armed,
                  bool redEye) {
  // Read before Enemy::Init so that upperBody is already set when InitEnemyAttribute shows it.
  // Without a BoomerAttr the fields keep the values they had.
  if (auto* tuning = gObject.Get<BoomerAttr>()) {
    dizzinessThreshold = tuning->dizzinessThreshold;
    explosionRadius = tuning->explosionRadius;
    upperBody = tuning->upperBodyMesh;
  }
  hurtDuration = 0;
  Enemy::Init(gObject, _state, startAniID, armored, armed, redEye);
  PlayAudio("Appear");
}

void Boomer::InitEnemyAttribute(Object& _obj, bool armored, bool armed, bool redEye) {
  Enemy::InitEnemyAttribute(_obj, armored, armed, redEye);
  // Undoes the hiding done by DoExplod, so an enemy set up again starts with its body whole.
  SetActive(upperBody.Get(), true);
}

void Boomer::DoLogic(float deltaTime) {
  Enemy::DoLogic(deltaTime);
  HoldAgentOutsideChase();
  // The animator sees the countdown, including the last value, which may fall just below 0: 0.01
  // left and a step of 0.016 writes -0.006. After that nothing more is written until the next hit.
  if (hurtDuration > 0) {
    hurtDuration -= deltaTime;
    if (animator) animator->SetFloat(GOTHITTIME, hurtDuration);
  }
}

void Boomer::DoMove(float deltaTime) { TurningChase(deltaTime); }

// Does not pass the hit to the current state, so this kind never stops in GOTHIT_STATE from here;
// the flinch is only the GOTHITTIME float. Death is not handled here either: hp may go below 0 and
// the states' DeathTest acts on it.
void Boomer::OnHit(const DamageProperty& dp, WeaponType weaponType, Vec3 pos, Bone _bone) {
  // Later hits must not overwrite lastHurtWeapon, which OnDead reports with the kill.
  if (hp <= 0) return;
  gotHitTime = Time::Now();
  preHp = hp;
  hurtBone = _bone;
  lastHurtPos = pos;
  lastHurtWeapon = weaponType;
  lastDP = dp;
  hp -= dp.damage;
  if (level) level->ShowHitBlood(pos, Quat(1, 0, 0, 0));
  PlayAudio("Hurt");
  // A new hit restarts the half second instead of adding to it.
  hurtDuration = 0.5f;
  if (animator) animator->SetFloat(GOTHITTIME, hurtDuration);
  SetHP();
}

void Boomer::OnAttack() {
  Enemy::OnAttack();
  SetAnimation(E_ANIMATION::ATTACK);
  lastAttackTime = Time::Now();
  PlayAudio("Attack");
}

void Boomer::RemoveDeadBodyTimer(float) {
  // DeadState calls this on each of its steps, so the body stays until more than 5 have passed
  // since deadTime. IsRegistered keeps it from being unregistered twice.
  if (Time::Now() - deadTime <= 5) return;
  if (level && IsRegistered()) level->UnregisterEnemy(*this);
  SetActive(enemyObject.Get(), false);
}

void Boomer::OnDead() {
  // The latch makes the kill count once, however often OnDead is called.
  if (deathReported) return;
  deathReported = true;
  KeepBodyAfterDeath();
  deadTime = Time::Now();
  ReportDeath();
  PlayDeadAudio();
  if (level) level->DoKillEnemy(enemyType, lastHurtWeapon, false, keyEnemy);
  // Lets the current state end what it started: CatchingState stops its Walk sound, and the base
  // exit disables the attack boxes.
  if (state) state->DoExit(*this);
  ResetBoneNames();
}

void Boomer::OnSpecialEventFrame(int) { DoExplod(); }

// Called from the animation event, not from OnDead, so the blast falls on the frame the clip
// marks. The effect and sound need no level, the damage does.
void Boomer::DoExplod() {
  SetActive(upperBody.Get(), false);
  Instantiate(ResourceConfigScript::Instance()->woodExplode(), Position(), Quat(1, 0, 0, 0));
  PlayAudio("Bomb");
  if (!level) return;
  // Enemies are given twice the radius used for the player: with explosionRadius 3, Bomb2Enemies
  // gets 6, while the player is hurt only within 3 and takes half of attackDamage.
  level->Bomb2Enemies(std::numeric_limits<float>::infinity(), Position(), 400, 2 * explosionRadius,
                      WeaponType::NoGun, false, nullptr);
  if (PlayerDistance(level, Position()) <= explosionRadius)
    level->HitPlayer(attackDamage * 0.5f, true, AttackType::BOMB);
}

// ---- The second bomber

void Boomer2::Init(Object& gObject, EnemyState* _state, int startAniID, bool armored, bool armed,
                   bool redEye) {
  // Its dash mesh and its wider reach must be in place before the first step, which set-up runs at once.
  isExploded = false;
  controlledMesh = gObject.FindDescendant(MESH_NAME);
  SetActive(controlledMesh.Get(), false);
  // Taken from the object because the first step, and with it the first path, happens inside
  // Enemy::Init. The same bits are added again through nav afterwards; OR makes the repeat
  // harmless and leaves the other areas alone.
  if (auto* agent = gObject.Get<NavMeshAgent>()) agent->areaMask.bits |= kBomber2LinkAreas;
  Enemy::Init(gObject, _state, startAniID, armored, armed, redEye);
  SetActive(controlledMesh.Get(), false);
  if (nav) nav->areaMask.bits |= kBomber2LinkAreas;
}

// Begins the dash without changing state: the enemy stays in CATCHING_STATE, so DoMove keeps
// carrying it forward until the animation event bursts it.
void Boomer2::DoAttack() {
  isExploded = true;
  SetAnimation(E_ANIMATION::ATTACK);
  // The link areas must go before the old path is dropped and a new one sought, or the last path
  // could still lead over a climb or a leap.
  if (nav) nav->areaMask.bits &= ~kBomber2LinkAreas;
  SetActive(controlledMesh.Get(), true);
  gotHitTime = 0;
  if (nav) nav->ResetPath();
  DoFindPath();
}

// Returns false on every route, even when it has just started the dash. CatchingState therefore
// never enters ATTACK_STATE and goes on to DoMove in the same step.
bool Boomer2::CouldEnterAttackState() {
  if (isExploded || !Enemy::CouldEnterAttackState()) return false;
  // Zero damage means no hit has filled lastDP yet; a real last hit is kept.
  if (lastDP.damage == 0) lastDP = DamageProperty(std::numeric_limits<float>::infinity());
  DoAttack();
  return false;
}

void Boomer2::DoMove(float deltaTime) {
  if (!level || !level->IsPlayingOrWaitForEnd() || !nav || !nav->IsRunning()) return;
  // During the dash the path is no longer refreshed, so it follows the one DoAttack asked for.
  if (!isExploded) findPathScheduler->DoUpdate(deltaTime);
  checkTargetSchduler->DoUpdate(deltaTime);
  // It moves along its own facing, not along the path. The turn towards the second corner below is
  // what steers it, so the two belong together.
  nav->Move(enemyObject->Forward() * WalkSpeed() * deltaTime);
  std::vector<Vec3> corners = nav->PathCorners();
  if (corners.size() < 2) return;
  Vec3 d = corners[1] - Position();
  d.y = 0;
  // The tiny limit avoids a look direction of no length. In the dash it also stops turning within
  // 0.1 of the corner (0.1 squared is 0.01), so it does not spin on the spot there.
  if ((!isExploded || glm::dot(d, d) > 0.01f) && glm::dot(d, d) > 1e-10f)
    enemyObject->SetRotation(Lerp(enemyObject->Rotation(), LookRotation(d), 10 * deltaTime));
  if (isExploded || !CheckGetObstacle(d)) return;
  const OffMeshLinkData* link = nav->CurrentOffMeshLink();
  // The leap starts only within 0.1 of the link's start, height left out.
  if (toClimb == ClimbType::JUMP && link && FlatDistanceSquared(link->startPosition, Position()) < 0.01f)
    SetState(JUMP_STATE, true);
}

void Boomer2::OnHit(const DamageProperty& dp, WeaponType weaponType, Vec3 pos, Bone _bone) {
  // Once the dash or burst has begun, damage can neither stop it nor start another.
  if (isExploded) return;
  gotHitTime = Time::Now();
  if (_bone == Bone::Head) {
    OnHeadShoot(dp, weaponType, pos);
    return;
  }
  hurtBone = _bone;
  lastHurtPos = pos;
  lastHurtWeapon = weaponType;
  lastDP = dp;
  // Here a negative local z counts as right, the reverse of Spitter::OnHit, so the two tests are
  // not interchangeable.
  if (_bone == Bone::MiddleSpine && attr) {
    if (Object* spine = attr->BoneAt(static_cast<int>(Bone::MiddleSpine)))
      middleSpineRight = spine->InverseTransformPoint(pos).z < 0;
  }
  if (level) level->ShowHitBlood(pos, Quat(1, 0, 0, 0));
  if (state == WAIT_STATE || state == PATROL_STATE) WakeUp();
  // Only its body jerks: what it is doing goes on.
  SetAnimation(E_ANIMATION::HURT);
  PlayAudio("Hurt");
  DamageCheck(dp.damage);
}

void Boomer2::OnHeadShoot(const DamageProperty& dp, WeaponType weaponType, Vec3 pos) {
  if (isExploded) return;
  lastHurtPos = pos;
  if (level) level->ShowHitBlood(pos, Quat(1, 0, 0, 0));
  PlayAudio("Hurt");
  lastHurtWeapon = weaponType;
  hurtBone = Bone::Head;
  lastDP = dp;
  DamageCheck(dp.damage);
}

// Turns low health into a dash when chasing and into an immediate burst in any other state.
void Boomer2::DamageCheck(float damage) {
  // Damage alone leaves it at 1: only its burst ends it.
  preHp = hp;
  // With hp 30 and damage 50 the result is 1, not -20, and infinite damage ends at 1 too. The
  // clamp needs maxHp to be at least 1.
  hp = std::clamp(hp - damage, 1.f, maxHp);
  SetHP();
  if (isExploded || hp > 1) return;
  if (state == CATCHING_STATE) {
    DoAttack();
    return;
  }
  hp = 0;
  // Set before the blast, so a hit that comes back to this enemy while it runs returns early in
  // OnHit.
  isExploded = true;
  Object* spine = attr ? attr->BoneAt(static_cast<int>(Bone::MiddleSpine)) : nullptr;
  BurstAt(spine ? spine->Position() : Position() + Vec3(0, 1.2f, 0));
}

void Boomer2::SetHP() {
  if (!attr) return;
  if (attr->hpSlider) attr->hpSlider->SetLocalScale(Vec3(Clamp01(maxHp > 0 ? hp / maxHp : 0), 1, 1));
  // At 1 the bar is already hidden, since that is the floor and not real health left.
  SetActive(attr->hpGameObject.Get(), hp > 1);
}

void Boomer2::OnSpecialEventFrame(int) {
  BurstAt(Position() + Vec3(0, 2, 0));
  // Only now can DeathTest find it dead; the dash itself runs with hp still above 0.
  hp = 0;
}

// `position` places the effect and decides the lens splash; both damage tests measure from the
// enemy's own Position().
void Boomer2::BurstAt(Vec3 position) {
  Instantiate(ResourceConfigScript::Instance()->Bomber2Explod(), position, Quat(1, 0, 0, 0));
  PlayAudio("Bomb");
  if (!level) return;
  level->Bomb2Enemies(std::numeric_limits<float>::infinity(), Position(), 400, attackRange, WeaponType::NoGun,
                      false, nullptr);
  if (PlayerDistance(level, Position()) > attackRange) return;
  level->HitPlayer(attackDamage, true, AttackType::BOMB);
  // Acid on the lens when the burst happened in view.
  auto* cameraObject = level->LevelCamera();
  auto* camera = cameraObject ? cameraObject->Get<Camera>() : nullptr;
  UiManager* ui = UiManager::Instance();
  if (!camera || !ui || !ui->UiCamera) return;
  Vec3 screen = camera->WorldToScreen(position);
  Rect pixels = camera->PixelRect();
  // Turns pixels into shares of the camera's rectangle: with x 0 and width 1920, pixel 960 gives
  // 0.5, and pixel 96 gives 0.05, which the 0.1 margin below rejects. The z test drops points
  // behind the camera.
  Vec2 viewport((screen.x - pixels.x) / pixels.width, (screen.y - pixels.y) / pixels.height);
  if (screen.z > 0 && viewport.x >= 0.1f && viewport.x <= 1 && viewport.y >= 0.1f && viewport.y <= 1)
    Instantiate(ResourceConfigScript::Instance()->Bomber2Screen(), &ui->UiCamera->Owner());
}

}  // namespace Kestrune
