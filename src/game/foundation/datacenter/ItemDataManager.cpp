/*
 * Finds and grants items of every kind by the range their id falls in, passing each to the manager
 * of that range. Ids below 1000 are the common items, whose counts are held and saved here;
 * spending and earning them also feeds achievements and player statistics. The rest is drawing by
 * weight: an extra award for a boss level, or a piece of debris from a drop list. Both draws add
 * up the weights, pick a number below the sum and walk the entries until the running total passes
 * it.
 */
#include "game/foundation/datacenter/ItemDataManager.h"

#include "game/foundation/datacenter/AchievementDataManager.h"
#include "game/foundation/datacenter/DataManager.h"
#include "game/foundation/datacenter/DebrisDataManager.h"
#include "game/foundation/datacenter/EquipmentDataManager.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/foundation/datacenter/PropDataManager.h"
#include "game/foundation/datacenter/RoleDataManager.h"
#include "game/foundation/datacenter/Rows.h"
#include "game/foundation/datacenter/StoreDataManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"

namespace DataCenter {

void ItemSaveData::Reflect(Schema<ItemSaveData>& schema) {
  schema.Field("ID", &ItemSaveData::ID).Field("Count", &ItemSaveData::Count);
}

void BossExtraAward::Reflect(Schema<BossExtraAward>& schema) {
  schema.Field("ID", &BossExtraAward::ID)
      .Field("Index", &BossExtraAward::Index)
      .Field("AwardID", &BossExtraAward::AwardID)
      .Field("AwardCount", &BossExtraAward::AwardCount)
      .Field("AwardWeight", &BossExtraAward::AwardWeight);
}

namespace {

constexpr std::string_view kSaveKey = "CommonItemDatas";
constexpr std::string_view kMarker = "InitItemData";
constexpr int kFirstRunReviveCoins = 3;

// The id ranges of the owners.
constexpr int kRoles = 1000, kWeapons = 2000, kEquipment = 3000, kProps = 4000, kUnused = 5000,
              kDebris = 8000, kStore = 9000, kBeyond = 10000;

// The end is excluded, so neighbouring ranges can share a bound: 2000 is a weapon and not a role.
bool InRange(int id, int first, int end) { return id >= first && id < end; }

struct Items {
  void Start() {
    CommonDatas = DataManager::ParseXmlData<ItemData>("CommonItemData", "CommonItemDatas", "CommonItemData");
    BossExtraAwardList =
        DataManager::ParseXmlData<BossExtraAward>("BossExtraAward", "BossExtraAwards", "BossExtraAward");
    // Comes after the tables because the revive coins of a new game are added to a row of
    // `CommonDatas`, and without that row the grant would be dropped.
    Rows::OpenProgress(*this, kMarker);
  }

  // A new game's values, before they are first stored.
  void NewGame() { ItemDataManager::SetCurrency(CommonDataType::REVIVE_COIN, kFirstRunReviveCoins); }

  void Save() {
    // The list is rebuilt from the table rows, so a record whose row is gone disappears with the
    // next save.
    SaveDatas.clear();
    for (const auto& row : CommonDatas) SaveDatas.push_back({.ID = row->ID, .Count = row->Count});
    DataManager::SaveToJson(kSaveKey, SaveDatas);
  }

  void Read() {
    SaveDatas = DataManager::ParseJson<ItemSaveData>(kSaveKey);
    for (const auto& row : CommonDatas) {
      for (const ItemSaveData& saved : SaveDatas) {
        // The first record with the row's id wins. A row without a record keeps the count it got
        // from the table.
        if (saved.ID != row->ID) continue;
        row->Count = saved.Count;
        break;
      }
    }
  }

  std::vector<std::unique_ptr<ItemData>> CommonDatas;
  std::vector<ItemSaveData> SaveDatas;
  std::vector<std::unique_ptr<BossExtraAward>> BossExtraAwardList;
  std::vector<DebrisDropWeight> DebrisDropWeightList;
};

Items& State() { return RunState<Items>(); }

// Whether a debris award still helps: its row exists and builds a weapon or prop that is locked.
bool IsUsefulDebris(int id) { return DebrisDataManager::IsDebrisEffective(id); }

}  // namespace

const std::vector<std::unique_ptr<ItemData>>& ItemDataManager::CommonDatas() { return State().CommonDatas; }

ItemData* ItemDataManager::GetCommonItem(CommonDataType type) {
  for (const auto& row : State().CommonDatas) {
    if (row->ID == static_cast<int>(type)) return row.get();
  }
  return nullptr;
}

int ItemDataManager::GetCurrency(CommonDataType type) {
  const ItemData* item = GetCommonItem(type);
  return item ? item->Count : 0;
}

void ItemDataManager::SetCurrency(CommonDataType type, int num) {
  ItemData* item = GetCommonItem(type);
  // Without a row nothing is counted, reported or saved.
  if (!item) return;
  switch (type) {
    case CommonDataType::GOLD:
      item->Count += num;
      // Spending comes in as a negative number: -50 lowers the count by 50 and reports 50 to the
      // achievement. Amounts of zero or more go to the earnings statistic instead.
      if (num < 0) {
        AchievementDataManager::SetAchievementValue(AchievementType::USE_GOLD, -num);
      } else {
        PlayerDataManager::SetStatisticsDatas(PlayerStatistics::EarnGoldCoins, num);
      }
      break;
    case CommonDataType::DIAMOND:
      item->Count += num;
      if (num < 0) {
        AchievementDataManager::SetAchievementValue(AchievementType::USE_DIAMOND, -num);
      } else {
        PlayerDataManager::SetStatisticsDatas(PlayerStatistics::EarnDiamonds, num);
      }
      break;
    case CommonDataType::DNA:
      item->Count += num;
      // Gains alone are reported; spent DNA just lowers the count.
      if (num > 0) AchievementDataManager::SetAchievementValue(AchievementType::GAIN_DNA, num);
      break;
    case CommonDataType::VIP:
    case CommonDataType::MONTHLY_CARD:
    case CommonDataType::EACH_LEVEL_AWARD_GIFT:
    case CommonDataType::DOUBLE:
    case CommonDataType::ADDITIONAL_GOLD:
    case CommonDataType::ADDITIONAL_DIAMOND:
    // These are assigned and not added up, so granting a flag of 1 twice leaves 1, and 0 clears
    // it.
    case CommonDataType::ADDITIONAL_DNA: item->Count = num; break;
    // Whatever is not listed above adds up, such as revive coins and boxes.
    default: item->Count += num; break;
  }
  State().Save();
}

// Ids from 5000 to 7999 and from 10000 up belong to no manager and give null. Negative ids are
// looked up among the common items. The pointer leads to the manager's own row, so a change
// through it changes the live data.
ItemData* ItemDataManager::GetItemData(int id) {
  if (id < kRoles) return GetCommonItem(static_cast<CommonDataType>(id));
  if (InRange(id, kRoles, kWeapons)) return RoleDataManager::GetRoleData(id);
  if (InRange(id, kWeapons, kEquipment)) return WeaponDataManager::GetWeaponData(id);
  if (InRange(id, kEquipment, kProps)) return EquipmentDataManager::GetEquipmentData(id);
  if (InRange(id, kProps, kUnused)) return PropDataManager::GetPropData(id);
  if (InRange(id, kDebris, kStore)) return DebrisDataManager::GetDebrisData(id);
  if (InRange(id, kStore, kBeyond)) return StoreDataManager::GetStoreData(id);
  return nullptr;
}

// `num` matters for common items, props and debris. Roles, weapons, equipment and store entries
// are granted once per call, whatever `num` says.
void ItemDataManager::CollectItem(int id, int num) {
  if (id < kRoles) {
    SetCurrency(static_cast<CommonDataType>(id), num);
  } else if (InRange(id, kRoles, kWeapons)) {
    RoleDataManager::Unlcok(id);
  } else if (InRange(id, kWeapons, kEquipment)) {
    WeaponDataManager::CollectWeapon(id);
    StoreDataManager::SetGiftPurchased(id);
  } else if (InRange(id, kEquipment, kProps)) {
    EquipmentDataManager::Collect(id);
    // Runs even when `Collect` turned the piece away as already owned, so the store entry is
    // marked in either case.
    StoreDataManager::SetGiftPurchased(id);
  } else if (InRange(id, kProps, kUnused)) {
    PropDataManager::CollectProp(id, num);
  } else if (InRange(id, kDebris, kStore)) {
    DebrisDataManager::CollcetDebris(id, num);
  } else if (InRange(id, kStore, kBeyond)) {
    StoreDataManager::Buy(id);
  }
}

// The pointers lead into rows that the shared state owns; callers must not delete them.
std::vector<BossExtraAward*> ItemDataManager::GetBossExtraAwardList(int id) {
  std::vector<BossExtraAward*> awards;
  for (const auto& row : State().BossExtraAwardList) {
    if (row->Index == id) awards.push_back(row.get());
  }
  return awards;
}

BossExtraAward* ItemDataManager::GetBossExtraAward(int id) {
  std::vector<BossExtraAward*> candidates;
  int sum = 0;
  for (BossExtraAward* award : GetBossExtraAwardList(id)) {
    // Debris that no longer helps is left out before the weights are summed, so its share goes to
    // the remaining awards.
    if (InRange(award->AwardID, kDebris, kStore) && !IsUsefulDebris(award->AwardID)) continue;
    candidates.push_back(award);
    sum += award->AwardWeight;
  }
  // Covers both an empty list and weights that are all zero, where there is no range to draw from.
  if (sum <= 0) return nullptr;
  const int drawn = Random().Range(0, sum);
  int running = 0;
  for (BossExtraAward* award : candidates) {
    running += award->AwardWeight;
    // With weights 20, 30 and 50, a draw of 19 takes the first award, 20 to 49 the second and 50
    // or more the third. The comparison must stay strict, or a draw of 20 would fall to the first.
    if (running > drawn) return award;
  }
  return nullptr;
}

std::vector<DebrisDropWeight>& ItemDataManager::DebrisDropWeightList() {
  return State().DebrisDropWeightList;
}

int ItemDataManager::GetTotalDebris() { return static_cast<int>(State().DebrisDropWeightList.size()); }

int ItemDataManager::GetCurrentDebris() {
  int collected = 0;
  for (const DebrisDropWeight& entry : State().DebrisDropWeightList) {
    // Entries whose debris has no row add nothing.
    if (const DebrisData* debris = DebrisDataManager::GetDebrisData(entry.ID)) collected += debris->Count;
  }
  return collected;
}

void ItemDataManager::CollectDropDebris() {
  int sum = 0;
  for (const DebrisDropWeight& entry : State().DebrisDropWeightList) sum += entry.Weight;
  // An empty drop list sums to 0 and ends here, with nothing granted.
  if (sum <= 0) return;
  const int drawn = Random().Range(0, sum);
  int running = 0;
  for (const DebrisDropWeight& entry : State().DebrisDropWeightList) {
    running += entry.Weight;
    // Grants a single piece and leaves the loop, so later entries are not granted too.
    if (running > drawn) return DebrisDataManager::CollcetDebris(entry.ID, 1);
  }
}

// Boss levels use the same list and the same draw.
void ItemDataManager::CollectDropDebrisInBossBarrier() { CollectDropDebris(); }

}  // namespace DataCenter
