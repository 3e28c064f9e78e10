/*
 * Draws the cards of a treasure box from a weighted table and counts how many boxes of each kind
 * were opened. GetBoxDatas drives the draw: it collects the rows of the box kind's library, drops
 * those that would give the player nothing, then takes cards one by one out of that shrinking
 * pool. The box kind is also the index into each row's LibraryTag, SpecialTag and Weight arrays.
 * Rows belong to the shared state, and the lists passed around hold plain pointers to them. Open
 * counts live in Prefs, apart from the table.
 */
#include "game/foundation/datacenter/BoxDataManager.h"

#include <algorithm>

#include "game/foundation/datacenter/DataManager.h"
#include "game/foundation/datacenter/DebrisDataManager.h"
#include "game/foundation/datacenter/EquipmentDataManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"

namespace DataCenter {

void BoxData::Reflect(Schema<BoxData>& schema) {
  schema.Field("ID", &BoxData::ID)
      .Field("LibraryTag", &BoxData::LibraryTag)
      .Field("SpecialTag", &BoxData::SpecialTag)
      .Field("Weight", &BoxData::Weight)
      .Field("ItemID", &BoxData::ItemID)
      .Field("ItemCount", &BoxData::ItemCount)
      .Field("Quality", &BoxData::Quality);
}

namespace {

// A prefix, not a whole key: the box kind is appended, so kind 2 is counted under "BoxDatas2".
constexpr std::string_view kOpenCountKey = "BoxDatas";

struct Boxes {
  void Start() { BoxList = DataManager::ParseXmlData<BoxData>("BoxData", "BoxDatas", "BoxData"); }

  std::vector<std::unique_ptr<BoxData>> BoxList;
  // Handed out by GetItemById when no row matches, so its callers get a row rather than null.
  BoxData emptyRow;
};

Boxes& State() { return RunState<Boxes>(); }

// A box kind's element of one of a row's arrays; 0 where the array stops short.
int ForKind(const std::vector<int>& values, int index) {
  return index >= 0 && index < static_cast<int>(values.size()) ? values[index] : 0;
}

// Builds a new list of pointers on each call, so a caller can erase from it without touching the
// table.
std::vector<BoxData*> AllRows() {
  std::vector<BoxData*> rows;
  for (const auto& row : State().BoxList) rows.push_back(row.get());
  return rows;
}

std::string OpenCountKey(int type) { return fmt::format("{}{}", kOpenCountKey, type); }

// Takes one row by weight for kind `index` and removes it from the pool; none when no row has weight.
BoxData* TakeWeighted(std::vector<BoxData*>& pool, int index) {
  const int sum = BoxDataManager::GetWeightSum(pool, index);
  if (sum <= 0) return nullptr;
  // The upper bound is exclusive, so the draw lies between 0 and sum - 1.
  const int drawn = Random().Range(0, sum);
  int running = 0;
  for (auto at = pool.begin(); at != pool.end(); ++at) {
    running += std::max(ForKind((*at)->Weight, index), 0);
    // The comparison is strict so that a row of weight 0 can't be chosen. With weights 10, 0 and
    // 30, draws 0 to 9 take the first row and 10 to 39 the third. Negative weights count as 0 here
    // just as in GetWeightSum; the two must agree for the running total to end at the sum.
    if (running > drawn) {
      BoxData* row = *at;
      pool.erase(at);
      return row;
    }
  }
  return nullptr;
}

BoxData* TakeAny(std::vector<BoxData*>& pool) {
  if (pool.empty()) return nullptr;
  const auto at = pool.begin() + Random().Range(0, static_cast<int>(pool.size()));
  BoxData* row = *at;
  pool.erase(at);
  return row;
}

}  // namespace

const std::vector<std::unique_ptr<BoxData>>& BoxDataManager::BoxList() { return State().BoxList; }

// The store commits the change with the rest of the frame.
void BoxDataManager::CensusAllOpenCount(int type, int num) {
  Prefs::SetInt(OpenCountKey(type), getAllOpenCount(type) + num);
}

int BoxDataManager::getAllOpenCount(int type) { return Prefs::GetInt(OpenCountKey(type), 0); }

std::vector<BoxData*> BoxDataManager::GetBoxDatas(int index, bool special) {
  std::vector<BoxData*> pool = GetBoxDatasByType(index, special);
  // Filtering comes before the draw, so owned items take up neither a card slot nor a share of the
  // weight.
  SetEffectiveLibrary(pool);

  // Each card is drawn from what is left, so no card comes twice and the box fills whenever it can.
  std::vector<BoxData*> result;
  while (static_cast<int>(result.size()) < CardCount) {
    // A special box ignores Weight and gives each remaining row the same chance. An ordinary box
    // also stops early when the rows left all weigh 0.
    BoxData* row = special ? TakeAny(pool) : TakeWeighted(pool, index);
    if (!row) break;
    result.push_back(row);
  }
  if (static_cast<int>(result.size()) < CardCount)
    Log::Error("Error: table may be faulty: box kind {} gave {} of {} cards", index, result.size(),
               CardCount);

  // The swap happens only when no drawn card has the best quality, so the card put in can't
  // already be in the box. It replaces a card at a random position, which keeps the number of
  // cards unchanged.
  if (!special && index == kGoldenBox && !result.empty() && !CheckQuality(result, kBestQuality)) {
    if (BoxData* best = GetLimitData(AllRows(), kGoldenBox, kBestQuality))
      result[Random().Range(0, static_cast<int>(result.size()))] = best;
  }
  return result;
}

BoxData* BoxDataManager::GetItemById(int id) {
  const auto& rows = State().BoxList;
  // Searching from the back makes the last row win when an ID occurs twice.
  const auto found =
      std::ranges::find(rows.rbegin(), rows.rend(), id, [](const auto& row) { return row->ID; });
  if (found != rows.rend()) return found->get();
  // The shared row is reset on each miss, so changes made through an earlier result don't show up
  // in this one. A caller should not keep the pointer across another lookup that may miss.
  State().emptyRow = BoxData();
  return &State().emptyRow;
}

std::vector<BoxData*> BoxDataManager::GetBoxDatasByType(int index, bool special) {
  std::vector<BoxData*> pool;
  for (BoxData* row : AllRows()) {
    // An array too short for this kind reads as 0 through ForKind, which leaves the row out of the
    // library.
    if (ForKind(row->LibraryTag, index) != 1) continue;
    if (special && ForKind(row->SpecialTag, index) != 1) continue;
    pool.push_back(row);
  }
  return pool;
}

void BoxDataManager::SetEffectiveLibrary(std::vector<BoxData*>& boxes) {
  std::erase_if(boxes, [](const BoxData* row) {
    const int id = row->ItemID;
    // The item's ID range decides which manager is asked: 2000 to 2999 weapons, 3000 to 3999
    // equipment, 8000 to 8999 debris. An ID outside these ranges is always kept. A weapon or
    // equipment ID without a row is dropped.
    if (id >= 2000 && id < 3000) {
      const WeaponData* weapon = WeaponDataManager::GetWeaponData(id);
      return !weapon || weapon->State != WeaponState::未解锁;
    }
    if (id >= 3000 && id < 4000) {
      const EquipmentData* piece = EquipmentDataManager::GetEquipmentData(id);
      return !piece || piece->State != EquipmentState::未解锁;
    }
    if (id >= 8000 && id < 9000) return !DebrisDataManager::IsDebrisEffective(id);
    return false;
  });
}

int BoxDataManager::GetWeightSum(const std::vector<BoxData*>& list, int index) {
  int sum = 0;
  for (const BoxData* row : list) sum += std::max(ForKind(row->Weight, index), 0);
  return sum;
}

bool BoxDataManager::CheckQuality(const std::vector<BoxData*>& list, int quality) {
  return std::ranges::any_of(list, [&](const BoxData* row) { return row->Quality == quality; });
}

BoxData* BoxDataManager::GetLimitData(const std::vector<BoxData*>& list, int index, int quality) {
  std::vector<BoxData*> best;
  for (BoxData* row : list) {
    if (row->Quality == quality) best.push_back(row);
  }
  // Leaving here on an empty list also keeps `best.back()` at the end valid.
  if (best.empty()) return nullptr;
  const int drawn = Random().Range(0, GetWeightSum(best, index));
  int running = 0;
  for (BoxData* row : best) {
    running += std::max(ForKind(row->Weight, index), 0);
    if (running >= drawn) return row;
  }
  return best.back();
}

}  // namespace DataCenter
