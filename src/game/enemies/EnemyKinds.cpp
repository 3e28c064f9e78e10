/*
 * Resolves spawn codes and names into enemy kinds and sorts kinds into probability classes. A
 * code's case fixes the variant flags and the range from which the constructor draws the kind.
 */
#include "game/enemies/EnemyKinds.h"

namespace Kestrune {

// `Range` leaves out its upper bound, hence the + 1: (1, 2) calls Range(1, 3) and gives `E_FAT1`
// or `E_FAT2`.
EnemySpawnType::EnemySpawnType(int randomMin, int ramdomMax, bool armored, bool armed, bool redEye)
    : eType(static_cast<EnemyType>(Random().Range(randomMin, ramdomMax + 1))),
      isArmored(armored),
      isArmed(armed),
      isRedEye(redEye) {}

std::optional<EnemySpawnType> GetSpawnType(EnemyType type) {
  if (IsConcreteKind(type)) return EnemySpawnType(type);
  switch (type) {
    case EnemyType::E_FAT_ARMOR: return EnemySpawnType(1, 2, true, false, false);
    case EnemyType::E_FAT_WEAPON: return EnemySpawnType(1, 2, false, true, false);
    case EnemyType::E_TSHIRT_ARMOR: return EnemySpawnType(EnemyType::E_TSHIRT, true, false, false);
    case EnemyType::E_TSHIRT_WEAPON: return EnemySpawnType(EnemyType::E_TSHIRT, false, true, false);
    // Plain and red-eye spawns draw from 0 to 8, `E_TSHIRT` to `E_WOMAN4`; armoured and armed ones
    // stop at 2, `E_FAT2`.
    case EnemyType::NORMAL_RANDOM: return EnemySpawnType(0, 8, false, false, false);
    case EnemyType::ARMORS_RAMDOM: return EnemySpawnType(0, 2, true, false, false);
    case EnemyType::WEAPONS_RANDOM: return EnemySpawnType(0, 2, false, true, false);
    case EnemyType::REDEYE_NORMAL: return EnemySpawnType(0, 8, false, false, true);
    case EnemyType::REDEYE_ARMOR: return EnemySpawnType(0, 2, true, false, true);
    case EnemyType::REDEYE_WEAPON: return EnemySpawnType(0, 2, false, true, true);
    // Two draws: the first picks another random code, and the recursive call draws the kind within
    // that code's range.
    case EnemyType::ELITE_RANDOM:
      return GetSpawnType(Random().Range(0, 2) == 0 ? EnemyType::ARMORS_RAMDOM : EnemyType::WEAPONS_RANDOM);
    case EnemyType::REDEYE_RANDOM: {
      static constexpr EnemyType kRedEyes[] = {EnemyType::REDEYE_NORMAL, EnemyType::REDEYE_ARMOR,
                                               EnemyType::REDEYE_WEAPON};
      return GetSpawnType(kRedEyes[Random().Range(0, 3)]);
    }
    default: return std::nullopt;
  }
}

EnemyType GetEnemyTypeByName(std::string_view name) {
  return ParseEnum<EnemyType>(name).value_or(EnemyType::E_NONE);
}

EnemyProbability GetEnemyProbabailityByEnemyType(EnemyType type) {
  if (type >= EnemyType::E_SPITTER && type <= EnemyType::E_BOMBER) return EnemyProbability::ELITE;
  if (type >= EnemyType::E_DESPOT && type <= EnemyType::E_BOSS_BUTCHER) return EnemyProbability::BOSS;
  // Whatever lies outside both ranges ends here, including `E_BOMBER2` (15), `E_NONE` and the
  // random codes.
  return EnemyProbability::NORMAL;
}

}  // namespace Kestrune
