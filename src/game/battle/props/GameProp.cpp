/*
 * Runs the props a player uses in battle: healing, slow motion, explosives, a lure and an
 * automatic turret. Activate calls Init, which clears the run state and loads the numbers from the
 * prop's data row, then shows the object and starts its effect. Frame clocks or trigger contacts
 * end that effect, and HideAfterEffect usually plays the closing particle and switches the object
 * off with its parts ready for another use. The explosives share Explode, which strikes the
 * enemies in range and in sight. Since objects are reused, whatever a use changes must be put back
 * by Init or by that routine.
 */
#include "game/battle/props/GameProp.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/enemies/Enemy.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/datacenter/AchievementDataManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/TalentDataManager.h"

namespace Kestrune {

using namespace DataCenter;

namespace {
constexpr float kCheckpointGrowth = 1.132f;
// Lengths below this count as zero, because normalizing a zero vector gives NaN, which would
// spread into rays, forces and rotations.
constexpr float kNearZero = 0.00001f;
// Degrees per second, like kStandbyTurn below: four barrel turns a second, or 24 degrees in a
// frame of 1/60 s.
constexpr float kBarrelSpin = 1440;
constexpr float kStandbyTurn = 45;
constexpr float kFloorSearch = 50;

// Picks the share of maximum health a hit takes by enemy class. Any class other than NORMAL and
// ELITE gets the boss share, so a newly added class would too.
float ClassShare(const Enemy& enemy, float normal, float elite, float boss) {
  switch (enemy.GetEnemyProbability()) {
    case EnemyProbability::NORMAL: return normal;
    case EnemyProbability::ELITE: return elite;
    default: return boss;
  }
}

void Show(Object* object, bool shown) {
  if (object) object->SetActive(shown);
}

void StopLoop(AudioSource* source) {
  if (source && source->IsPlaying()) source->Stop();
}

void Shake(GameScene* level) {
  if (level) level->ShakeMainCamera(CameraShakeType::DRASTIC);
}
}  // namespace

void GameProp::Reflect(Schema<GameProp>& schema) {
  schema.Field("isDebug", &GameProp::isDebug)
      .Field("ID", &GameProp::ID)
      .Field("Type", &GameProp::Type)
      .Field("Value", &GameProp::Value)
      .Field("Delay", &GameProp::Delay)
      .Field("Duration", &GameProp::Duration)
      .Field("Range", &GameProp::Range)
      .Field("Rate", &GameProp::Rate)
      .Field("ForceToEnemy", &GameProp::ForceToEnemy)
      .Field("effectTime", &GameProp::effectTime);
}

GameScene* GameProp::Level() const { return GameApp::GetInstance().GetGameScene(); }

// A debug prop has no row, so it keeps the numbers set in its own fields.
PropData* GameProp::Row() const { return isDebug ? nullptr : PropDataManager::GetPropData(ID); }

// Overwrites the fields from the data row; `valueScale` touches only `Value`. Without a row
// nothing changes and null comes back. Callers that scale a field further do so only after a
// successful read: the row has then just reset it, so bonuses cannot pile up from one use to the
// next.
PropData* GameProp::ReadRow(float valueScale) {
  PropData* row = Row();
  if (!row) return nullptr;
  Type = row->Type;
  Value = static_cast<float>(row->Value) * valueScale;
  Delay = row->Delay;
  Duration = row->Duration;
  Range = row->Range;
  Rate = row->Rate;
  return row;
}

// Growth compounds with the checkpoint index: index 0 gives 1, index 2 gives about 1.281, so a row
// value of 100 becomes about 128.
float GameProp::CheckpointScale() {
  return std::pow(kCheckpointGrowth, static_cast<float>(CheckpointDataManager::GetCurrentCheckpointIndex()));
}

// Shared start of each prop's Init. It looks at `Type` before the derived class reads its row, so
// the value already in the field decides which achievement is reported.
void GameProp::Init() {
  if (Type == PropType::GRENADE) AchievementDataManager::SetAchievementValue(AchievementType::USE_GRENADE, 1);
  if (Type == PropType::MEDKIT) AchievementDataManager::SetAchievementValue(AchievementType::USE_MEDKIT, 1);
  isDelay = isEffect = false;
  delay = duration = rate = 0;
}

bool GameProp::EnemyInSight(Vec3 point, float reach) const {
  Vec3 from = Position();
  Vec3 toward = point - from;
  // At the very same point there is no direction to cast along, so the point counts as seen.
  if (glm::length(toward) < kNearZero) return true;
  Physics::CastFilter filter{LayerMask::Of(kBoneLayer, 11, kArmourLayer)};
  filter.ignoreTree = &Owner();
  auto hit = Physics::Raycast(Ray{from, glm::normalize(toward)}, reach, filter);
  // The first thing hit decides. It must lie on an enemy layer but need not belong to the enemy
  // asked about, so one enemy does not shield another standing behind it.
  return hit && hit->collider && IsEnemyLayer(hit->collider->Owner().Layer());
}

// Fills `list` with the enemies whose aim bone is at most `Range` away and in sight. Enemies
// without an aim bone are left out, and without a level the list ends up empty.
void GameProp::SetExplodeObjects(std::vector<Enemy*>& list) {
  list.clear();
  GameScene* level = Level();
  if (!level) return;
  for (const auto& [name, enemy] : level->GetEnemies()) {
    Object* bone = enemy ? enemy->GetAimBone() : nullptr;
    if (!bone || glm::distance(bone->Position(), Position()) > Range) continue;
    if (EnemyInSight(bone->Position(), Range)) list.push_back(enemy);
  }
}

void GameProp::Explode() {
  if (GameAudioManager* audio = GameAudioManager::Instance())
    audio->PlayGlobalEffect(GlobalEffect::NormalBomb);
  // The victims are gathered before the first hit, since a hit may take enemies out of the level's
  // collection, which must not change while it is being walked.
  std::vector<Enemy*> struck;
  SetExplodeObjects(struck);
  GameScene* level = Level();
  for (Enemy* enemy : struck) {
    // One blast may kill and hand back an enemy met earlier in the list.
    if (!level || level->GetEnemyByID(enemy->Name()) != enemy) continue;
    Object* bone = enemy->GetAimBone();
    if (!bone) continue;
    // A share of maximum health plus the flat `Value`. With 1000 health and `Value` 50, a normal
    // enemy takes 550, an elite 250 and a boss 100.
    float damage = ClassShare(*enemy, 0.5f, 0.2f, 0.05f) * enemy->MaxHp() + Value;
    Vec3 push = bone->Position() - Position();
    // Enemies below the blast are pushed sideways, not down into the ground.
    push.y = std::max(push.y, 0.f);
    enemy->OnHit(DamageProperty(damage, ForceToEnemy, push, false), WeaponType::PLAYER_BOMBER,
                 bone->Position(), Bone::MiddleSpine);
  }
}

// Shows `effect` in place of `body` for `effectTime` seconds, then switches the prop off and
// restores both for the next use. Either may be null.
Routine GameProp::HideAfterEffect(Object* effect, Object* body) {
  Ref<Object> shown = effect, hidden = body;
  Show(hidden.Get(), false);
  Show(shown.Get(), true);
  co_await Seconds(effectTime);
  // The prop goes off before its body is shown again; the other way round the spent body could
  // reappear.
  Owner().SetActive(false);
  Show(hidden.Get(), true);
  Show(shown.Get(), false);
}

// Medkit.

void MedkitProp::Reflect(Schema<MedkitProp>& schema) {
  schema.Base<GameProp>().Field("Particle", &MedkitProp::Particle);
}

void MedkitProp::Init() {
  GameProp::Init();
  ReadRow(1);
}

void MedkitProp::Activate(Vec3 /*direction*/) {
  Init();
  Owner().SetActive(true);
  GameScene* level = Level();
  // The healing is immediate; the routine below only times the particle.
  if (level && level->GetPlayer()) level->GetPlayer()->AddHp(Value);
  Run(HideAfterEffect(Particle.Get(), nullptr));
}

// Adrenaline.

void AdrenalineProp::Reflect(Schema<AdrenalineProp>& schema) { schema.Base<GameProp>(); }

void AdrenalineProp::Init() {
  GameProp::Init();
  // With a row duration of 5 and a talent value of 0.2 the effect lasts 6 seconds.
  if (ReadRow(1)) Duration *= 1 + TalentDataManager::GetTalentValue(Talent::ADRENALINE_TIME);
}

void AdrenalineProp::Activate(Vec3 /*direction*/) {
  Init();
  Owner().SetActive(true);
  isEffect = true;
  // The level runs the slow motion itself. The clock in OnFrame only decides when this prop
  // switches off, so both are given the same `Duration`.
  if (GameScene* level = Level()) level->DoBulletTime(Duration);
}

void AdrenalineProp::OnFrame() {
  if (!isEffect) return;
  duration += Time::Delta();
  if (duration < Duration) return;
  isEffect = false;
  duration = 0;
  Owner().SetActive(false);
}

// Landmine.

void LandmineProp::Reflect(Schema<LandmineProp>& schema) {
  schema.Base<GameProp>()
      .Field("GrenadeBody", &LandmineProp::GrenadeBody)
      .Field("ExplodeParticle", &LandmineProp::ExplodeParticle)
      .Field("WarningSound", &LandmineProp::WarningSound);
}

void LandmineProp::Init() {
  GameProp::Init();
  Show(GrenadeBody.Get(), true);
  Show(ExplodeParticle.Get(), false);
  ReadRow(CheckpointScale());
}

// `direction` holds Euler angles here, unlike the grenade's, which is a throwing direction.
void LandmineProp::Activate(Vec3 direction) {
  Init();
  Owner().SetEulerAngles(direction);
  Owner().SetActive(true);
  // Enemies' bodies are moved, not simulated: a mine that went to sleep would never meet them.
  if (Rigidbody* body = Owner().Get<Rigidbody>()) body->SetSleepThresholds(0, 0);
  // Arms the mine. Init left this false, so contacts are ignored until the numbers have been
  // loaded.
  isEffect = true;
  if (WarningSound) {
    WarningSound->loop = true;
    AudioPlayer::PlayAudio(WarningSound.Get());
  }
}

void LandmineProp::OnTriggerEnter(Collider& other) {
  if (!isEffect || !IsEnemyLayer(other.Owner().Layer())) return;
  // Disarmed before the blast, so a second collider, perhaps of the same enemy, cannot set it off
  // again while the effect plays.
  isEffect = false;
  StopLoop(WarningSound.Get());
  Explode();
  Shake(Level());
  Run(HideAfterEffect(ExplodeParticle.Get(), GrenadeBody.Get()));
}

// Covers a mine switched off before it blew; the looping warning would otherwise have nothing here
// to end it.
void LandmineProp::OnDisable() { StopLoop(WarningSound.Get()); }

// Grenade.

void GrenadeProp::Reflect(Schema<GrenadeProp>& schema) {
  schema.Base<GameProp>()
      .Field("GrenadeBody", &GrenadeProp::GrenadeBody)
      .Field("ExplodeParticle", &GrenadeProp::ExplodeParticle)
      .Field("Force", &GrenadeProp::Force);
}

void GrenadeProp::Init() {
  GameProp::Init();
  blown = false;
  Show(GrenadeBody.Get(), true);
  Show(ExplodeParticle.Get(), false);
  if (ReadRow(CheckpointScale() * (1 + TalentDataManager::GetTalentValue(Talent::BOMB_DAMAGE)))) {
    // Scales the range just read from the row. A debug grenade has no row and keeps its range,
    // which would otherwise grow with each throw.
    Range *= 1 + TalentDataManager::GetTalentValue(Talent::BOMB_RANGE);
  }
}

void GrenadeProp::Activate(Vec3 direction) {
  Init();
  Owner().SetActive(true);
  if (Rigidbody* body = Owner().Get<Rigidbody>()) {
    // A reused body may still carry the speed and spin of its last throw, which would add to the
    // new impulse.
    body->SetVelocity(Vec3{0});
    body->SetAngularVelocity(Vec3{0});
    // Only the direction counts, not its length: {0, 0, 4} with `Force` 10 gives an impulse of {0,
    // 0, 10}. A zero direction gives no push.
    Vec3 along = glm::length(direction) < kNearZero ? Vec3{0} : glm::normalize(direction);
    body->AddForce(along * Force, ForceMode::Impulse);
  }
  isDelay = true;
}

// The fuse. It starts in Activate and runs for `Delay` seconds, unless touching an enemy calls
// Blow first.
void GrenadeProp::OnFrame() {
  if (!isDelay) return;
  delay += Time::Delta();
  if (delay < Delay) return;
  isDelay = false;
  delay = 0;
  Blow();
}

void GrenadeProp::Blow() {
  // One blast a throw, however many bone colliders it touches.
  if (blown) return;
  // Stays set until the next Init, so contacts made while the effect plays are ignored too.
  blown = true;
  ++blasts;
  // Stops the fuse when contact set the grenade off.
  isDelay = false;
  if (Rigidbody* body = Owner().Get<Rigidbody>()) body->SetVelocity(Vec3{0});
  Explode();
  Shake(Level());
  Run(HideAfterEffect(ExplodeParticle.Get(), GrenadeBody.Get()));
}

void GrenadeProp::OnTriggerEnter(Collider& other) {
  if (blown || !IsEnemyLayer(other.Owner().Layer())) return;
  // It bursts on the floor under where it met the enemy, not at a fixed height.
  Physics::CastFilter floors{LayerMask::Of(11, 15), Physics::Triggers::Ignore};
  floors.ignoreTree = &Owner();
  // The ray starts slightly above the grenade, so one resting on the floor still finds it. With no
  // floor within the search length it bursts where it is. The move has to come before Blow,
  // because Explode measures range and sight from the current position.
  Vec3 at = Position();
  if (auto hit = Physics::Raycast(Ray{at + Vec3{0, 0.1f, 0}, Vec3{0, -1, 0}}, kFloorSearch, floors))
    Owner().SetPosition({at.x, hit->point.y, at.z});
  Blow();
}

// Turret.

void TurretProp::Reflect(Schema<TurretProp>& schema) {
  schema.Base<GameProp>()
      .Field("TurretStand", &TurretProp::TurretStand)
      .Field("TurretBody", &TurretProp::TurretBody)
      .Field("Barrel", &TurretProp::Barrel)
      .Field("BulletParticle", &TurretProp::BulletParticle)
      .Field("FireParticle", &TurretProp::FireParticle)
      .Field("SuicideParticle", &TurretProp::SuicideParticle)
      .Field("FireClip", &TurretProp::FireClip)
      .Field("SuicideClip", &TurretProp::SuicideClip)
      .Field("Speed", &TurretProp::Speed)
      .Field("Prefab", &TurretProp::Prefab)
      .Field("Muzzle", &TurretProp::Muzzle)
      .Field("BulletPool", &TurretProp::BulletPool);
}

// Reads the row by hand instead of through ReadRow: the detection talent widens `Range`, and
// `Value` keeps what its field holds.
void TurretProp::Init() {
  GameProp::Init();
  Target = nullptr;
  turning = nullptr;
  // A negative `turnTime` means no turn is under way; zero or more is the time spent on the
  // current one.
  turnTime = -1;
  if (PropData* row = Row()) {
    Type = row->Type;
    Range = row->Range * (1 + TalentDataManager::GetTalentValue(Talent::TURRET_DETECT_RANGE));
    Rate = row->Rate;
    Delay = row->Delay;
    Duration = row->Duration;
  }
  Show(BulletParticle.Get(), false);
  Show(FireParticle.Get(), false);
  Show(SuicideParticle.Get(), false);
  if (TurretBody) {
    TurretBody->SetActive(true);
    TurretBody->SetLocalRotation(Quat{1, 0, 0, 0});
  }
  Show(TurretStand.Get(), true);
}

void TurretProp::Activate(Vec3 direction) {
  Init();
  Log::Info("Turret enabled");
  Owner().SetEulerAngles(direction);
  Owner().SetActive(true);
  isEffect = true;
  isWorking = false;
}

// An enemy may leave the level while the turret still holds it. Looking its name up and comparing
// the result tells whether the level still knows this very enemy, and its health must be above
// zero.
bool TurretProp::TargetValid() const {
  GameScene* level = Level();
  return Target && level && level->GetEnemyByID(Target->Name()) == Target && Target->HP() > 0;
}

void TurretProp::OnFrame() {
  // A paused game freezes the turret entirely, its lifetime included.
  if (!isEffect || Time::Scale() == 0) return;
  float dt = Time::Delta();
  if (duration < Duration) {
    duration += dt;
    OnWork(dt);
    SetTurretState(dt);
    return;
  }
  isEffect = false;
  duration = 0;
  // Has to come before Run below, or it would stop the hiding routine as well.
  StopRoutines();
  AudioPlayer::PlayAudio(SuicideClip.Get());
  Show(SuicideParticle.Get(), true);
  // HideAfterEffect brings back only the body and the particle; the stand is shown again by Init.
  Show(TurretStand.Get(), false);
  Run(HideAfterEffect(SuicideParticle.Get(), TurretBody.Get()));
}

// One step of the firing cycle. It waits until `rate` reaches `Rate`, then fires at the present
// target if that is still reachable, or else has SetTarget look for another. A found enemy starts
// a turn, and the shot follows when the turn ends. `isWorking` stays true from one frame to the
// next only during a turn.
void TurretProp::OnWork(float dt) {
  // A retarget turns the body over `Speed` seconds, then fires.
  if (turnTime >= 0) {
    turnTime += dt;
    GameScene* level = Level();
    // The enemy can leave the level in mid-turn. The turn is then dropped and the wait for `Rate`
    // begins afresh.
    bool alive = turning && level && level->GetEnemyByID(turning->Name()) == turning;
    if (!alive) {
      turning = nullptr;
      turnTime = -1;
      rate = 0;
      isWorking = false;
      return;
    }
    if (Object* bone = turning->GetAimBone(); bone && TurretBody) {
      Vec3 look = bone->Position() - TurretBody->Position();
      if (glm::length(look) > kNearZero) {
        Quat to = LookRotation(glm::normalize(look), Vec3{0, 1, 0});
        // `Speed` is a duration here: at 0.5, a turn 0.2 s old is 0.4 of the way. The start is
        // fixed while the goal is recomputed each frame, so the body follows a moving enemy and
        // faces it at the end. Zero or less snaps round at once.
        float t = Speed <= 0 ? 1 : std::min(1.f, turnTime / Speed);
        TurretBody->SetRotation(glm::slerp(turnFrom, to, t));
      }
    }
    if (turnTime < Speed) return;
    turnTime = -1;
    Target = turning;
    turning = nullptr;
    TurretFire();
    return;
  }
  if (rate < Rate) {
    rate += dt;
    return;
  }
  if (isWorking) return;
  isWorking = true;
  Object* bone = TargetValid() ? Target->GetAimBone() : nullptr;
  if (bone && glm::distance(bone->Position(), Position()) <= Range) {
    Physics::CastFilter filter;
    filter.ignoreTree = &Owner();
    Vec3 toward = bone->Position() - Position();
    if (glm::length(toward) > kNearZero &&
        Physics::Raycast(Ray{Position(), glm::normalize(toward)}, Range, filter)) {
      TurretFire();
      return;
    }
  }
  SetTarget();
}

void TurretProp::SetTarget() {
  Enemy* found = SearchTarget();
  if (!found) {
    // With nobody to shoot at, the next search waits a full `Rate` instead of running again each
    // frame.
    rate = 0;
    isWorking = false;
    return;
  }
  turning = found;
  turnFrom = TurretBody ? TurretBody->Rotation() : Rotation();
  turnTime = 0;
}

Enemy* TurretProp::SearchTarget() const {
  GameScene* level = Level();
  if (!level) return nullptr;
  std::vector<std::pair<float, Enemy*>> near;
  for (const auto& [name, enemy] : level->GetEnemies()) {
    Object* bone = enemy ? enemy->GetAimBone() : nullptr;
    if (!bone || enemy->HP() <= 0) continue;
    float distance = glm::distance(bone->Position(), Position());
    // Enemies within 1 unit of the turret are passed over when a new target is sought.
    if (distance > 1 && distance <= Range) near.emplace_back(distance, enemy);
  }
  // Nearest first, so the loop can stop at the first visible enemy and spare the remaining ray
  // casts.
  std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [distance, enemy] : near) {
    if (EnemyInSight(enemy->GetAimBone()->Position(), Range)) return enemy;
  }
  return nullptr;
}

// Restarts the cycle before checking the target, so a target lost during the turn costs one wait
// and cannot leave the turret stuck in `isWorking`.
void TurretProp::TurretFire() {
  rate = 0;
  isWorking = false;
  if (!TargetValid()) {
    Target = nullptr;
    return;
  }
  ++shots;
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySoundInGame(FireClip.Get());
  Object* bone = Target->GetAimBone();
  // Much smaller shares than a blast's: with `Value` 20, an elite of 5000 health takes 70 and a
  // boss of 100000 takes 45.
  float damage = ClassShare(*Target, 0.1f, 0.01f, 0.00025f) * Target->MaxHp() + Value;
  Vec3 push = bone ? bone->Position() - Position() : Vec3{0};
  // The tracer goes first because it needs the target's bone, and the hit may remove the target.
  // Damage lands at once and does not wait for the tracer.
  CreateBullet();
  Target->OnHit(DamageProperty(damage, ForceToEnemy, push, false), WeaponType::PLAYER_CANNON, Bone::None);
}

void TurretProp::CreateBullet() {
  Object* bone = Target ? Target->GetAimBone() : nullptr;
  if (!bone || !Prefab || !Muzzle) return;
  TurretBullet* round = nullptr;
  for (const Ref<TurretBullet>& each : Bullets) {
    // An inactive round has finished its flight and can be fired again; a new one is made only
    // when all are in the air.
    if (each && !each->Owner().IsActiveSelf()) {
      round = each.Get();
      break;
    }
  }
  if (!round) {
    Object& made = Instantiate(*Prefab, BulletPool ? BulletPool.Get() : &Owner());
    round = made.Get<TurretBullet>();
    if (!round) {
      Log::Error("{} has no TurretBullet", Prefab->Name());
      return;
    }
    Bullets.emplace_back(round);
  }
  // The pose must be set before Activate, which works out the flight time from the round's
  // position.
  round->Owner().SetPose(Muzzle->Position(), Muzzle->Rotation());
  round->Owner().SetActive(true);
  round->Activate(bone->Position());
}

// Runs after OnWork each frame. With a target it shows the firing effects, keeps the body on the
// enemy and spins the barrel; without one it brings the body slowly back to its rest heading.
void TurretProp::SetTurretState(float dt) {
  if (Target && !TargetValid()) Target = nullptr;
  if (Target) {
    Show(FireParticle.Get(), true);
    Show(BulletParticle.Get(), true);
    // During a turn OnWork owns the body's rotation; setting it here as well would cancel the
    // smooth turn.
    if (Object* bone = Target->GetAimBone(); bone && TurretBody && turnTime < 0) {
      Vec3 look = bone->Position() - TurretBody->Position();
      if (glm::length(look) > kNearZero)
        TurretBody->SetRotation(LookRotation(glm::normalize(look), Vec3{0, 1, 0}));
    }
    if (Barrel) Barrel->SetLocalRotation(Barrel->LocalRotation() * Euler({0, kBarrelSpin * dt, 0}));
    if (Target->HP() <= 0) Target = nullptr;
    return;
  }
  Show(FireParticle.Get(), false);
  Show(BulletParticle.Get(), false);
  // Returns to yaw 0 by the shorter way, at 45 degrees a second. A yaw of 90 falls for 2 seconds;
  // -60 is read as 300 and rises through the remaining 60. The step is capped at what is left, so
  // it does not overshoot.
  if (!TurretBody || turnTime >= 0) return;
  float yaw = TurretBody->LocalEuler().y;
  if (yaw < 0) yaw += 360;
  if (static_cast<int>(yaw) == 0) return;
  float step = kStandbyTurn * dt;
  TurretBody->Rotate({0, yaw < 180 ? -std::min(step, yaw) : std::min(step, 360 - yaw), 0});
}

// Turret tracer.

void TurretBullet::Reflect(Schema<TurretBullet>& schema) { schema.Field("Speed", &TurretBullet::Speed); }

void TurretBullet::Activate(Vec3 pos) {
  // `dt` is the flight time left, not a frame step: 20 units at `Speed` 100 give 0.2 s. Without a
  // positive speed the round goes out on its first frame.
  dt = Speed > 0 ? glm::distance(Position(), pos) / Speed : 0;
  isActivate = true;
}

void TurretBullet::OnFrame() {
  if (!isActivate) return;
  const float step = Time::Delta();
  // It flies along its own forward axis, so `pos` sets how long it flies, not where to. No
  // collision is tested.
  Owner().SetPosition(Position() + Owner().Forward() * (Speed * step));
  dt -= step;
  if (dt > 0) return;
  isActivate = false;
  Owner().SetActive(false);
}

// Sneer bomb.

void SneerBomb::Reflect(Schema<SneerBomb>& schema) {
  schema.Base<GameProp>()
      .Field("BombBody", &SneerBomb::BombBody)
      .Field("ExplodeParticle", &SneerBomb::ExplodeParticle)
      .Field("WarningSound", &SneerBomb::WarningSound)
      .Field("Force", &SneerBomb::Force);
}

void SneerBomb::Init() {
  GameProp::Init();
  Show(BombBody.Get(), true);
  Show(ExplodeParticle.Get(), false);
  ReadRow(CheckpointScale());
}

void SneerBomb::Activate(Vec3 direction) {
  Init();
  Owner().SetActive(true);
  Owner().SetEulerAngles(direction);
  if (Rigidbody* body = Owner().Get<Rigidbody>()) {
    Vec3 along = glm::length(direction) < kNearZero ? Vec3{0} : glm::normalize(direction);
    body->AddForce(along * Force, ForceMode::Impulse);
  }
  isEffect = true;
  if (WarningSound) {
    WarningSound->loop = true;
    AudioPlayer::PlayAudio(WarningSound.Get());
  }
}

void SneerBomb::OnFrame() {
  if (!isEffect) return;
  float dt = Time::Delta();
  if (duration < Duration) {
    duration += dt;
    // `rate` times the searches here, not shots. Repeating them catches enemies that walk into
    // range later and releases those that leave.
    if (rate < Rate) {
      rate += dt;
    } else {
      rate = 0;
      FindEnemyInRange();
    }
    return;
  }
  isEffect = false;
  duration = 0;
  StopLoop(WarningSound.Get());
  Explode();
  Shake(Level());
  SetEnemyTarget(nullptr);
  Run(HideAfterEffect(ExplodeParticle.Get(), BombBody.Get()));
}

// Draws enemies within `Range` to this bomb. One already after a sneer bomb is left alone, so two
// bombs do not pull it back and forth, and one out of range is released only if this bomb is its
// target.
void SneerBomb::FindEnemyInRange() {
  GameScene* level = Level();
  if (!level) return;
  for (const auto& [name, enemy] : level->GetEnemies()) {
    if (!enemy) continue;
    EnemyTarget* current = enemy->Target();
    bool near = glm::distance(enemy->Position(), Position()) <= Range;
    if (near && !(current && current->GetTargetType() == EnemyTargetType::SNEER_BOMB)) {
      enemy->SetForceFocusTarget(this);
    } else if (!near && current == this) {
      enemy->SetForceFocusTarget(nullptr);
    }
  }
}

// Its argument is ignored: it only releases enemies. Both the current target and the forced one
// are checked, as either may still point at this bomb.
void SneerBomb::SetEnemyTarget(EnemyTarget* /*target*/) {
  GameScene* level = Level();
  if (!level) return;
  for (const auto& [name, enemy] : level->GetEnemies()) {
    if (enemy && (enemy->Target() == this || enemy->forceFocusTarget == this))
      enemy->SetForceFocusTarget(nullptr);
  }
}

void SneerBomb::OnDisable() {
  // Hidden by any road, it lets its enemies go and falls silent.
  StopLoop(WarningSound.Get());
  SetEnemyTarget(nullptr);
}

// Laser sight.

void TurretInfrared::Reflect(Schema<TurretInfrared>& schema) {
  schema.Field("Range", &TurretInfrared::Range);
}

void TurretInfrared::OnFrame() {
  LineRenderer* line = Owner().Get<LineRenderer>();
  if (!line) return;
  line->useWorldSpace = true;
  line->startWidth = line->endWidth = 0.04f;
  Physics::CastFilter filter{LayerMask{}, Physics::Triggers::Ignore};
  // Ignores the whole tree from its root, not just this object, so the beam is not stopped by
  // whatever carries the sight.
  filter.ignoreTree = &Owner().Root();
  auto hit = Physics::Raycast(Ray{Position(), Owner().Forward()}, Range, filter);
  // The points are in world space, so they are set anew each frame. With nothing hit the line is
  // drawn to its full `Range`.
  line->points = {Position(), hit ? hit->point : Position() + Owner().Forward() * Range};
}

// Explosive ammunition.

void ExplosionBullet::Reflect(Schema<ExplosionBullet>& schema) { schema.Base<GameProp>(); }

void ExplosionBullet::Init() {
  GameProp::Init();
  // `Value` is taken as it stands in the row, without the checkpoint growth the thrown and laid
  // explosives get.
  ReadRow(1);
}

void ExplosionBullet::Activate(Vec3 /*direction*/) {
  Init();
  Owner().SetActive(true);
}

REGISTER_COMPONENT(MedkitProp);
REGISTER_COMPONENT(AdrenalineProp);
REGISTER_COMPONENT(LandmineProp);
REGISTER_COMPONENT(GrenadeProp);
REGISTER_COMPONENT(TurretProp);
REGISTER_COMPONENT(SneerBomb);
REGISTER_COMPONENT(ExplosionBullet);
REGISTER_COMPONENT(TurretInfrared);
REGISTER_COMPONENT(TurretBullet);

}  // namespace Kestrune
