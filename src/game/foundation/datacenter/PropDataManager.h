#pragma once

#include "game/foundation/datacenter/ItemData.h"

namespace DataCenter {

// Declared for the item grants so far; the prop table and its saves fill this in.

enum class PropState { 未解锁 = 0, 待制作 = 1, 制作中 = 2, 待领取 = 3 };

struct PropData : ItemData {
  static void Reflect(Schema<PropData>& schema) {
    schema.Base<ItemData>()
        .Field("DebrisID", &PropData::DebrisID)
        .Field("RequiredDebris", &PropData::RequiredDebris)
        .Field("State", &PropData::State);
  }

  int DebrisID = 0;
  int RequiredDebris = 0;
  PropState State = PropState::未解锁;
};

class PropDataManager {
 public:
  static PropData* GetPropData(int /*id*/) { return nullptr; }
  static void Unlock(PropData* /*prop*/) {}
  static void CollectProp(int /*id*/, int /*num*/) {}
};

}  // namespace DataCenter
