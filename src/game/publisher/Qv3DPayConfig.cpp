/*
 * Builds the table of charge points that the payment code looks up by id. OnCreate publishes the
 * component as the run's instance, fills GPPayItems from the store tables when the scene gave it
 * none, and then indexes the items by charge id. The index lives in run state, so the static
 * lookups find nothing until OnCreate has run.
 */
#include "game/publisher/Qv3DPayConfig.h"

#include <algorithm>

#include "game/foundation/datacenter/StoreDataManager.h"

REGISTER_COMPONENT(Qv3DPayConfig);

namespace {

struct PayConfigState {
  Ref<Qv3DPayConfig> instance;
  std::map<int, PayItem> payIndexMaps;
};

PayConfigState& State() { return RunState<PayConfigState>(); }

}  // namespace

void Qv3DPayConfig::Reflect(Schema<Qv3DPayConfig>& schema) {
  schema.Field("GPPayItems", &Qv3DPayConfig::GPPayItems)
      .Field("isMIPay", &Qv3DPayConfig::isMIPay)
      .Field("MonthlyPoints", &Qv3DPayConfig::MonthlyPoints);
}

void Qv3DPayConfig::OnCreate() {
  PayConfigState& state = State();
  state.instance = this;
  Owner().KeepAcrossScenes();
  state.payIndexMaps.clear();
  if (GPPayItems.empty()) {
    // Both channels get the row's name and price, so switching isMIPay changes neither for
    // generated items.
    for (const auto& point : DataCenter::StoreDataManager::Charges()) {
      PayItem& item = GPPayItems.emplace_back();
      item.chargeId = point->ID;
      item.isMonthly = std::ranges::find(MonthlyPoints, point->ID) != MonthlyPoints.end();
      const DataCenter::StoreData* entry = DataCenter::StoreDataManager::GetStoreData(point.get());
      item.displayName = entry ? entry->Name : point->Name;
      item.gpName = point->Name;
      item.gpPrice = point->Price;
      item.miName = point->Name;
      item.miPrice = point->Price;
    }
  }
  for (const PayItem& item : GPPayItems) {
    // An item with neither name stays out of the index and cannot be looked up. The map holds
    // copies, and of two items with one id the later wins.
    if (item.gpName.empty() && item.iosName.empty()) continue;
    state.payIndexMaps[item.chargeId] = item;
    Log::Info("++{} , {} , {}", item.chargeId, item.gpName, FormatFloat(item.gpPrice));
  }
}

PayItem* Qv3DPayConfig::GetPayItem(int cId) {
  auto& maps = State().payIndexMaps;
  const auto found = maps.find(cId);
  Log::Info("GetPayItem:{} , {}", cId, found != maps.end());
  return found == maps.end() ? nullptr : &found->second;
}

Qv3DPayConfig* Qv3DPayConfig::Instance() { return State().instance.Get(); }

std::map<int, PayItem>& Qv3DPayConfig::payIndexMaps() { return State().payIndexMaps; }
