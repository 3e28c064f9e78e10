#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/player/weapons/Weapon.h"

namespace Kestrune {

// One sphere cast along a randomly spread ray; with bullet-across it passes every enemy in line.
class AssaultRifle : public Weapon {
 public:
  AssaultRifle() : AssaultRifle("gun_fire") {}
  void Fire(float deltaTime) override;
  WeaponType GetWeaponType() const override { return WeaponType::AssaultRifle; }
  void Init(GameScene* scene, Player* owner) override;
  void DoHitWall(Vec3 pos, Vec3 dir) override {
    Weapon::DoHitWall(pos, dir);
    ShowSpark(pos, dir);
  }

 protected:
  // A kind that shoots alike names its own fire point child, or none with an empty name.
  explicit AssaultRifle(std::string_view firePoint) : firePointName(firePoint) {
    IsSelectedForBattle = false;
  }

 private:
  std::string_view firePointName;
};

// Shoots as the assault rifle does.
class HandGun : public AssaultRifle {
 public:
  HandGun() : AssaultRifle("") {}
  WeaponType GetWeaponType() const override { return WeaponType::HandGun; }
  // Its flash is shorter and its reticle never spreads.
  void DoLogic(float deltaTime) override;
};

// A fan of pellets, each passing through the enemies in its line with falling damage.
class ShotGun : public Weapon {
 public:
  ShotGun() { IsSelectedForBattle = false; }
  void Fire(float deltaTime) override;
  WeaponType GetWeaponType() const override { return WeaponType::ShotGun; }
  void Init(GameScene* scene, Player* owner) override;
  void DoHitWall(Vec3 pos, Vec3 dir) override {
    Weapon::DoHitWall(pos, dir);
    ShowSpark(pos, dir);
  }
  // The angles of a shot's pellets about the camera's up axis, left to right.
  static std::vector<float> PelletAngles(int pellets, float angelOffset);
};

// Pierces every enemy in line in an ordinary level. In a sniper level each shot is worked out when it is
// fired and delivered by a visible bullet; the shot that completes the mission gets the camera.
class Sniper : public Weapon {
 public:
  static constexpr float kSnipeAimLength = 100;
  static constexpr float kSnipeShotLength = 200;
  static constexpr float kMuzzleDrop = 0.2f;
  static constexpr float kSpecialFactor = 2;
  static constexpr float kHeadFactor = 1.5f;

  void Fire(float deltaTime) override;
  void Fire(float deltaTime, bool specialBullet) override;
  WeaponType GetWeaponType() const override { return WeaponType::Sniper; }
  void Init(GameScene* scene, Player* owner) override;
  bool DetectMissionAfterFire(Vec3 origin, Vec3 direction, bool isSpecial) override;
  // Spends a round and tells the HUD; the level decides on reloads and on losing.
  void ReduceBulletNum() override;
  // What the last sniper-mode shot met, in order; each bullet leaves with its own copy.
  const std::vector<WeaponHitInfo>& HitInfo() const { return hitInfo; }
  // The kills that shot foresaw, one per enemy.
  const std::vector<WeaponHitInfo>& SimulatedKills() const { return simulatedKills; }

  // Whether these kills, in order, complete the level's current mission.
  static bool ForecastCompletesMission(GameScene& scene, const std::vector<WeaponHitInfo>& kills);
  // Whether finishing the level's current mission ends the level: its plot holds the end, or it has none.
  static bool MissionEndsLevel(const GameScene* scene);

 private:
  // The part of an enemy that the very centre of the sights lies on.
  struct CrossPart {
    std::string enemyKey;
    Bone bone;
  };
  std::optional<CrossPart> PartUnderCross(const Ray& aim) const;

  std::vector<WeaponHitInfo> hitInfo;
  std::vector<WeaponHitInfo> simulatedKills;
  std::vector<std::string> gotHittedEnemyName;
  std::optional<CrossPart> crossPart;
};

// Lobs a shell from its muzzle that bursts on what it meets.
class GrenadeRifle : public Weapon {
 public:
  static constexpr std::string_view kShell = "Prefabs/Effect/GrenadeLauncherBullet";
  static constexpr float kShellLife = 5;

  void Fire(float deltaTime) override;
  WeaponType GetWeaponType() const override { return WeaponType::GrenadeRifle; }
  void Init(GameScene* scene, Player* owner) override;
  void DoLogic(float deltaTime) override;

 private:
  ObjectPool shells;
  bool hasShells = false;
};

}  // namespace Kestrune
