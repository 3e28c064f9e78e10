#pragma once

#include <optional>

#include "engine/physics/Physics.h"
#include "game/player/weapons/Weapon.h"

namespace Kestrune {

// Guns of the older shop. They keep the older game's handling numbers beside the live gun's own.
class LegacyGun : public Weapon {
 public:
  float hitForce = 20;
  float maxDeflection = 0;
  Vec3 deflection{0};
  float attackFrenquency = 0;
  // Chance out of 100 of striking an enemy beyond `range`.
  float accuracy = 0;
  Ref<Object> projectile;

  void CreateGun() override {}
  void LoadConfig() override {}
  void changeReticle() override {}
  bool CouldMakeNextShoot() const;

 protected:
  // The older guns' aim: through the reticle from the camera behind the shoulder, or, when `fromAbove`,
  // along the player's facing from a camera above. Any other view gives a zero ray, which strikes nothing.
  Ray AimingRay(bool fromAbove) const;
  // Casts the aiming ray and sets `aimTarget` to the point struck, or to the point far ahead of the camera.
  std::optional<Physics::Hit> Aim(bool fromAbove, LayerMask mask);
  // Starts the gun's shot sound unless it is already sounding.
  void SoundShot() const;
  // Where shots leave the gun: the flash point, else the muzzle, else the camera.
  Vec3 GunFirePoint() const;
  Vec3 RightGunPoint() const;
  float PowerBuff() const;
  // The pools of the guns that draw their shots, made by `Init` from the level's effects.
  void MakePools(int firelines);
  void ExpirePools();
  bool hasPools = false;

 public:
  ObjectPool bulletsObjectPool;
  ObjectPool firelineObjectPool;
};

// Fires a stream of rounds with fire lines, its aim wandering while the trigger is held.
class MachineGun : public LegacyGun {
 public:
  void Init(GameScene* scene, Player* owner) override;
  void Fire(float deltaTime) override;
  void FireUpdate(float deltaTime);
  void StopFire() override;
  void DoLogic(float deltaTime) override;
  WeaponType GetWeaponType() const override { return WeaponType::MachineGun; }
  static constexpr int kFireLines = 20;
  // Fire lines are drawn only at what lies farther than this ahead of the player.
  static constexpr float kNearestLines = 2;
  static constexpr float kLineSpread = 1.5f;
};

// A beam gun; its hits come from the beam's own trigger.
class LaserGun : public LegacyGun {
 public:
  void Init(GameScene* scene, Player* owner) override;
  void Fire(float deltaTime) override;
  void StopFire() override;
  void PlayShootAudio() override;
  void SetShootTimeNow() { lastShootTime = Time::Now(); }
  WeaponType GetWeaponType() const override { return WeaponType::LaserGun; }
  float flySpeed = 0;
  Ref<Object> laserObj;
  Vec3 laserStartScale{1};
  float lastLaserHitInitiatTime = 0;
};

// Launches a rocket from its projectile template.
class RocketLauncher : public LegacyGun {
 public:
  static constexpr float shootLastingTime = 0.5f;
  RocketLauncher() {
    maxCapacity = 9999;
    IsSelectedForBattle = false;
  }
  void Init(GameScene* scene, Player* owner) override;
  void Fire(float deltaTime) override;
  void StopFire() override {}
  WeaponType GetWeaponType() const override { return WeaponType::RocketLauncher; }
  float rocketFlySpeed = 0;
  // The rocket last launched.
  Ref<Object> lastRocket;
};

// A chainsaw: it needs no rounds and, as the older game left it, harms nothing.
class Saw : public LegacyGun {
 public:
  Saw() {
    maxCapacity = 9999;
    IsSelectedForBattle = false;
  }
  void Init(GameScene* scene, Player* owner) override;
  void Fire(float deltaTime) override;
  void StopFire() override;
  bool HaveBullets() override { return true; }
  void GunOn() override;
  void GunOff() override;
  void DoLogic(float) override { ExpirePools(); }
  WeaponType GetWeaponType() const override { return WeaponType::Saw; }
  static constexpr int kFireLines = 4;
  Ref<Object> fireTrail;
};

}  // namespace Kestrune
