#pragma once

namespace Kestrune {

// The enemy kinds, each with its pooled template "Prefabs/zombies/<name>".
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
};

// How an enemy's attack reaches what it attacks.
enum class AttackType { NORMAL = 0, REMOTE = 1, BOMB = 2, NORMAL_UNDODGGE = 3 };

// Spitters, butchers, bombers and the three bosses.
inline bool IsEliteOrBoss(EnemyType type) {
  return type >= EnemyType::E_SPITTER && type <= EnemyType::E_BOSS_BUTCHER;
}

}  // namespace Kestrune
