#pragma once

#include <optional>
#include <string_view>

#include "game/Prelude.h"

namespace Kestrune {

// The enemy kinds, each with its pooled template "Prefabs/zombies/<name>" and its dead body
// "Prefabs/DeadBody/<name>_RAGDOLL". Values from 114 are random spawn codes that spawn lists may name
// instead of a kind; `GetSpawnType` resolves them.
enum class EnemyType {
  E_NONE = -1,
  E_TSHIRT = 0,
  E_FAT1 = 1,
  E_FAT2 = 2,
  E_MAN1 = 3,
  E_MAN2 = 4,
  E_WOMAN1 = 5,
  E_WOMAN2 = 6,
  E_WOMAN3 = 7,
  E_WOMAN4 = 8,
  E_SPITTER = 9,
  E_BUTCHER = 10,
  E_BOMBER = 11,
  E_DESPOT = 12,
  E_BOSS_FAT = 13,
  E_BOSS_BUTCHER = 14,
  E_BOMBER2 = 15,
  ZOMBIE_NUM = 16,
  E_FAT_ARMOR = 114,
  E_FAT_WEAPON = 115,
  E_TSHIRT_ARMOR = 116,
  E_TSHIRT_WEAPON = 117,
  NORMAL_RANDOM = 118,
  ARMORS_RAMDOM = 119,
  WEAPONS_RANDOM = 120,
  REDEYE_NORMAL = 121,
  REDEYE_ARMOR = 122,
  REDEYE_WEAPON = 123,
  ELITE_RANDOM = 124,
  REDEYE_RANDOM = 125,
};

}  // namespace Kestrune

// Content names the random spawn codes by name as well.
namespace Engine {
template <>
inline constexpr std::pair<int, int> kEnumRange<Kestrune::EnemyType>{-1, 125};
}  // namespace Engine

namespace Kestrune {

// The class of an enemy, read by drop tables, props and blasts.
enum class EnemyProbability { NORMAL = 0, ELITE = 1, BOSS = 2 };

// How an enemy's attack reaches what it attacks.
enum class AttackType { NORMAL = 0, REMOTE = 1, BOMB = 2, NORMAL_UNDODGGE = 3 };

// The flags of the blow being dealt, taken from the attack box that the animation switched on.
struct AttackAttribute {
  bool oneShotKill = false;
  bool isCritical = false;

  AttackAttribute() = default;
  AttackAttribute(bool _oneShotKill, bool _isCritical) : oneShotKill(_oneShotKill), isCritical(_isCritical) {}
};

// A resolved spawn: a concrete kind and its variant.
struct EnemySpawnType {
  EnemyType eType = EnemyType::E_NONE;
  bool isArmored = false;
  bool isArmed = false;
  bool isRedEye = false;

  EnemySpawnType() = default;
  explicit EnemySpawnType(EnemyType kind) : eType(kind) {}
  EnemySpawnType(EnemyType kind, bool armored, bool armed, bool redEye)
      : eType(kind), isArmored(armored), isArmed(armed), isRedEye(redEye) {}
  // Draws the kind uniformly from `randomMin` to `ramdomMax`, both included.
  EnemySpawnType(int randomMin, int ramdomMax, bool armored, bool armed, bool redEye);
};

// The names of the eleven hit bones, in `Bone` order.
struct EnemyBoneName {
  static constexpr std::string_view Pelvis = "Pelvis";
  static constexpr std::string_view LeftHips = "LeftHips";
  static constexpr std::string_view LeftKnee = "LeftKnee";
  static constexpr std::string_view RightHips = "RightHips";
  static constexpr std::string_view RightKnee = "RightKnee";
  static constexpr std::string_view LeftArm = "LeftArm";
  static constexpr std::string_view LeftElbow = "LeftElbow";
  static constexpr std::string_view RightArm = "RightArm";
  static constexpr std::string_view RightElbow = "RightElbow";
  static constexpr std::string_view MiddleSpine = "MiddleSpine";
  static constexpr std::string_view Head = "Head";
};

inline constexpr int kEnemyBoneCount = 11;

// Spitters, butchers, bombers and the three bosses.
inline bool IsEliteOrBoss(EnemyType type) {
  return type >= EnemyType::E_SPITTER && type <= EnemyType::E_BOSS_BUTCHER;
}

inline bool IsConcreteKind(EnemyType type) {
  return type >= EnemyType::E_TSHIRT && type < EnemyType::ZOMBIE_NUM;
}

// A concrete kind as itself, a random code drawn out into a kind and its variant, anything else as none.
std::optional<EnemySpawnType> GetSpawnType(EnemyType type);
// The kind whose member name is `name`; `E_NONE` when none is.
EnemyType GetEnemyTypeByName(std::string_view name);
EnemyProbability GetEnemyProbabailityByEnemyType(EnemyType type);

}  // namespace Kestrune
