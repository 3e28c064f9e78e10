#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/foundation/datacenter/WeaponDataManager.h"

namespace DataCenter {

enum class WeaponAttributeState { IDEL = 0, UPGRADE = 1, MAX = 2 };

// One upgrade track of one weapon. The attribute arrays are indexed by level, 0 to `MaxLevel`; the price and
// time arrays by the current level, for the next upgrade.
struct WeaponPartData {
  static void Reflect(Schema<WeaponPartData>& schema);

  int ID = 0;
  std::string Name;
  int WeaponID = 0;
  WeaponPartEnum Type = WeaponPartEnum::BULLET;
  int MaxLevel = 0;
  // Added per level.
  int FightingStrength = 0;
  std::vector<int> Damage;
  std::vector<int> ShootSpeed;
  std::vector<int> Magazines;
  std::vector<int> Bullets;
  std::vector<int> ReloadingTime;
  std::vector<int> Precise;
  std::vector<int> ScopeTimes;
  std::vector<int> RequiredPrice;
  std::vector<int> RequiredTime;
  int Level = 1;
  WeaponAttributeState State = WeaponAttributeState::IDEL;
};

struct WeaponPartSaveData {
  static void Reflect(Schema<WeaponPartSaveData>& schema);

  int ID = 0;
  int Level = 0;
  WeaponAttributeState State = WeaponAttributeState::IDEL;
};

// The upgrade tracks of every weapon, saved under the empty key. An ordinary weapon's level is its `BULLET`
// part's; a sniper rifle upgrades part by part.
class WeaponPartSystem {
 public:
  static const std::vector<std::unique_ptr<WeaponPartData>>& WeaponParts();

  // None when the weapon has no row of that kind.
  static WeaponPartData* GetWaponPartData(int id, WeaponPartEnum part);
  // The part's array for the attribute at `_level`; 0 for another attribute or a level past the array.
  static int GetAttribute(const WeaponPartData* part, WeaponAttribute _type, int _level);

  static void StartUpgrade(WeaponPartData* part);
  // One level up, never past `MaxLevel`.
  static void FinishUpgrade(WeaponPartData* part);

  static void GetAllParts(int id, std::vector<WeaponPartData*>& list);
  static int GetFightStrength(int id, WeaponPartEnum part, int level);
  static int GetFightingStrengthTotal(int id, int level);
};

}  // namespace DataCenter
