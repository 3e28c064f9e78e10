#pragma once

#include <memory>
#include <string>

#include "game/player/WeaponType.h"

namespace Kestrune {

// A gun's place in the older shop: not offered yet, for sale, or bought.
enum class WeaponExistState { Locked = 0, Unlocked = 1, Owned = 2 };

// One upgrade track of a gun in the older configuration.
struct UpgradeConfig {
  float baseData = 0;
  float upFactor = 0;
  float basePrice = 0;
  float upPriceFactor = 0;
  // A whole number in the file.
  float maxLevel = 0;
};

// When a gun may drop in the older wave mode, and when it is handed out.
struct LootConfig {
  int giveAtWave = 0;
  int fromWave = 0;
  int toWave = 0;
  float rate = 0;
  float increaseRate = 0;
};

// A gun's row in the older configuration file. Tracks and loot rule are none when the file gives none.
struct WeaponConfig {
  std::string name;
  WeaponType wType = WeaponType::NoGun;
  int uiSort = 0;
  float moveSpeedDrag = 0;
  float range = 0;
  int price = 0;
  int bulletPrice = 0;
  int initBullet = 0;
  int bullet = 0;
  float flySpeed = 0;
  WeaponExistState startEquip = WeaponExistState::Locked;
  std::shared_ptr<UpgradeConfig> damageConf;
  std::shared_ptr<UpgradeConfig> attackRateConf;
  std::shared_ptr<UpgradeConfig> accuracyConf;
  std::shared_ptr<UpgradeConfig> reloadConf;
  std::shared_ptr<UpgradeConfig> chargerConf;
  std::shared_ptr<LootConfig> lootConf;
  std::string gunName;
  std::string gunDesc;
};

}  // namespace Kestrune
