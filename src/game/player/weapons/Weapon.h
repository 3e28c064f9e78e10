#pragma once

#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "game/Prelude.h"
#include "game/foundation/ObjectPool.h"
#include "game/player/WeaponType.h"
#include "game/player/weapons/GunAtt.h"
#include "game/player/weapons/WeaponConfig.h"

namespace Engine {
class ParticleSystem;
}

namespace DataCenter {
struct WeaponData;
}

namespace Kestrune {

class GameScene;
class Player;
class BaseCameraScript;

enum class AimState { Miss = 0, OutRange = 1, Aimed = 2 };

// What a gun's data row and the role's talents give it; the magazine and reserve are filled from them.
struct WeaponStats {
  int id = 0;
  float damage = 0;
  int bullets = 0;
  int magazines = 0;
  int scopeTimes = 0;
  float range = 0;
  float bulletAcrossProbability = 0;
  float noConsumeBulletProbability = 0;
  float damage2EliteEnemy = 0;
  float damage2NormalEnemy = 0;
  float damageHeadShot = 0;
  float criticalProbability = 0;
  float bulletLimit = 0;
};

// One of the player's guns in a level: its model on the hand, its rounds, its flash and reticle, the aim
// test behind automatic fire and the resolution of one hit. Shots come from the shooting clip's event; a
// kind decides how one is cast.
class Weapon {
 public:
  // Guns whose magazine is loaded shell by shell, and rifles with a bolt handle.
  static bool IsReloadOneByOneName(std::string_view name);
  static bool IsSnipeHandleName(std::string_view name);
  static constexpr int kScopeSteps = 12;
  static constexpr float kAimLength = 100;

  virtual ~Weapon() = default;

  virtual void Fire(float deltaTime) = 0;
  virtual void StopFire() { StopGunFireParticle(); }
  virtual WeaponType GetWeaponType() const = 0;
  virtual void changeReticle() {}
  virtual bool DetectMissionAfterFire(Vec3 /*origin*/, Vec3 /*direction*/, bool /*isSpecial*/) {
    return false;
  }
  virtual void DoLogic(float deltaTime);
  virtual void SetStats(const WeaponStats& stats);
  // The stats of a data row at its parts' levels, with the role's talents.
  virtual void SetWeaponData(const DataCenter::WeaponData& data);
  static WeaponStats StatsOf(const DataCenter::WeaponData& data);
  // Links the gun to the level and the player and hangs its model on the hand. Without a model the gun
  // still counts rounds but never shows.
  virtual void Init(GameScene* scene, Player* owner);
  virtual void ReduceBulletNum();
  virtual void AddMaxGunLoad(bool set2UI);
  virtual void AddMaxGunLoad(float percent, bool set2UI);
  virtual void ReloadBullet();
  virtual void ReloadBulletOnce();
  virtual int GetMaxReloadTimes() const;
  virtual bool DoCheckHit(const Physics::Hit& hit, bool critical, const Ray& ray, int index);
  virtual bool GetCrushedEnemy(Vec3 enemyPosition, Bone hitBone) const;
  virtual void DoHitWall(Vec3 pos, Vec3 dir);
  virtual void PlayShootAudio();
  virtual AimState HasAimed();
  virtual void CreateGun();
  virtual void Fire(float /*deltaTime*/, bool /*specialBullet*/) {}
  virtual bool HaveBullets();
  virtual void GunOff();
  virtual void GunOn();
  virtual void SetFirePointInfo(Vec3 pos, Quat rotate) {
    firePointPosition = pos;
    firePointRotation = rotate;
  }

  static bool CheckIsEnemyLayer(int layer);
  float GetDamage(bool isCritical, bool toElite, bool isHeadShot) const;
  bool BulletAcross() const;
  bool Critical() const;
  bool NoConsumeBullet() const;
  AimState CheckRaycast(const Ray& ray);
  void PlayGunFireParticle();
  void StopGunFireParticle();
  void SetBullet2UI();
  bool ReloadOneByOne() const { return IsReloadOneByOneName(Name); }
  bool SnipeHasHandle() const { return IsSnipeHandleName(Name); }
  void OnPreReload();
  bool IsBulletFull() const { return sbulletCount == maxCapacity && maxGunLoad == maxBulletNum; }
  bool AddBullet2Total(int num);
  float GetExpectReticleOffset(bool stable, bool isShooting, float deltaTime, float lerpSpeed);
  bool ExpandReticle() const;
  void SetContinuousShoot(bool isContinuous) { continuousShoot = isContinuous; }
  float GetGunSightFOV(float percent) const;
  float GetSnipeBaseFOV() const;
  int GetGunIndex() const;
  // Refills the magazine and reserve to their caps.
  void FillCapacity();
  bool IsBulletEmpty() const { return sbulletCount == 0 && maxGunLoad == 0; }

  int BulletCount() const { return sbulletCount; }
  int MaxCapacity() const { return maxCapacity; }
  int MaxGunLoad() const { return maxGunLoad; }
  int MaxBulletNum() const { return maxBulletNum; }
  float Damage() const { return damage; }
  float FireRange() const { return range; }
  int ID() const { return id; }
  int SnipeScope() const { return snipeScopeIndex; }
  GunAtt* GetGunAtt() const { return gunAtt.Get(); }
  Object* GunObject() const { return gun.Get(); }
  Object* FirePoint() const { return firePointTransform.Get(); }
  bool IsSelected = false;
  bool IsSelectedForBattle = false;
  bool IsReload = false;
  std::string Name;
  float FightPower = 0;

  // The older shop's record of the gun: its row, whether it is owned, and the levels of its five tracks.
  // Live play never reads them.
  std::shared_ptr<WeaponConfig> WConf;
  WeaponExistState Exist = WeaponExistState::Locked;
  int DamageLevel = 0, FrequencyLevel = 0, AccuracyLevel = 0, ReloadLevel = 0, ChargerLevel = 0;
  // Takes the gun's numbers from `WConf`.
  virtual void LoadConfig() {}
  void Upgrade(int power, int frequency, int accur, int reload, int charger) {
    DamageLevel += power;
    FrequencyLevel += frequency;
    AccuracyLevel += accur;
    ReloadLevel += reload;
    ChargerLevel += charger;
  }

 protected:
  // The camera that shots leave from, or none before the level's camera exists.
  Object* ShotOrigin() const { return cameraTransform.Get(); }
  Physics::CastFilter ShotFilter() const;
  void SendUI(int evnt, std::initializer_list<float> values) const;
  void KickCamera() const;
  // Every shot of a gun that keeps the player's shot statistics.
  void CountShotFired() const;
  // After the shot: a hit marks the reticle, counts and sounds.
  void CountShot(bool hit) const;
  void FindMuzzle(std::string_view firePointName);
  // Lays a spark where a shot struck the scenery, turned along `dir`, from the kind's pool.
  void ShowSpark(Vec3 pos, Vec3 dir);
  // The flash's particles under "gun_fire", or none.
  ParticleSystem* Flash() const;
  void ShowGunFire();

  GameScene* gameScene = nullptr;
  Player* player = nullptr;
  BaseCameraScript* gameCamera = nullptr;
  Ref<Object> cameraTransform;
  Ref<Object> gun;
  Ref<Object> gunfire;
  Ref<Object> weaponBoneTrans;
  Ref<GunAtt> gunAtt;
  Ref<Object> firePointTransform;
  Vec3 aimTarget{0};
  float range = 0;
  float lastShootTime = 0;
  int id = 0;
  int maxCapacity = 0;
  int maxGunLoad = 0;
  float damage = 0;
  int sbulletCount = 0;
  float aimSpereRadius = 0.1f;
  float bulletAcrossProbability = 0;
  float noConsumeBulletProbability = 0;
  float damage2EliteEnemy = 0;
  float damage2NormalEnemy = 0;
  float damageHeadShot = 0;
  float criticalProbability = 0;
  float bulletLimit = 0;
  int maxBulletNum = 0;
  float gunfire_time = -1;
  bool isPlayGunFire = false;
  Vec3 firePointPosition{0};
  Quat firePointRotation{1, 0, 0, 0};
  float curScaleRatio = 1;
  float baseOffset = 0;
  int snipeScopeIndex = 8;
  bool continuousShoot = false;
  ObjectPool sparksObjectPool;
  bool hasSparks = false;
  // What a gun without a model is tuned with.
  GunAtt defaults;

  const GunAtt& Tuning() const { return gunAtt ? *gunAtt : defaults; }
};

}  // namespace Kestrune
