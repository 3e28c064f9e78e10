/*
 * Chases until it has a straight walkable line to its target, then spits a glob that moves and
 * strikes on its own. The attack animation's special event creates the glob, and Init hands it the
 * spitter's damage and name, the name being how it avoids hurting its maker. The glob sorts what
 * it touches by layer into player, enemy and friendly target, and only its age removes it.
 */
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/enemies/LevelQueries.h"
#include "game/enemies/kinds/EliteKinds.h"
#include "game/foundation/ResourceConfigScript.h"

namespace Kestrune {

REGISTER_COMPONENT(SpitterAttr);
REGISTER_COMPONENT(SpitterBullet);

void SpitterAttr::Reflect(Schema<SpitterAttr>& schema) {
  schema.Base<EnemyAttr>()
      .Field("spitPoint", &SpitterAttr::spitPoint)
      .Field("detectionHeight", &SpitterAttr::detectionHeight);
}

void Spitter::Init(Object& gObject, EnemyState* _state, int startAniID, bool armored, bool armed,
                   bool redEye) {
  Enemy::Init(gObject, _state, startAniID, armored, armed, redEye);
  spitterAttr = dynamic_cast<SpitterAttr*>(attr.Get());
  PlayAudio("Appear");
}

// AttackState asks this again after each spit, so a target that steps round a corner sends the
// spitter back to chasing. The base test must come first, as the path below uses target without a
// check of its own.
bool Spitter::CouldEnterAttackState() {
  if (!Enemy::CouldEnterAttackState()) return false;
  // It spits only along a line it can walk, so the glob is not wasted on a wall between them.
  NavMeshPath path = Navigation::CalculatePath(Position(), target->GetTransform()->Position(),
                                               AreaMask::Of(NavMeshArea::Walkable));
  // Two corners are the start and the end; a third would be a bend.
  return path.status == PathStatus::Complete && path.corners.size() == 2;
}

// Unlike Boomer it hands the hit to its state, so it flinches when chasing but not in the middle
// of an attack, where AttackState ignores hits.
void Spitter::OnHit(const DamageProperty& dp, WeaponType weaponType, Vec3 pos, Bone _bone) {
  // Keeps the killing blow's lastDP and lastHurtWeapon, which OnDead needs for the ragdoll and the
  // kill.
  if (hp <= 0) return;
  gotHitTime = Time::Now();
  preHp = hp;
  hurtBone = _bone;
  lastHurtPos = pos;
  lastHurtWeapon = weaponType;
  lastDP = dp;
  hp -= dp.damage;
  // The side and hurtBone have to be set before the state hears of the hit: entering GOTHIT_STATE
  // sends both to the animator at once.
  if (Object* spine = attr ? attr->BoneAt(static_cast<int>(Bone::MiddleSpine)) : nullptr)
    middleSpineRight = spine->InverseTransformPoint(pos).z > 0;
  if (level) level->ShowHitBlood(pos, Quat(1, 0, 0, 0));
  if (state) state->OnHit(*this);
  PlayAudio("Hurt");
  SetHP();
}

void Spitter::OnAttack() {
  Enemy::OnAttack();
  SetAnimation(E_ANIMATION::ATTACK);
  lastAttackTime = Time::Now();
  PlayAudio("Attack");
}

void Spitter::OnDead() {
  // Everything below, the drops and the kill count included, must happen once per death.
  if (deathReported) return;
  deathReported = true;
  OnDieDropItems();
  OnEnemyAttackBoxDisable();
  if (nav) nav->SetEnabled(false);
  // Without attributes the loop runs over an empty list.
  for (const Ref<Object>& eye : attr ? attr->redEye : std::vector<Ref<Object>>{}) SetActive(eye.Get(), false);
  if (attr && attr->hpSlider) attr->hpSlider->SetLocalScale(Vec3(0, 1, 1));
  PlayDeadAudio();
  if (state) state->DoExit(*this);
  deadTime = Time::Now();
  ReportDeath();
  ResetBoneNames();
  // The kill is counted before the body leaves the registry: on a sniper level leaving checks whether
  // enough enemies are left, and the kill that completes the mission must already be in.
  if (level) level->DoKillEnemy(enemyType, lastHurtWeapon, false, keyEnemy);
  CreateRagdoll(lastDP, Bone::MiddleSpine);
}

void Spitter::DoMove(float deltaTime) { TurningChase(deltaTime); }

void Spitter::DoLogic(float deltaTime) {
  Enemy::DoLogic(deltaTime);
  HoldAgentOutsideChase();
}

// The glob starts at the body's position and takes its rotation, so the facing at this frame
// decides where it flies.
void Spitter::OnSpecialEventFrame(int) {
  if (!enemyObject) return;
  Object& spit =
      Instantiate(ResourceConfigScript::Instance()->spitterBullet(), Position(), enemyObject->Rotation());
  if (auto* bullet = spit.GetInChildren<SpitterBullet>(Search::IncludeInactive)) {
    // Passes the name as well as the damage, since OnTriggerEnter compares it with the name of
    // whatever is struck.
    bullet->Init(attackDamage, name);
  }
}

void SpitterBullet::Reflect(Schema<SpitterBullet>& schema) {
  schema.Field("damage", &SpitterBullet::damage)
      .Field("speed", &SpitterBullet::speed)
      .Field("gravity", &SpitterBullet::gravity)
      .Field("lifeTime", &SpitterBullet::lifeTime);
}

void SpitterBullet::Init(float _damage, const std::string& enemyname) {
  damage = _damage;
  selfName = enemyname;
}

// The launch direction and speed are fixed here; later changes to speed have no effect on a glob
// in flight.
void SpitterBullet::OnFirstFrame() { velocity_ = Owner().Root().Forward() * speed; }

void SpitterBullet::OnFrame() {
  float dt = Time::Delta();
  Object& root = Owner().Root();
  velocity_.y -= gravity * dt;
  root.SetPosition(root.Position() + velocity_ * dt);
  age_ += dt;
  if (age_ >= lifeTime) root.Destroy();
}

// Nothing here destroys the glob, so one shot can strike several bodies along its way.
void SpitterBullet::OnTriggerEnter(Collider& other) {
  GameScene* level = CurrentLevel();
  if (!level) return;
  Object& struck = other.Owner();
  int layer = struck.Layer();
  if (layer == 8) {
    level->HitPlayer(damage, false, AttackType::REMOTE);
  } else if (layer == 9 || layer == 27) {
    std::string_view objectName = struck.Name();
    // The enemy's ID is the part before the bar: "a7|Head" gives "a7". With no bar, find returns
    // npos and the whole name is used.
    std::string owner(objectName.substr(0, objectName.find('|')));
    if (owner == selfName) return;
    Enemy* victim = level->GetEnemyByID(owner);
    if (!victim) return;
    // The push points from the glob to the victim; its height is dropped to keep it level.
    Vec3 dir = victim->Position() - Owner().Position();
    victim->OnHit(DamageProperty(damage, Vec3(dir.x, 0, dir.z)), WeaponType::NoGun, Bone::MiddleSpine);
  } else if (layer == 30) {
    if (auto* npc = struck.GetInParents<EnemyTarget>()) {
      npc->OnHit(damage, false, AttackType::NORMAL);
    } else {
      Log::Error("npc onhit is null  name = {}", struck.Name());
    }
  }
}

}  // namespace Kestrune
