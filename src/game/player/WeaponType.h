#pragma once

#include "game/Prelude.h"

namespace Kestrune {

// The kind of damage source that every hit names; kill counting and enemy reactions read it.
enum class WeaponType {
  NoGun = 0,
  AssaultRifle = 1,
  ShotGun = 2,
  RocketLauncher = 3,
  MachineGun = 4,
  LaserGun = 5,
  Sniper = 6,
  Saw = 7,
  GrenadeRifle = 8,
  NurseSaliva = 9,
  HandGun = 10,
  NPC_GUN = 11,
  PLAYER_BOMBER = 12,
  PLAYER_CANNON = 13,
  PLAYER_QTE = 14,
};

// The hit zone of an enemy body part. The player's weapons (issue 6) complete the list.
enum class Bone { None = -1, Head = 0, MiddleSpine = 9 };

// One hit handed to an enemy or a breakable thing.
struct DamageProperty {
  Vec3 hitDir{0};
  float damage = 0;
  float force = 0;
  bool crushed = false;

  DamageProperty() = default;
  explicit DamageProperty(float damage) : damage(damage) {}
  DamageProperty(float damage, float force, Vec3 hitDir, bool crushed)
      : hitDir(hitDir), damage(damage), force(force), crushed(crushed) {}
  DamageProperty(float damage, Vec3 hitDir) : hitDir(hitDir), damage(damage) {}
};

}  // namespace Kestrune
