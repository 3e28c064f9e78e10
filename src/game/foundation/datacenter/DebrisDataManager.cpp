/*
 * Counts collected debris and unlocks the weapon or prop each kind builds. The table supplies the
 * rows and the save only their counts, matched by id. A drop passes through `SetCanDropDebris`, a
 * weighted draw and `CollcetDebris`, which adds to the count, unlocks the target when the
 * requirement is met and saves. Whether a target is still locked is asked of the weapon and prop
 * managers each time, so no second copy of that state is kept here.
 */
#include "game/foundation/datacenter/DebrisDataManager.h"

#include <algorithm>

#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/DataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/PropDataManager.h"
#include "game/foundation/datacenter/Rows.h"
#include "game/foundation/datacenter/WeaponDataManager.h"

namespace DataCenter {

void DebrisData::Reflect(Schema<DebrisData>& schema) {
  schema.Base<ItemData>()
      .Field("ItemID", &DebrisData::ItemID)
      .Field("DropLevel", &DebrisData::DropLevel)
      .Field("Weight", &DebrisData::Weight);
}

// These names are also the member names in the stored JSON. After a rename, old saves would lack
// the field and it would fall back to its default.
void DebrisSaveData::Reflect(Schema<DebrisSaveData>& schema) {
  schema.Field("ID", &DebrisSaveData::ID).Field("Count", &DebrisSaveData::Count);
}

namespace {

constexpr std::string_view kSaveKey = "DebrisDatas";
constexpr std::string_view kMarker = "InitDebrisData";

// The id alone decides which manager is asked. The upper bounds are exclusive: 2999 is a weapon,
// 3000 is neither weapon nor prop. Debris for an id outside both ranges never drops and adds
// nothing to the totals.
bool IsWeaponId(int id) { return id >= 2000 && id < 3000; }
bool IsPropId(int id) { return id >= 4000 && id < 5000; }

struct DebrisState {
  void Start() {
    // The rows must exist before progress is opened, since both `Save` and `Read` walk them.
    debris = DataManager::ParseXmlData<DebrisData>("DebrisData", "DebrisDatas", "DebrisData");
    Rows::OpenProgress(*this, kMarker);
  }

  void Save() {
    saveDatas.clear();
    // The records are rebuilt from all rows, those at 0 included, so a record whose id has left
    // the table disappears with the next save.
    for (const auto& row : debris) saveDatas.push_back({.ID = row->ID, .Count = row->Count});
    DataManager::SaveToJson(kSaveKey, saveDatas);
  }

  // By id, so that rows added, moved or removed in the table keep what was collected; a row the save does
  // not know starts at 0.
  void Read() {
    saveDatas = DataManager::ParseJson<DebrisSaveData>(kSaveKey);
    for (const auto& row : debris) {
      const auto saved = std::ranges::find(saveDatas, row->ID, &DebrisSaveData::ID);
      // If an id is stored twice, the first record counts. A negative stored count, such as -3,
      // becomes 0.
      row->Count = saved == saveDatas.end() ? 0 : std::max(saved->Count, 0);
    }
  }

  std::vector<std::unique_ptr<DebrisData>> debris;
  std::vector<DebrisSaveData> saveDatas;
};

DebrisState& State() { return RunState<DebrisState>(); }

// The weapon or prop a debris builds and whether it is still locked; false for anything else.
bool BuildsLockedTarget(const DebrisData& row) {
  if (IsWeaponId(row.ItemID)) {
    const WeaponData* weapon = WeaponDataManager::GetWeaponData(row.ItemID);
    // An id in the weapon range that has no weapon gives false, so its debris can't drop.
    return weapon && weapon->State == WeaponState::未解锁;
  }
  if (IsPropId(row.ItemID)) {
    const PropData* prop = PropDataManager::GetPropData(row.ItemID);
    return prop && prop->State == PropState::未解锁;
  }
  return false;
}

bool MayDrop(const DebrisData& row) {
  const CheckpointData* current = CheckpointDataManager::GetCurrentCheckpoint();
  // The comparison is strict: debris with a `DropLevel` of 5 first drops at checkpoint 6. Without
  // a current checkpoint nothing drops.
  return current && row.DropLevel < current->ID && BuildsLockedTarget(row);
}

}  // namespace

const std::vector<std::unique_ptr<DebrisData>>& DebrisDataManager::Debris() { return State().debris; }

DebrisData* DebrisDataManager::GetDebrisData(int id) {
  for (const auto& row : State().debris) {
    if (row->ID == id) return row.get();
  }
  return nullptr;
}

void DebrisDataManager::CollcetDebris(int id, int num) {
  DebrisData* row = GetDebrisData(id);
  if (!row) return;
  row->Count += num;
  if (IsWeaponId(row->ItemID)) {
    WeaponData* weapon = WeaponDataManager::GetWeaponData(row->ItemID);
    // With 20 required, a count of 19 plus 1 unlocks the weapon. The state test keeps debris
    // collected afterwards from unlocking and announcing it again, though the count still grows.
    if (weapon && row->Count >= weapon->RequiredDebris && weapon->State == WeaponState::未解锁) {
      WeaponDataManager::Unlock(weapon);
      UiManager* ui = UiManager::Instance();
      // During a level the weapon is unlocked without the display, and the same holds when there
      // is no UI manager.
      if (ui && !ui->IsCurrentPage(PageName::InGamePage)) ui->ShowNewWeapon(weapon);
    }
  } else if (IsPropId(row->ItemID)) {
    PropData* prop = PropDataManager::GetPropData(row->ItemID);
    if (prop && row->Count >= prop->RequiredDebris && prop->State == PropState::未解锁)
      PropDataManager::Unlock(prop);
  }
  // Saved even when nothing was unlocked, because the count has changed either way.
  State().Save();
}

bool DebrisDataManager::IsDebrisEffective(int id) {
  const DebrisData* row = GetDebrisData(id);
  return row && BuildsLockedTarget(*row);
}

void DebrisDataManager::SetCanDropDebris(std::vector<DebrisData*>& list) {
  for (const auto& row : State().debris) {
    if (MayDrop(*row)) list.push_back(row.get());
  }
}

bool DebrisDataManager::HasDebris() {
  std::vector<DebrisData*> droppable;
  SetCanDropDebris(droppable);
  Log::Info("可掉落碎片数: {}", droppable.size());
  return !droppable.empty();
}

// Sums what all targets require, whether locked or not. It is the counterpart of
// `GetCurrentDebrisCount`, and both skip rows whose target isn't found.
int DebrisDataManager::GetTotalDebrisCount() {
  int total = 0;
  for (const auto& row : State().debris) {
    if (IsWeaponId(row->ItemID)) {
      if (const WeaponData* weapon = WeaponDataManager::GetWeaponData(row->ItemID))
        total += weapon->RequiredDebris;
    } else if (IsPropId(row->ItemID)) {
      if (const PropData* prop = PropDataManager::GetPropData(row->ItemID)) total += prop->RequiredDebris;
    }
  }
  return total;
}

int DebrisDataManager::GetCurrentDebrisCount() {
  int current = 0;
  for (const auto& row : State().debris) {
    if (IsWeaponId(row->ItemID)) {
      if (const WeaponData* weapon = WeaponDataManager::GetWeaponData(row->ItemID))
        current += weapon->State == WeaponState::未解锁 ? row->Count : weapon->RequiredDebris;
    } else if (IsPropId(row->ItemID)) {
      if (const PropData* prop = PropDataManager::GetPropData(row->ItemID))
        current += prop->State == PropState::未解锁 ? row->Count : prop->RequiredDebris;
    }
  }
  return current;
}

DebrisData* DebrisDataManager::CollectDropDebris() {
  std::vector<DebrisData*> droppable;
  SetCanDropDebris(droppable);
  if (droppable.empty()) return nullptr;
  int sum = 0;
  for (const DebrisData* row : droppable) sum += row->Weight;
  const int drawn = Random().Range(0, sum);
  // Adds up the weights until they reach the drawn number. Weights of 10, 30 and 60 give sums of
  // 10, 40 and 100, so a draw of 25 passes the first row and stops at the second.
  int running = 0;
  for (DebrisData* row : droppable) {
    running += row->Weight;
    if (running >= drawn) {
      // Granting goes through the normal collection path, so the drop may unlock its target and is
      // already saved when the row is returned.
      CollcetDebris(row->ID, 1);
      return row;
    }
  }
  return nullptr;
}

std::vector<DebrisData*> DebrisDataManager::GetWeaponDebrisList(int quality) {
  std::vector<DebrisData*> list;
  for (const auto& row : State().debris) {
    const WeaponData* weapon =
        IsWeaponId(row->ItemID) ? WeaponDataManager::GetWeaponData(row->ItemID) : nullptr;
    // Prop debris has a null `weapon` here and is skipped together with debris of locked weapons.
    if (!weapon || weapon->State == WeaponState::未解锁) continue;
    if (quality == 0 || weapon->Quality == quality) list.push_back(row.get());
  }
  return list;
}

ItemData* DebrisDataManager::GetItemByDebris(int id) {
  const DebrisData* row = GetDebrisData(id);
  // Looks up the item that is built, not the debris itself, so the id passed on is `ItemID`.
  // Unknown debris gives null.
  return row ? ItemDataManager::GetItemData(row->ItemID) : nullptr;
}

}  // namespace DataCenter
