#pragma once

#include "game/foundation/datacenter/ItemData.h"

namespace DataCenter {

// Declared for the item grants so far; the weapon table, its parts and their saves fill this in.

enum class WeaponState { 未解锁 = 0, 待制作 = 1, 制作中 = 2, 待领取 = 3, 待升级 = 4, 升级中 = 5, 已满级 = 6 };

struct WeaponData : ItemData {
  static void Reflect(Schema<WeaponData>& schema) {
    schema.Base<ItemData>()
        .Field("DebrisID", &WeaponData::DebrisID)
        .Field("RequiredDebris", &WeaponData::RequiredDebris)
        .Field("State", &WeaponData::State);
  }

  int DebrisID = 0;
  int RequiredDebris = 0;
  WeaponState State = WeaponState::未解锁;
};

class WeaponDataManager {
 public:
  static WeaponData* GetWeaponData(int /*id*/) { return nullptr; }
  static void Unlock(WeaponData* /*weapon*/) {}
  static void CollectWeapon(int /*id*/) {}
};

}  // namespace DataCenter
