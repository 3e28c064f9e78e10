/*
 * Takes a level's price and keeps it in the run's state until it is settled or refunded. Only one
 * price is held at a time, keyed by level id, with -1 meaning none.
 */
#include "game/foundation/LevelEntry.h"

#include "game/foundation/GlobalData.h"
#include "game/foundation/datacenter/ItemDataManager.h"

namespace {
struct HeldPrice {
  int checkpointId = -1;
  LevelEntry::Price price;
};
constexpr int kNone = -1;
}  // namespace

void LevelEntry::Pay(int checkpointId, Price price) {
  if (price.energy != 0) {
    // The setter is given a change, not a total: a price of 5 passes -5 here and 5 in Refund.
    if (GlobalData* global = GlobalData::Instance()) global->SetEnergy(-price.energy);
  }
  if (price.diamonds != 0)
    DataCenter::ItemDataManager::SetCurrency(DataCenter::CommonDataType::DIAMOND, -price.diamonds);
  RunState<HeldPrice>() = {checkpointId, price};
}

void LevelEntry::Settle() { RunState<HeldPrice>() = {}; }

void LevelEntry::Refund(int checkpointId) {
  HeldPrice& held = RunState<HeldPrice>();
  if (held.checkpointId == kNone || held.checkpointId != checkpointId) return;
  // Emptied before anything is given back, so a second Refund finds -1 and returns.
  const Price price = std::exchange(held, {}).price;
  if (price.energy != 0) {
    if (GlobalData* global = GlobalData::Instance()) global->SetEnergy(price.energy);
  }
  if (price.diamonds != 0)
    DataCenter::ItemDataManager::SetCurrency(DataCenter::CommonDataType::DIAMOND, price.diamonds);
}

LevelEntry::Price LevelEntry::Held(int checkpointId) {
  const HeldPrice& held = RunState<HeldPrice>();
  return held.checkpointId != kNone && held.checkpointId == checkpointId ? held.price : Price{};
}
