#pragma once

#include "game/foundation/datacenter/ItemData.h"

namespace DataCenter {

// Declared for the item grants so far; the equipment table and its saves fill this in.

enum class EquipmentState {
  未解锁 = 0,
  待制作 = 1,
  制作中 = 2,
  待领取 = 3,
  待升级 = 4,
  升级中 = 5,
  已满级 = 6
};

struct EquipmentData : ItemData {
  static void Reflect(Schema<EquipmentData>& schema) {
    schema.Base<ItemData>().Field("State", &EquipmentData::State);
  }

  EquipmentState State = EquipmentState::未解锁;
};

class EquipmentDataManager {
 public:
  static EquipmentData* GetEquipmentData(int /*id*/) { return nullptr; }
  static void Collect(int /*id*/) {}
};

}  // namespace DataCenter
