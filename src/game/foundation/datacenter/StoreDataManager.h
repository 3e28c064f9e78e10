#pragma once

#include "game/foundation/datacenter/ItemData.h"

namespace DataCenter {

// Declared for the item grants so far; the store table and its saves fill this in.

struct StoreData : ItemData {};

class StoreDataManager {
 public:
  static StoreData* GetStoreData(int /*id*/) { return nullptr; }
  static void Buy(int /*id*/) {}
  static void SetGiftPurchased(int /*id*/) {}
  static void ResetCountLimitGifts() {}
  static void ResetFunctionGift(int /*id*/) {}
};

}  // namespace DataCenter
