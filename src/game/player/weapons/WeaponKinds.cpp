#include "game/player/weapons/WeaponKinds.h"

#include "game/battle/BreakAble.h"
#include "game/battle/GameScene.h"
#include "game/battle/missions/SceneMissions.h"
#include "game/battle/plot/GamePlot.h"
#include "game/battle/plot/GamePlotManager.h"
#include "game/enemies/Enemy.h"
#include "game/foundation/Constants.h"
#include "game/player/Player.h"
#include "game/player/weapons/Projectiles.h"

namespace Kestrune {

namespace {

constexpr float kShotLength = 30;
constexpr float kPelletLength = 1000;
constexpr float kHandGunFlashSeconds = 0.03f;
constexpr float kJitterFreeAngle = 1;

// Walks an all-hits cast from the nearest, hitting every enemy collider up to the first thing that is not
// one. With `fallOff` each collider passed costs the next one damage.
bool HitEnemiesInLine(Weapon& weapon, const std::vector<Physics::Hit>& hits, bool critical, const Ray& ray,
                      bool fallOff) {
  bool any = false;
  int index = 0;
  for (const Physics::Hit& hit : hits) {
    if (!hit.collider || !Weapon::CheckIsEnemyLayer(hit.collider->Owner().Layer())) break;
    any |= weapon.DoCheckHit(hit, critical, ray, fallOff ? index : 0);
    ++index;
  }
  return any;
}

}  // namespace

void AssaultRifle::Init(GameScene* scene, Player* owner) {
  Weapon::Init(scene, owner);
  FindMuzzle(firePointName);
}

void AssaultRifle::Fire(float /*deltaTime*/) {
  if (sbulletCount == 0) return;
  bool across = BulletAcross();
  bool critical = Critical();
  if (across) SendUI(int(UIDisplayEvnt::BULLET_ACROSS), {});
  if (critical) SendUI(int(UIDisplayEvnt::CRITICAL), {});
  KickCamera();
  CountShotFired();
  PlayGunFireParticle();
  bool hitSomething = false;
  if (Object* origin = ShotOrigin()) {
    Ray ray{origin->Position(), origin->Forward()};
    Tuning().RandomFireDetectedRay(ray, *origin);
    if (!across) {
      auto hit = Physics::SphereCast(ray, Tuning().shootRadius, kShotLength, ShotFilter());
      hitSomething = hit && DoCheckHit(*hit, critical, ray, 0);
    } else {
      auto hits = Physics::SphereCastAll(ray, Tuning().shootRadius, kShotLength, ShotFilter());
      hitSomething = HitEnemiesInLine(*this, hits, critical, ray, false);
    }
  }
  CountShot(hitSomething);
  PlayShootAudio();
  ReduceBulletNum();
}

void HandGun::DoLogic(float /*deltaTime*/) {
  if (hasSparks) sparksObjectPool.AutoDestruct();
  if (!isPlayGunFire) return;
  if (Time::Now() - gunfire_time > kHandGunFlashSeconds) {
    StopGunFireParticle();
    return;
  }
  ShowGunFire();
}

void ShotGun::Init(GameScene* scene, Player* owner) {
  Weapon::Init(scene, owner);
  FindMuzzle("");
}

std::vector<float> ShotGun::PelletAngles(int pellets, float angelOffset) {
  std::vector<float> angles;
  if (pellets <= 0) return angles;
  // Whole-number halving leaves an even fan one pellet heavier on the right, as the guns are tuned.
  float first = -angelOffset * float((pellets - 1) / 2);  // NOLINT(bugprone-integer-division)
  for (int i = 0; i < pellets; ++i) angles.push_back(first + angelOffset * float(i));
  return angles;
}

void ShotGun::Fire(float /*deltaTime*/) {
  if (sbulletCount == 0) return;
  if (BulletAcross()) SendUI(int(UIDisplayEvnt::BULLET_ACROSS), {});
  bool critical = Critical();
  if (critical) SendUI(int(UIDisplayEvnt::CRITICAL), {});
  KickCamera();
  CountShotFired();
  PlayGunFireParticle();
  bool hitSomething = false;
  if (Object* origin = ShotOrigin()) {
    const GunAtt& tuning = Tuning();
    Vec3 forward = origin->Forward();
    for (float angle : PelletAngles(tuning.oneShotBullets, tuning.angelOffset)) {
      Vec3 direction = glm::angleAxis(glm::radians(angle), origin->Up()) * forward;
      if (std::abs(angle) >= kJitterFreeAngle) {
        float jitter = tuning.angelRandom * 0.5f - Random().Value() * tuning.angelRandom;
        direction = glm::angleAxis(glm::radians(jitter), origin->Right()) * direction;
      }
      Vec3 start =
          origin->Position() - tuning.shotgunShootOffset * forward + tuning.shotgunShootOffset * direction;
      Ray ray{start, direction};
      hitSomething |=
          HitEnemiesInLine(*this, Physics::RaycastAll(ray, kPelletLength, ShotFilter()), critical, ray, true);
    }
  }
  CountShot(hitSomething);
  PlayShootAudio();
  ReduceBulletNum();
}

void Sniper::Init(GameScene* scene, Player* owner) {
  Weapon::Init(scene, owner);
  FindMuzzle("gun_fire");
}

void Sniper::Fire(float /*deltaTime*/) {
  if (sbulletCount == 0) return;
  bool critical = Critical();
  if (critical) SendUI(int(UIDisplayEvnt::CRITICAL), {});
  KickCamera();
  CountShotFired();
  PlayGunFireParticle();
  bool hitSomething = false;
  if (Object* origin = ShotOrigin()) {
    Ray ray{origin->Position(), origin->Forward()};
    auto hits = Physics::SphereCastAll(ray, Tuning().shootRadius, kShotLength, ShotFilter());
    hitSomething = HitEnemiesInLine(*this, hits, critical, ray, false);
  }
  CountShot(hitSomething);
  PlayShootAudio();
  Weapon::ReduceBulletNum();
}

void Sniper::ReduceBulletNum() {
  if (!NoConsumeBullet()) {
    sbulletCount = std::clamp(sbulletCount - 1, 0, maxCapacity);
    if (player && player->OnShootCallBack) player->OnShootCallBack();
    SetBullet2UI();
  }
  lastShootTime = Time::Now();
}

void Sniper::Fire(float /*deltaTime*/, bool specialBullet) {
  if (sbulletCount == 0) return;
  hitInfo.clear();
  simulatedKills.clear();
  gotHittedEnemyName.clear();
  CountShotFired();
  KickCamera();
  ReduceBulletNum();
  Object* origin = ShotOrigin();
  if (!origin) return;
  Ray aim{origin->Position(), origin->Forward()};
  auto aimed = Physics::SphereCast(aim, Tuning().shootRadius, kSnipeAimLength, ShotFilter());
  Vec3 aimedPoint = aimed ? aimed->point : aim.origin + aim.direction * kSnipeAimLength;
  Vec3 muzzle = origin->Position() - origin->Up() * kMuzzleDrop;
  Vec3 direction = aimedPoint - muzzle;
  crossPart = PartUnderCross(aim);
  // What the round meets is judged along the line the cross shows, from the eye: from the muzzle, a hand
  // lower, a parapet that the eye looks over would take every shot. The visible bullet still leaves the
  // muzzle.
  // The slow last bullet, which holds the level still until the end, is for the shot that ends the level;
  // a shot that only ends the first of two missions is an ordinary one, or the second would never start.
  bool final = DetectMissionAfterFire(aim.origin, aimedPoint - aim.origin, specialBullet) &&
               MissionEndsLevel(gameScene);
  crossPart.reset();

  std::string_view name = final ? (specialBullet ? "SnipeSpecialFinalBullet" : "SnipeFinalBullet")
                                : (specialBullet ? "SnipeSpecialBullet" : "SnipeNormalBullet");
  std::string path = fmt::format("Prefabs/Effect/{}", name);
  if (final && gameScene) {
    gameScene->SetPlayingState(PlayingState::WaitForEnd);
    gameScene->FreezeAllEnemies();
  }
  if (!final) PlayShootAudio();
  SnipeBullet* bullet = nullptr;
  if (TemplateExists(path)) {
    bullet = Instantiate(path, muzzle, Quat{1, 0, 0, 0}).Get<SnipeBullet>();
  } else {
    Log::Error("{}: no such bullet", path);
  }
  if (!bullet) {
    // Without a bullet to carry it the shot still lands, at once.
    Object& stand = Object::Create(std::string(name));
    bullet = final ? &stand.Add<SnipeFinalBullet>() : &stand.Add<SnipeBullet>();
  }
  if (auto* last = dynamic_cast<SnipeFinalBullet*>(bullet)) last->gunName = Name;
  // Each bullet carries its own copy: a second shot while this one flies neither empties nor doubles it.
  bullet->Init(muzzle, direction, Tuning().hitForce, hitInfo);
}

bool Sniper::MissionEndsLevel(const GameScene* scene) {
  const SceneMissions* missions = scene ? scene->sceneMissions() : nullptr;
  const Mission* mission = missions ? missions->CurMission() : nullptr;
  GamePlotManager* plots = scene ? scene->gamePlotManager() : nullptr;
  if (!mission || !plots) return true;
  const GamePlot* next = plots->GetGamePlot(mission->plotID);
  return !next || next->HoldsLevelEnd();
}

std::optional<Sniper::CrossPart> Sniper::PartUnderCross(const Ray& aim) const {
  for (const Physics::Hit& hit : Physics::RaycastAll(aim, kSnipeAimLength, ShotFilter())) {
    if (!hit.collider) continue;
    const int layer = hit.collider->Owner().Layer();
    if (layer == PhysicsLayer::WALL || layer == PhysicsLayer::FLOOR) break;
    if (!CheckIsEnemyLayer(layer)) continue;
    if (auto name = ParseBoneColliderName(hit.collider->Owner().Name()))
      return CrossPart{std::string(name->enemyKey), name->bone};
  }
  return std::nullopt;
}

bool Sniper::DetectMissionAfterFire(Vec3 origin, Vec3 direction, bool isSpecial) {
  if (glm::length(direction) <= 0.00001f) return false;
  Ray ray{origin, glm::normalize(direction)};
  for (const Physics::Hit& hit :
       Physics::SphereCastAll(ray, Tuning().shootRadius, kSnipeShotLength, ShotFilter())) {
    if (!hit.collider) continue;
    Object& struck = hit.collider->Owner();
    int layer = struck.Layer();
    if (CheckIsEnemyLayer(layer)) {
      auto name = ParseBoneColliderName(struck.Name());
      if (!name) continue;
      std::string key(name->enemyKey);
      Enemy* enemy = gameScene ? gameScene->GetEnemyByID(key) : nullptr;
      if (!enemy ||
          std::find(gotHittedEnemyName.begin(), gotHittedEnemyName.end(), key) != gotHittedEnemyName.end())
        continue;
      WeaponHitInfo info;
      info.enemy = enemy;
      info.enemyKey = key;
      // The round is wider than the cross: an arm swinging a hand's width before the head must not take the
      // shot that the cross put on the head. The part so judged is the one the round strikes, for its damage
      // as for the head-shot mark, so that a mark never shows for a body's blow or the other way round.
      const Bone struckPart = crossPart && crossPart->enemyKey == key ? crossPart->bone : name->bone;
      info.hitBone = struckPart;
      info.hitPos = hit.point;
      info.damage = damage * (isSpecial ? kSpecialFactor : 1) * (struckPart == Bone::Head ? kHeadFactor : 1);
      info.hitDirection = direction;
      info.hitForce = Tuning().hitForce;
      info.weaponType = WeaponType::Sniper;
      hitInfo.push_back(info);
      simulatedKills.push_back(info);
      gotHittedEnemyName.push_back(key);
    } else if (layer == PhysicsLayer::WOODBOX) {
      BreakAble* drum = struck.Get<BreakAble>();
      if (!drum) continue;
      // A thing that breaks but foresees nothing adds no kills.
      for (WeaponHitInfo& victim : drum->SimulateKillEnemy().value_or(std::vector<WeaponHitInfo>{})) {
        if (victim.enemy && victim.enemyKey.empty()) victim.enemyKey = victim.enemy->Name();
        simulatedKills.push_back(victim);
      }
      WeaponHitInfo info;
      info.breakableDrum = drum;
      info.drumObject = &struck;
      info.hitPos = hit.point;
      info.weaponType = WeaponType::Sniper;
      hitInfo.push_back(info);
    } else if (layer == PhysicsLayer::WALL || layer == PhysicsLayer::FLOOR) {
      WeaponHitInfo info;
      info.hitPos = hit.point;
      hitInfo.push_back(info);
      break;
    }
  }
  return gameScene && ForecastCompletesMission(*gameScene, simulatedKills);
}

bool Sniper::ForecastCompletesMission(GameScene& scene, const std::vector<WeaponHitInfo>& kills) {
  SceneMissions* missions = scene.sceneMissions();
  Mission* mission = missions ? missions->CurMission() : nullptr;
  if (!mission) return false;
  // An enemy met by the bullet and by a drum's blast, or by two blasts, dies once: its damage adds up and
  // its death is counted at its first entry.
  struct Victim {
    Enemy* enemy;
    bool head;
    float damage;
  };
  std::vector<Victim> victims;
  for (const WeaponHitInfo& each : kills) {
    if (!each.enemy) break;
    auto same =
        std::find_if(victims.begin(), victims.end(), [&](const Victim& v) { return v.enemy == each.enemy; });
    if (same == victims.end())
      victims.push_back({each.enemy, each.hitBone == Bone::Head, each.damage});
    else
      same->damage += each.damage;
  }
  int counter = mission->curAmount;
  for (const Victim& victim : victims) {
    if (!victim.enemy->SimulateHitEnemy(victim.damage)) continue;
    if (missions->SimulateKillEnemy(victim.head, victim.enemy->KeyEnemy(), counter)) return true;
  }
  return false;
}

void GrenadeRifle::Init(GameScene* scene, Player* owner) {
  Weapon::Init(scene, owner);
  FindMuzzle("Fire_Point");
}

void GrenadeRifle::DoLogic(float deltaTime) {
  Weapon::DoLogic(deltaTime);
  if (hasShells) shells.AutoDestruct();
}

void GrenadeRifle::Fire(float /*deltaTime*/) {
  if (sbulletCount == 0) return;
  KickCamera();
  PlayGunFireParticle();
  if (!hasShells && TemplateExists(kShell)) {
    shells.Init("GrenadeLauncherBullets", LoadTemplate(kShell), 5, kShellLife);
    hasShells = true;
  }
  if (hasShells) {
    Vec3 from = firePointTransform ? firePointPosition : (ShotOrigin() ? ShotOrigin()->Position() : Vec3(0));
    Quat turn =
        firePointTransform ? firePointRotation : (ShotOrigin() ? ShotOrigin()->Rotation() : Quat{1, 0, 0, 0});
    if (auto* shell = shells.CreateObject<GrenadeLauncherBullet>(from, turn))
      shell->Init(damage * (player ? player->attackPower : 1));
  } else {
    Log::Error("{}: no grenade shell", kShell);
  }
  PlayShootAudio();
  ReduceBulletNum();
}

}  // namespace Kestrune
