#pragma once

#include <string>
#include <vector>

#include "game/player/weapons/Weapon.h"

namespace Kestrune {

// One sphere cast along a randomly spread ray; with bullet-across it passes every enemy in line.
class AssaultRifle : public Weapon {
 public:
  AssaultRifle() { IsSelectedForBattle = false; }
  void Fire(float deltaTime) override;
  WeaponType GetWeaponType() const override { return WeaponType::AssaultRifle; }
  void Init(GameScene* scene, Player* owner) override;
};

// Shoots as the assault rifle does.
class HandGun : public AssaultRifle {
 public:
  WeaponType GetWeaponType() const override { return WeaponType::HandGun; }
  void Init(GameScene* scene, Player* owner) override;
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
  // The angles of a shot's pellets about the camera's up axis, left to right.
  static std::vector<float> PelletAngles(int pellets, float angelOffset);
};

// Pierces every enemy in line in an ordinary level.
class Sniper : public Weapon {
 public:
  void Fire(float deltaTime) override;
  WeaponType GetWeaponType() const override { return WeaponType::Sniper; }
  void Init(GameScene* scene, Player* owner) override;
};

// Lobs a shell from its muzzle that bursts on what it meets.
class GrenadeRifle : public Weapon {
 public:
  void Fire(float deltaTime) override;
  WeaponType GetWeaponType() const override { return WeaponType::GrenadeRifle; }
  void Init(GameScene* scene, Player* owner) override;
};

}  // namespace Kestrune
