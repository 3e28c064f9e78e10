#pragma once

#include <string>
#include <string_view>

#include "game/Prelude.h"

namespace Kestrune {

class Enemy;
class BreakAble;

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

// The hit zone of an enemy body part. Bone colliders are named "<enemy key>|<member name>".
enum class Bone {
  None = -1,
  Pelvis = 0,
  LeftHips = 1,
  LeftKnee = 2,
  RightHips = 3,
  RightKnee = 4,
  LeftArm = 5,
  LeftElbow = 6,
  RightArm = 7,
  RightElbow = 8,
  MiddleSpine = 9,
  Head = 10,
};

// How hard a blast or a blow shakes the view.
enum class CameraShakeType { SLIGHT = 0, MIDDLE = 1, DRASTIC = 2 };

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

// One target of a sniper-mode shot, gathered when it is fired and dealt when its bullet arrives. An entry
// with neither enemy nor drum is where the shot met solid scenery.
struct WeaponHitInfo {
  Bone hitBone = Bone::None;
  float damage = 0;
  float hitForce = 0;
  Vec3 hitPos{0};
  Vec3 hitDirection{0};
  Enemy* enemy = nullptr;
  BreakAble* breakableDrum = nullptr;
  WeaponType weaponType = WeaponType::NoGun;
  // The enemy's registry key and the drum's object, to tell on delivery whether either is still there.
  std::string enemyKey;
  Ref<Object> drumObject;
};

// A bone collider's name split into the enemy's registry key and its zone; none for any other name.
struct BoneColliderName {
  std::string_view enemyKey;
  Bone bone = Bone::None;
};
std::optional<BoneColliderName> ParseBoneColliderName(std::string_view name);

}  // namespace Kestrune
