/*
 * Keeps the store's entries and price points, grants what is bought and marks which offers are
 * used up. The rows are parsed from the tables and stand as the live state; stored marks are laid
 * over them by `ID`, and purchases change the rows first and then write them back through
 * `Save()`. Ownership flows in from the role, weapon and equipment managers, which decide whether
 * a pack's contents are owned already, and weapon strength decides which pack is pushed. The entry
 * pointers handed out point into rows that the shared `Store` state owns.
 */
#include "game/foundation/datacenter/StoreDataManager.h"

#include <algorithm>

#include "game/foundation/datacenter/DataManager.h"
#include "game/foundation/datacenter/EquipmentDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/RoleDataManager.h"
#include "game/foundation/datacenter/Rows.h"
#include "game/foundation/datacenter/WeaponDataManager.h"

namespace DataCenter {

void ChargePoint::Reflect(Schema<ChargePoint>& schema) {
  schema.Field("ID", &ChargePoint::ID).Field("Name", &ChargePoint::Name).Field("Price", &ChargePoint::Price);
}

// `Purchased` and `Display` are fields of the table row as well as of the save record, so a row
// can bring starting values that `Read()` later overwrites.
void StoreData::Reflect(Schema<StoreData>& schema) {
  schema.Base<ItemData>()
      .Field("Type", &StoreData::Type)
      .Field("Tag", &StoreData::Tag)
      .Field("ChargePoint", &StoreData::ChargePoint)
      .Field("Discount", &StoreData::Discount)
      .Field("LimitCount", &StoreData::LimitCount)
      .Field("Priority", &StoreData::Priority)
      .Field("PushIcon", &StoreData::PushIcon)
      .Field("ItemID", &StoreData::ItemID)
      .Field("ItemCount", &StoreData::ItemCount)
      .Field("Purchased", &StoreData::Purchased)
      .Field("Display", &StoreData::Display);
}

void StoreSaveData::Reflect(Schema<StoreSaveData>& schema) {
  schema.Field("ID", &StoreSaveData::ID)
      .Field("Purchased", &StoreSaveData::Purchased)
      .Field("Display", &StoreSaveData::Display)
      .Field("Count", &StoreSaveData::Count);
}

namespace {

constexpr std::string_view kSaveKey = "StoreDatas";
constexpr std::string_view kMarker = "InitStoreData";
// Compared with the `Tag` of a limited gift, while `kOnceOnly` is compared with the `Tag` of a
// pack; the same number means different things for the two kinds.
constexpr int kDailyGift = 1;
constexpr int kOnceOnly = 1;
// The first weapon pack is always offered as it stands.
constexpr int kFirstPushGift = 9030;
// A roll at or above this moves `GetPushGift()` on to the next stronger pack.
constexpr int kPushChancePercent = 50;

// `end` is excluded, so 2000 to 3000 takes 2000 through 2999 and neighbouring ranges never share
// an id.
bool InRange(int id, int first, int end) { return id >= first && id < end; }

struct Store {
  void Start() {
    PushGifts = {9030, 9036, 9037, 9038, 9039};
    StoreDatas = DataManager::ParseXmlData<StoreData>("StoreData", "StoreDatas", "StoreData");
    charges = DataManager::ParseXmlData<ChargePoint>("ChargePoint", "ChargePoints", "ChargePoint");
    // Has to come after the parsing, since both saving and reading walk over `StoreDatas`. `Store`
    // has no `NewGame()`, so a first run stores the rows just as the table gave them.
    Rows::OpenProgress(*this, kMarker);
  }

  // Writes a record for each row, not just the changed one, and keeps the stored records in
  // `SaveDatas`.
  void Save() {
    SaveDatas =
        Rows::SaveRows<StoreSaveData>(kSaveKey, StoreDatas, [](const StoreData& entry) -> StoreSaveData {
          return {
              .ID = entry.ID, .Purchased = entry.Purchased, .Display = entry.Display, .Count = entry.Count};
        });
  }

  void Read() {
    SaveDatas = Rows::ReadRows<StoreSaveData>(kSaveKey, StoreDatas,
                                              [](StoreData& entry, const StoreSaveData& record) {
                                                entry.Purchased = record.Purchased;
                                                entry.Display = record.Display;
                                                // A negative stored count becomes 0, so that -3
                                                // reads as not bought today; there is no upper
                                                // bound.
                                                entry.Count = std::max(record.Count, 0);
                                              });
  }

  std::vector<std::unique_ptr<StoreData>> StoreDatas;
  std::vector<std::unique_ptr<ChargePoint>> charges;
  // The records as last stored or read. Changing them has no effect on the rows, and the next
  // `Save()` replaces them.
  std::vector<StoreSaveData> SaveDatas;
  // Ids of the entries that `GetPushGift()` chooses from; an id without a row is passed over
  // there.
  std::vector<int> PushGifts;
};

Store& State() { return RunState<Store>(); }

// Tells gifts that are tracked by `Count` and reset daily from those that `Buy()` marks with
// `Purchased`.
bool IsCountLimited(const StoreData& entry) {
  return entry.Type == StoreData::LimitedGift && entry.Tag == kDailyGift;
}

bool Contains(const std::vector<int>& ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The strength of a pack's weapon with all its parts at their highest level. With several weapons
// in the pack the last one counts: contents 2003, 5, 2008 are judged by 2008. A pack without a
// weapon gives 0.
int PushFighting(const StoreData& entry) {
  int lastWeapon = 0;
  for (int id : entry.ItemID) {
    if (InRange(id, 2000, 3000)) lastWeapon = id;
  }
  return lastWeapon ? WeaponDataManager::GetMaxFightingStrength(WeaponDataManager::GetWeaponData(lastWeapon))
                    : 0;
}

}  // namespace

const std::vector<std::unique_ptr<StoreData>>& StoreDataManager::StoreDatas() { return State().StoreDatas; }

const std::vector<std::unique_ptr<ChargePoint>>& StoreDataManager::Charges() { return State().charges; }

const std::vector<int>& StoreDataManager::PushGifts() { return State().PushGifts; }

StoreData* StoreDataManager::GetStoreData(int id) {
  StoreData* entry = Rows::Find(State().StoreDatas, id);
  if (entry) {
    Log::Info("DataCenter::StoreData {}StoreDAtaNew", entry->ID);
    Log::Info("{} = StoreDAtaNewname", entry->Name);
  }
  return entry;
}

// Several entries may share a price point; this gives the first in table order, whereas
// `BuyChargePoint()` grants them all. A null charge or one that no entry uses gives null.
StoreData* StoreDataManager::GetStoreData(const ChargePoint* charge) {
  if (!charge) return nullptr;
  for (const auto& entry : State().StoreDatas) {
    if (entry->ChargePoint == charge->ID) return entry.get();
  }
  return nullptr;
}

ChargePoint* StoreDataManager::GetChargePoint(int id) { return Rows::Find(State().charges, id); }

std::vector<StoreData*> StoreDataManager::GetStoreList(int type) {
  std::vector<StoreData*> list;
  for (const auto& entry : State().StoreDatas) {
    if (entry->Type == type) list.push_back(entry.get());
  }
  std::sort(list.begin(), list.end(), [](const StoreData* a, const StoreData* b) {
    // `Priority` decides and `ID` breaks ties, so priority 1 with id 20 comes before priority 2
    // with id 10.
    return std::tie(a->Priority, a->ID) < std::tie(b->Priority, b->ID);
  });
  return list;
}

// Contents are granted first, then the entry is marked and saved. A daily gift gains one in
// `Count`, a one-time gift or pack gets `Purchased`, and other kinds keep no trace of the
// purchase. An unknown id grants and saves nothing.
void StoreDataManager::Buy(int id) {
  StoreData* entry = GetStoreData(id);
  if (!entry) return;
  // Ids and counts are paired by position, and only full pairs are granted: with three ids and two
  // counts the third id is left out.
  const size_t items = std::min(entry->ItemID.size(), entry->ItemCount.size());
  for (size_t i = 0; i < items; ++i) ItemDataManager::CollectItem(entry->ItemID[i], entry->ItemCount[i]);
  if (IsCountLimited(*entry)) {
    entry->Count += 1;
  } else if (entry->Type == StoreData::LimitedGift ||
             (entry->Type == StoreData::OneTimePack && entry->Tag == kOnceOnly)) {
    entry->Purchased = true;
  }
  State().Save();
}

void StoreDataManager::BuyChargePoint(int id) {
  // The matching ids are gathered before the first purchase, so the walk over the rows is finished
  // when `Buy()` starts granting and changing them.
  std::vector<int> entries;
  for (const auto& entry : State().StoreDatas) {
    if (entry->ChargePoint == id) entries.push_back(entry->ID);
  }
  for (int entry : entries) Buy(entry);
}

// The range an id falls in decides which manager is asked. Ids outside the three ranges are not
// checked, so an entry holding none from them counts as owned. An id inside a range that its
// manager does not know makes the answer false.
bool StoreDataManager::isContentBought(const StoreData* data) {
  if (!data) return false;
  for (int id : data->ItemID) {
    if (InRange(id, 1000, 2000)) {
      const RoleData* role = RoleDataManager::GetRoleData(id);
      if (!role || !role->Enable) return false;
    } else if (InRange(id, 2000, 3000)) {
      const WeaponData* weapon = WeaponDataManager::GetWeaponData(id);
      if (!weapon || weapon->State == WeaponState::未解锁) return false;
    } else if (InRange(id, 3000, 4000)) {
      const EquipmentData* piece = EquipmentDataManager::GetEquipmentData(id);
      if (!piece || piece->State == EquipmentState::未解锁) return false;
    }
  }
  return true;
}

// Callers must change the ownership state before calling, because `isContentBought()` reads it
// back from the managers. With a pack of 2003 and 3001, gaining 2003 marks nothing until 3001 is
// owned too.
void StoreDataManager::SetGiftPurchased(int id) {
  for (const auto& entry : State().StoreDatas) {
    if (entry->Type != StoreData::OneTimePack && entry->Type != StoreData::LimitedGift) continue;
    if (Contains(entry->ItemID, id) && isContentBought(entry.get())) entry->Purchased = true;
  }
  State().Save();
}

void StoreDataManager::SetDisplayItemList(std::vector<std::unique_ptr<ItemData>>& list, int id) {
  // Cleared before the lookup, so an unknown id leaves an empty list and not the items of an
  // earlier call.
  list.clear();
  const StoreData* entry = GetStoreData(id);
  if (!entry) return;
  for (size_t i = 0; i < entry->ItemID.size(); ++i) {
    auto item = std::make_unique<ItemData>();
    item->ID = entry->ItemID[i];
    // An id without a matching count is still shown, with 0, although `Buy()` would not grant it.
    item->Count = Rows::At(entry->ItemCount, static_cast<int>(i));
    if (const ItemData* own = ItemDataManager::GetItemData(item->ID)) item->Icon = own->Icon;
    list.push_back(std::move(item));
  }
}

std::vector<StoreData*> StoreDataManager::GetCountLimitGifts() {
  std::vector<StoreData*> gifts;
  for (const auto& entry : State().StoreDatas) {
    if (IsCountLimited(*entry)) gifts.push_back(entry.get());
  }
  return gifts;
}

// True as well when the table has no daily gifts.
bool StoreDataManager::IsAllLimitGiftsBought() {
  for (const StoreData* gift : GetCountLimitGifts()) {
    if (gift->Count <= 0) return false;
  }
  return true;
}

void StoreDataManager::ResetCountLimitGifts() {
  for (StoreData* gift : GetCountLimitGifts()) gift->Count = 0;
  State().Save();
}

// Takes back the purchase mark whatever the kind of the entry; `Count` stays as it is.
void StoreDataManager::ResetFunctionGift(int id) {
  if (StoreData* entry = Rows::Find(State().StoreDatas, id)) entry->Purchased = false;
  State().Save();
}

// Gathers the packs not yet purchased, orders them from weak to strong and takes the first above
// the player's best weapon. With a best of 500 and packs of 400, 600 and 900 it picks 600, or 900
// when the roll moves it on. Null when no pack is stronger.
StoreData* StoreDataManager::GetPushGift() {
  std::vector<WeaponGift> gifts;
  for (int id : State().PushGifts) {
    const StoreData* entry = Rows::Find(State().StoreDatas, id);
    if (entry && !entry->Purchased) gifts.push_back({.ID = id, .Fighting = PushFighting(*entry)});
  }
  if (gifts.empty()) return nullptr;
  // Stable, so packs of equal strength keep the order of `PushGifts`.
  std::stable_sort(gifts.begin(), gifts.end(),
                   [](const WeaponGift& a, const WeaponGift& b) { return a.Fighting < b.Fighting; });
  // The weapon is picked by its current strength but measured at its highest, the same measure
  // that `PushFighting()` uses for the packs. Without an owned weapon this is 0.
  const int best = WeaponDataManager::GetMaxFightingStrength(WeaponDataManager::GetMaxFightingWeapon());
  auto chosen = std::find_if(gifts.begin(), gifts.end(),
                             [best](const WeaponGift& gift) { return gift.Fighting > best; });
  if (chosen == gifts.end()) return nullptr;
  // The check for a following pack comes first, so that moving on cannot run past the end; for the
  // last pack no roll is made at all.
  if (std::next(chosen) != gifts.end() && chosen->ID != kFirstPushGift &&
      Random().Range(0, 100) >= kPushChancePercent) {
    ++chosen;
  }
  return Rows::Find(State().StoreDatas, chosen->ID);
}

}  // namespace DataCenter
