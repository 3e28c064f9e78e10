/*
 * Holds what the guns share: stats, the model in the hand, hit resolution, ammunition, and the
 * flash and reticle. SetWeaponData gathers the stats and must run before Init, which builds the
 * model and splits the damage among the pellets. Aiming goes through HasAimed and CheckRaycast,
 * while DoCheckHit turns a physics hit into damage. Rounds live in two counters, sbulletCount for
 * the magazine and maxGunLoad for the reserve, and SetBullet2UI reports both while the weapon is
 * selected. DoLogic, run with the frame's time, moves the flash and the reticle along.
 */
#include "game/player/weapons/Weapon.h"

#include <array>
#include <cmath>

#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "game/battle/BreakAble.h"
#include "game/battle/GameScene.h"
#include "game/enemies/Enemy.h"
#include "game/foundation/Constants.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/datacenter/TalentDataManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "game/player/Player.h"
#include "game/player/TPSSimpleCameraScript.h"
#include "game/player/camera/ShakeCamera.h"
#include "game/player/weapons/WeaponFactory.h"

namespace Kestrune {

namespace {

constexpr float kFlashSeconds = 0.05f;
constexpr float kFallOffPerCollider = 0.15f;
constexpr float kWallEffectDepth = 2;
constexpr float kHeadShotFactor = 2;
constexpr float kCriticalFactor = 1.5f;
// This layer must stay in kShotMask below, or the shot casts would pass through boxes and drums.
constexpr int kWoodBoxLayer = 19;
// Enemies, elites, walls, floors and drums.
constexpr LayerMask kShotMask = LayerMask::Of(9, 11, 15, 19, 27);

}  // namespace

// Whole names are compared, case included, which is why SPAS12 and SPAS12L are both listed.
bool Weapon::IsReloadOneByOneName(std::string_view name) {
  return name == "SPAS12" || name == "KSG" || name == "SPAS12L" || name == "FN" || name == "UTS15";
}

bool Weapon::IsSnipeHandleName(std::string_view name) {
  return name == "AWP" || name == "SR02" || name == "MSR";
}

bool Weapon::CheckIsEnemyLayer(int layer) {
  return layer == PhysicsLayer::ENEMY || layer == PhysicsLayer::ELITE_ENEMY;
}

Physics::CastFilter Weapon::ShotFilter() const {
  // An enemy's hit zones are trigger volumes, so that bodies walk through one another; shots must still
  // strike them. The mask keeps out the level's own trigger volumes.
  Physics::CastFilter filter{kShotMask};
  filter.triggers = Physics::Triggers::Hit;
  return filter;
}

// Fills the magazine and the reserve, so calling it again discards the current counts. The damage
// stored here is that of a whole shot; Init divides it by the pellets afterwards.
void Weapon::SetStats(const WeaponStats& stats) {
  id = stats.id;
  damage = stats.damage;
  maxCapacity = stats.bullets;
  snipeScopeIndex = std::clamp(stats.scopeTimes, 0, kScopeSteps);
  range = stats.range;
  bulletAcrossProbability = stats.bulletAcrossProbability;
  noConsumeBulletProbability = stats.noConsumeBulletProbability;
  damage2EliteEnemy = stats.damage2EliteEnemy;
  damage2NormalEnemy = stats.damage2NormalEnemy;
  damageHeadShot = stats.damageHeadShot;
  criticalProbability = stats.criticalProbability;
  bulletLimit = stats.bulletLimit;
  // The reserve comes on top of the full magazine. With 30 rounds, 4 magazines and a bulletLimit
  // of 0.25 it is 1.25 * 120 = 150, and any fraction is dropped.
  maxGunLoad = maxBulletNum = static_cast<int>((1 + bulletLimit) * float(stats.bullets * stats.magazines));
  sbulletCount = maxCapacity;
  SetBullet2UI();
}

// Attributes and talents are copied as they stand at the call, so a later upgrade reaches the
// weapon only through another SetWeaponData.
WeaponStats Weapon::StatsOf(const DataCenter::WeaponData& data) {
  using DataCenter::Talent;
  using DataCenter::TalentDataManager;
  using DataCenter::WeaponAttribute;
  using DataCenter::WeaponDataManager;
  WeaponStats stats;
  stats.id = data.ID;
  stats.damage = float(WeaponDataManager::GetCurrentAttribute(&data, WeaponAttribute::DAMAGE));
  stats.bullets = WeaponDataManager::GetCurrentAttribute(&data, WeaponAttribute::BULLETS);
  stats.magazines = WeaponDataManager::GetCurrentAttribute(&data, WeaponAttribute::MAGAZINES);
  stats.scopeTimes = WeaponDataManager::GetCurrentAttribute(&data, WeaponAttribute::SCOPETIMES);
  stats.range = float(data.Range);
  stats.bulletAcrossProbability = TalentDataManager::GetTalentValue(Talent::BULLET_ACROSS_PROBABILITY);
  stats.noConsumeBulletProbability = TalentDataManager::GetTalentValue(Talent::NO_CONSUME_BULLET_PROBABILITY);
  stats.damage2EliteEnemy = TalentDataManager::GetTalentValue(Talent::DAMAGE_2_ELITE);
  stats.damage2NormalEnemy = TalentDataManager::GetTalentValue(Talent::DAMAGE_2_NORMAL);
  stats.damageHeadShot = TalentDataManager::GetTalentValue(Talent::HEADSHOT_DAMAGE);
  stats.criticalProbability = TalentDataManager::GetTalentValue(Talent::CRITICAL_PROBABILITY);
  stats.bulletLimit = TalentDataManager::GetTalentValue(Talent::BULLET_LIMIT);
  return stats;
}

void Weapon::SetWeaponData(const DataCenter::WeaponData& data) {
  // This only warns; the index itself is cut to kScopeSteps in SetStats.
  if (data.ScopeTimes > kScopeSteps)
    Log::Warning("{}: a scope of {} steps is more than the sight has; it stops at {}", data.Prefab,
                 data.ScopeTimes, kScopeSteps);
  SetStats(StatsOf(data));
}

// Run this once after each SetStats, since a second run would divide the damage again. A missing
// scene, player or model is tolerated, and the steps that need it are skipped.
void Weapon::Init(GameScene* scene, Player* owner) {
  gameScene = scene;
  player = owner;
  gameCamera = scene ? dynamic_cast<BaseCameraScript*>(scene->GetCamera()) : nullptr;
  if (gameCamera && gameCamera->MainCamera()) cameraTransform = &gameCamera->MainCamera()->Owner();
  aimTarget = Vec3(0);
  if (player && player->GetPlayerIK()) {
    PlayerIK& ik = *player->GetPlayerIK();
    weaponBoneTrans = GetWeaponType() == WeaponType::Sniper ? ik.leftHandGunRoot : ik.rightHandGunRoot;
  }
  CreateGun();
  if (Object* model = gun.Get()) gunAtt = model->Get<GunAtt>();
  // A shot of 80 damage with 8 pellets leaves 10 for each. The floor of 1 keeps a pellet count of
  // 0 from dividing by zero.
  damage /= float(std::max(1, Tuning().oneShotBullets));
  aimSpereRadius = Tuning().aimRadius;
  if (Object* model = gun.Get()) {
    if (Object* hand = weaponBoneTrans.Get()) model->SetParent(hand, Keep::LocalPose);
    // The model's pose under the hand is set outright, so whatever pose the model was made with
    // does not matter.
    model->SetLocalPosition(Vec3(0));
    model->SetLocalEuler({0, 270, 0});
    model->SetLocalScale(Vec3(1));
  }
  GunOff();
  SetBullet2UI();
  baseOffset = Tuning().originalOffset;
}

void Weapon::CreateGun() {
  Object* model = WeaponFactory::GetInstance().CreateWeaponModel(Name);
  if (!model) return;
  model->SetLayerRecursively(PhysicsLayer::PLAYER);
  gun = model;
}

// A part that is not found leaves its reference as it was. An empty firePointName looks for the
// flash alone.
void Weapon::FindMuzzle(std::string_view firePointName) {
  Object* model = gun.Get();
  if (!model) return;
  if (Object* flash = model->FindDescendant("gun_fire")) gunfire = flash;
  if (firePointName.empty()) return;
  if (Object* point = model->FindDescendant(firePointName)) firePointTransform = point;
}

// The factors multiply. With 20 damage, an attack power of 1, an elite bonus of 0.2 and a head
// shot bonus of 0.5, a critical head shot on an elite deals 20 * 1.2 * 3 * 1.5 = 108. The base is
// the share of one pellet once Init has run.
float Weapon::GetDamage(bool isCritical, bool toElite, bool isHeadShot) const {
  float attackPower = player ? player->attackPower : 1;
  float bonus = 1 + (toElite ? damage2EliteEnemy : damage2NormalEnemy);
  float head = isHeadShot ? kHeadShotFactor * (1 + damageHeadShot) : 1;
  float critical = isCritical ? kCriticalFactor : 1;
  return damage * attackPower * bonus * head * critical;
}

// Each call of these three draws anew, so a caller that needs one answer for several hits has to
// keep it. DoCheckHit takes the critical result as an argument for that reason.
bool Weapon::BulletAcross() const { return Random().Value() < bulletAcrossProbability; }
bool Weapon::Critical() const { return Random().Value() < criticalProbability; }
bool Weapon::NoConsumeBullet() const { return Random().Value() < noConsumeBulletProbability; }

// Returns true for a living enemy or a box, and false for anything else, dead bodies included. The
// index is the collider's place along the shot, counted from 0, and weakens the damage to enemies.
// aimTarget moves to the point struck whatever the result.
bool Weapon::DoCheckHit(const Physics::Hit& hit, bool critical, const Ray& ray, int index) {
  Collider* collider = hit.collider.Get();
  if (!collider) return false;
  aimTarget = hit.point;
  Object& struck = collider->Owner();
  // Distance ahead of the player along its own forward axis. Without a player it is made huge, so
  // the wall effect below still plays.
  float depth =
      player && player->GetTransform() ? player->GetTransform()->InverseTransformPoint(hit.point).z : 1e9f;
  Vec3 shotDirection = glm::length(ray.direction) > 0.00001f ? glm::normalize(ray.direction) : Vec3(0);

  if (CheckIsEnemyLayer(struck.Layer())) {
    // A collider on an enemy layer whose name does not parse as a bone falls through to the wall
    // test at the end.
    if (auto name = ParseBoneColliderName(struck.Name())) {
      Enemy* enemy = gameScene ? gameScene->GetEnemyByID(std::string(name->enemyKey)) : nullptr;
      if (!enemy || enemy->IsDead()) return false;
      float dmg = GetDamage(critical, struck.Layer() == PhysicsLayer::ELITE_ENEMY, name->bone == Bone::Head);
      bool crushed = GetCrushedEnemy(enemy->Position(), name->bone);
      // Each earlier collider takes 15 percent off: 100 damage becomes 70 at index 2 and reaches 0
      // from index 7 on, where the clamp stops it from going negative.
      float fallOff = std::clamp(dmg * (1 - kFallOffPerCollider * float(index)), 0.f, dmg);
      enemy->OnHit(DamageProperty(fallOff, Tuning().hitForce, shotDirection, crushed), GetWeaponType(),
                   hit.point, name->bone);
      return true;
    }
  } else if (struck.Layer() == kWoodBoxLayer) {
    // Drums and the boss's thrown drums break through the one interface; a box without one only marks.
    if (auto* breakable = struck.Get<BreakAble>()) {
      // A box takes the plain damage, with no bonus, critical or fall-off applied.
      breakable->OnHit(DamageProperty(damage, Vec3(0)), GetWeaponType(), Vec3(0), Bone::None);
    }
    DoHitWall(hit.point, -ray.direction);
    return true;
  }
  // Surfaces within two units ahead of the player, or behind it, give no wall effect.
  if (depth > kWallEffectDepth) DoHitWall(hit.point, -ray.direction);
  return false;
}

// Only the two body bones can crush. A zombieCrushDis of 2 reaches to just under 4 units, and 0
// rules crushing out. A zombieCrushProbability of 0.05 succeeds about half the time, and 0.1 or
// more always does.
bool Weapon::GetCrushedEnemy(Vec3 enemyPosition, Bone hitBone) const {
  if (hitBone != Bone::Pelvis && hitBone != Bone::MiddleSpine) return false;
  const GunAtt& tuning = Tuning();
  Object* body = player ? player->GetTransform() : nullptr;
  float distance = body ? glm::distance(body->Position(), enemyPosition) : 0;
  // The setting is compared squared, and the draw is out of a tenth; guns are tuned on both.
  if (distance >= tuning.zombieCrushDis * tuning.zombieCrushDis) return false;
  return Random().Range(0.f, 0.1f) <= tuning.zombieCrushProbability;
}

void Weapon::DoHitWall(Vec3 /*pos*/, Vec3 /*dir*/) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlayGlobalEffect(GlobalEffect::Hitwall);
}

void Weapon::ShowSpark(Vec3 pos, Vec3 dir) {
  constexpr std::string_view kSparks = "Effects/ImpactSparks";
  constexpr float kSparkLife = 0.4f;
  // The pool is built on the first spark. While the template is missing hasSparks stays false,
  // which also keeps DoLogic away from a pool that was not set up.
  if (!hasSparks) {
    if (!TemplateExists(kSparks)) return;
    sparksObjectPool.Init(fmt::format("{}_Sparks", Name), LoadTemplate(kSparks), 3, kSparkLife);
    hasSparks = true;
  }
  Quat turn = glm::length(dir) > 0.00001f ? LookRotation(glm::normalize(dir)) : Quat{1, 0, 0, 0};
  Object& spark = sparksObjectPool.CreateObject(pos, turn);
  if (auto* particles = spark.Get<ParticleSystem>()) {
    // A pooled spark may have played before, so it is stopped first to start from its beginning.
    particles->Stop(true);
    particles->Play();
  }
}

void Weapon::PlayShootAudio() {
  Object* model = gun.Get();
  const AudioSource* shot = model ? model->Get<AudioSource>() : nullptr;
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySoundInGame(shot);
}

AimState Weapon::HasAimed() {
  Object* origin = ShotOrigin();
  if (!origin) return AimState::Miss;
  return CheckRaycast(Ray{origin->Position(), origin->Forward()});
}

// An empty magazine never aims, so nothing is cast for it. Enemies must be alive and are tested
// for range, but boxes and drums count as aimed at any distance the cast reaches.
AimState Weapon::CheckRaycast(const Ray& ray) {
  if (sbulletCount == 0) return AimState::Miss;
  auto hit = Physics::SphereCast(ray, aimSpereRadius, kAimLength, ShotFilter());
  if (!hit || !hit->collider) return AimState::Miss;
  Object& struck = hit->collider->Owner();
  if (CheckIsEnemyLayer(struck.Layer())) {
    auto name = ParseBoneColliderName(struck.Name());
    if (!name) return AimState::Miss;
    Enemy* enemy = gameScene ? gameScene->GetEnemyByID(std::string(name->enemyKey)) : nullptr;
    if (!enemy || enemy->IsDead()) return AimState::Miss;
    Object* body = player ? player->GetTransform() : nullptr;
    Vec3 from = body ? body->Position() : ray.origin;
    Vec3 offset = enemy->Position() - from;
    // Range runs from the player's body to the enemy's position, not to the point struck. The
    // bound itself is out: with a range of 30, an enemy exactly 30 units away gives OutRange.
    return glm::dot(offset, offset) >= range * range ? AimState::OutRange : AimState::Aimed;
  }
  return struck.Layer() == kWoodBoxLayer ? AimState::Aimed : AimState::Miss;
}

// A free round skips the count, the callback and the display, but the check for an empty magazine
// and the time stamp still follow.
void Weapon::ReduceBulletNum() {
  if (!NoConsumeBullet()) {
    sbulletCount = std::clamp(sbulletCount - 1, 0, maxCapacity);
    if (player && player->OnShootCallBack) player->OnShootCallBack();
    SetBullet2UI();
  }
  if (sbulletCount == 0 && player) {
    // With rounds in reserve the player reloads, unless a full-body action is still running. With
    // none, it changes weapon if another has rounds, and otherwise the out-of-rounds notice goes
    // up.
    if (maxGunLoad > 0) {
      if (player->IsFullBodyActionOver()) player->DoReload();
    } else if (!player->BulletEmpty()) {
      player->ChangeWeapon();
    } else {
      SendUI(int(UIDisplayEvnt::NOARMOR), {1});
    }
  }
  lastShootTime = Time::Now();
}

// Rounds only move between the counters, and the sum stays the same. With a capacity of 30, 10
// loaded and 50 in reserve become 30 and 30, while 10 and 15 become 25 and 0.
void Weapon::ReloadBullet() {
  int total = sbulletCount + maxGunLoad;
  maxGunLoad = std::max(0, total - maxCapacity);
  sbulletCount = total - maxGunLoad;
  SetBullet2UI();
}

void Weapon::ReloadBulletOnce() {
  // Never more than the reserve holds or the magazine has room for, so neither goes wrong on a late event.
  int n = std::min({2, maxGunLoad, maxCapacity - sbulletCount});
  if (n <= 0) return;
  maxGunLoad -= n;
  sbulletCount += n;
  if (gameScene && gameScene->GameUI())
    gameScene->GameUI()->SetReloadProgressPercent(sbulletCount, maxCapacity);
  SetBullet2UI();
  if (GameAudioManager* audio = GameAudioManager::Instance())
    audio->PlayGlobalEffect(GlobalEffect::AddBullet);
}

// Counts the steps ReloadBulletOnce needs, at two rounds each: 7 missing rounds take 4 steps, the
// last with one round. The half here must stay in line with the 2 there.
int Weapon::GetMaxReloadTimes() const {
  int rounds = std::min(maxGunLoad, maxCapacity - sbulletCount);
  return static_cast<int>(std::ceil(float(rounds) * 0.5f));
}

void Weapon::OnPreReload() {
  if (!gameScene || !gameScene->GameUI()) return;
  gameScene->GameUI()->SetReloadProgressPercent(sbulletCount, maxCapacity);
  gameScene->GameUI()->SetProgressEnable(true, false);
}

void Weapon::AddMaxGunLoad(bool set2UI) {
  // Read before the reserve grows, because afterwards the player would no longer count as empty.
  bool wasEmpty = player && player->BulletEmpty();
  // Half a magazine, rounded up: a capacity of 15 gives 8 rounds.
  int k = static_cast<int>(std::ceil(float(maxCapacity) * 0.5f));
  maxGunLoad = std::clamp(maxGunLoad + k, 0, maxBulletNum);
  if (wasEmpty) SendUI(int(UIDisplayEvnt::NOARMOR), {0});
  SendUI(int(UIDisplayEvnt::PLAYER_GET_BULLET), {float(id), float(k)});
  if (set2UI) SetBullet2UI();
}

void Weapon::AddMaxGunLoad(float percent, bool set2UI) {
  bool wasEmpty = player && player->BulletEmpty();
  // The share is of the full reserve, not of what is missing: 0.25 of 150 gives 38 rounds.
  int k = static_cast<int>(std::ceil(float(maxBulletNum) * percent));
  maxGunLoad = std::clamp(maxGunLoad + k, 0, maxBulletNum);
  // The out-of-rounds notice goes as soon as anything comes back, whichever pick-up brought it.
  if (wasEmpty && k > 0) SendUI(int(UIDisplayEvnt::NOARMOR), {0});
  if (set2UI) SetBullet2UI();
}

// The magazine is filled first and the rest goes to the reserve, where anything above maxBulletNum
// is lost. With room for 5 rounds, adding 12 puts 5 in the magazine and 7 in reserve.
bool Weapon::AddBullet2Total(int num) {
  bool wasEmpty = player && player->BulletEmpty();
  int toMagazine = std::clamp(num, 0, maxCapacity - sbulletCount);
  sbulletCount += toMagazine;
  maxGunLoad = std::clamp(maxGunLoad + (num - toMagazine), 0, maxBulletNum);
  SetBullet2UI();
  if (num > 0 && wasEmpty) SendUI(int(UIDisplayEvnt::NOARMOR), {0});
  return IsBulletFull();
}

void Weapon::FillCapacity() {
  sbulletCount = maxCapacity;
  maxGunLoad = maxBulletNum;
  SetBullet2UI();
}

// More than a query: when the magazine is empty or a reload is running, it also stops the fire.
bool Weapon::HaveBullets() {
  if (sbulletCount > 0 && !IsReload) return true;
  StopFire();
  return false;
}

// A weapon that is not selected stays silent, so that it does not overwrite the counts of the one
// in hand.
void Weapon::SetBullet2UI() {
  if (!IsSelected) return;
  SendUI(int(UIDisplayEvnt::BULLET_COUNT), {float(sbulletCount), float(maxCapacity), float(maxGunLoad)});
}

void Weapon::SendUI(int evnt, std::initializer_list<float> values) const {
  if (!gameScene || !gameScene->GameUI()) return;
  // The span points into the caller's temporary list, which ends with the call, so the receiver
  // must not keep it.
  gameScene->GameUI()->SetUIDisplayEvnt(UIDisplayEvnt(evnt),
                                        std::span<const float>(values.begin(), values.size()));
}

void Weapon::KickCamera() const {
  const GunAtt& tuning = Tuning();
  if (gameCamera) gameCamera->DoShootOffset();
  if (ShakeCamera* shaker = ShakeCamera::Instance()) {
    // The shoot curve restarts on each shot, while the extra shake needs a positive shakeTime.
    shaker->ResetShootCurveInfo();
    if (tuning.shakeTime > 0) shaker->Shake(tuning.shakeTime, tuning.shakeRange);
  }
}

void Weapon::CountShotFired() const {
  if (gameScene) gameScene->DoPlayerStatistics(DataCenter::PlayerStatistics::TotalShootTimes);
}

void Weapon::CountShot(bool hit) const {
  if (!hit) return;
  if (player) player->HasShootedEnemy = true;
  if (gameScene) gameScene->DoPlayerStatistics(DataCenter::PlayerStatistics::ShootHitTimes);
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlayGlobalEffect(GlobalEffect::HitEnemy);
}

ParticleSystem* Weapon::Flash() const {
  Object* flash = gunfire.Get();
  return flash ? flash->Get<ParticleSystem>() : nullptr;
}

// Only arms the flash; the particles start in ShowGunFire when DoLogic next runs. The time stamp
// also opens the window that ExpandReticle tests.
void Weapon::PlayGunFireParticle() {
  if (!gunfire) return;
  gunfire_time = Time::Now();
  // Stopped first, so that the flash starts over from its first burst.
  if (ParticleSystem* flash = Flash()) flash->Stop();
  isPlayGunFire = true;
}

void Weapon::StopGunFireParticle() {
  isPlayGunFire = false;
  // The flame is gone at once; its smoke lives out.
  if (ParticleSystem* flash = Flash()) flash->Stop();
}

void Weapon::ShowGunFire() {
  if (ParticleSystem* flash = Flash()) {
    SetActive(gunfire.Get(), true);
    flash->Play();
  }
}

void Weapon::DoLogic(float deltaTime) {
  if (isPlayGunFire) {
    if (Time::Now() - gunfire_time > kFlashSeconds) {
      StopGunFireParticle();
      return;
    }
    ShowGunFire();
  }
  const GunAtt& tuning = Tuning();
  // The reticle's base eases to the firing offset slowly and back quickly. At 0.016 seconds a
  // frame, the step is 0.048 of the gap while firing and 0.32 at rest. The clamp keeps a long
  // frame from overshooting.
  float target = continuousShoot ? tuning.shootOffsetMin : tuning.originalOffset;
  float factor = Clamp01((continuousShoot ? 3 : 20) * deltaTime);
  baseOffset += (target - baseOffset) * factor;
  if (hasSparks) sparksObjectPool.AutoDestruct();
}

bool Weapon::ExpandReticle() const {
  float window = gameCamera ? gameCamera->shoot_state_duration : 0.1f;
  // A negative gunfire_time counts as no shot fired yet.
  return gunfire_time >= 0 && Time::Now() - gunfire_time < window;
}

float Weapon::GetExpectReticleOffset(bool stable, bool /*isShooting*/, float /*deltaTime*/, float lerpSpeed) {
  const GunAtt& tuning = Tuning();
  float target = stable ? 1 : tuning.scaleRatio;
  curScaleRatio += (target - curScaleRatio) * Clamp01(Time::Delta() * lerpSpeed);
  return curScaleRatio * baseOffset + (ExpandReticle() ? tuning.shootOffsetMax : 0);
}

float Weapon::GetGunSightFOV(float percent) const {
  // An empty table must leave here, since size() - 1 below would wrap around.
  if (!gameCamera || gameCamera->snipeScopeFOV.empty()) return 60;
  const auto& table = gameCamera->snipeScopeFOV;
  float first = table.front();
  float scope = table[std::clamp<size_t>(size_t(snipeScopeIndex), 0, table.size() - 1)];
  // Runs from the first entry at percent 0 to the scope's own at 1: between 60 and 20, a percent
  // of 0.5 gives 40.
  return first - (first - scope) * percent;
}

float Weapon::GetSnipeBaseFOV() const {
  return gameCamera && !gameCamera->snipeScopeFOV.empty() ? gameCamera->snipeScopeFOV.front() : 60;
}

// A name the factory does not know gives 0, the same as a gun whose index is 0.
int Weapon::GetGunIndex() const { return WeaponFactory::GunIndexOf(Name).value_or(0); }

void Weapon::GunOn() {
  // Set before SetBullet2UI, which sends nothing for an unselected weapon.
  IsSelected = true;
  if (gameScene && gameScene->GameUI()) gameScene->GameUI()->SetUIPlayerWeapon(Name);
  SetActive(gun.Get(), true);
  SetBullet2UI();
}

void Weapon::GunOff() {
  StopFire();
  SetActive(gun.Get(), false);
  // A rifle put away in a sniper level still reports its rounds to the scope.
  if (GetWeaponType() != WeaponType::Sniper) IsSelected = false;
}

}  // namespace Kestrune
