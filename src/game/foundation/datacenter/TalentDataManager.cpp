/*
 * Holds the talent trees, counts the points put into them and turns levels into bonuses for the
 * selected role. A tree is the set of talents with the same `Root`, and its points are the sum of
 * their levels, counted anew on each request and not stored. Those points drive both the price of
 * the next one and which talents open, so levels have to be changed before `UnlockReached()` runs,
 * and the result is then saved. `Reset()` goes the other way and prices the tree before emptying
 * it.
 */
#include "game/foundation/datacenter/TalentDataManager.h"

#include "game/foundation/datacenter/AchievementDataManager.h"
#include "game/foundation/datacenter/DataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/foundation/datacenter/RoleDataManager.h"
#include "game/foundation/datacenter/Rows.h"

namespace DataCenter {

void TalentData::Reflect(Schema<TalentData>& schema) {
  schema.Field("ID", &TalentData::ID)
      .Field("Name", &TalentData::Name)
      .Field("Describe", &TalentData::Describe)
      .Field("Icon", &TalentData::Icon)
      .Field("Root", &TalentData::Root)
      .Field("Tier", &TalentData::Tier)
      .Field("Index", &TalentData::Index)
      .Field("RequirePoints", &TalentData::RequirePoints)
      .Field("MaxLevel", &TalentData::MaxLevel)
      .Field("Type", &TalentData::Type)
      .Field("Value", &TalentData::Value)
      .Field("Level", &TalentData::Level)
      .Field("Unlock", &TalentData::Unlock);
}

void TalentCost::Reflect(Schema<TalentCost>& schema) {
  schema.Field("Level", &TalentCost::Level).Field("Cost", &TalentCost::Cost);
}

void TalentSaveData::Reflect(Schema<TalentSaveData>& schema) {
  schema.Field("ID", &TalentSaveData::ID)
      .Field("Level", &TalentSaveData::Level)
      .Field("Unlock", &TalentSaveData::Unlock);
}

namespace {

constexpr std::string_view kSaveKey = "TalentDatas";
constexpr std::string_view kMarker = "InitTalentData";
// Turns a table value into a fraction: 250 becomes 0.025.
constexpr float kTenThousandth = 0.0001f;
constexpr float kRefund = 0.9f;

struct Talents {
  void Start() {
    talents = DataManager::ParseXmlData<TalentData>("TalentData", "TalentDatas", "TalentData");
    costs = DataManager::ParseXmlData<TalentCost>("TalentCost", "TalentCosts", "TalentCost");
    // Comes after the talents are parsed, since `NewGame()`, `Save()` and `Read()` all walk over
    // them.
    Rows::OpenProgress(*this, kMarker);
  }

  // A new game's values, before they are first stored.
  void NewGame() {
    // Opens the first tier of every tree by its tier number, without looking at `RequirePoints`.
    for (const auto& talent : talents) {
      if (talent->Tier == TalentDataManager::FirstTier) talent->Unlock = true;
    }
  }

  // Stores level and unlock state only; texts, limits and bonuses come from the table at each
  // start.
  void Save() {
    SaveDatas =
        Rows::SaveRows<TalentSaveData>(kSaveKey, talents, [](const TalentData& talent) -> TalentSaveData {
          return {.ID = talent.ID, .Level = talent.Level, .Unlock = talent.Unlock};
        });
  }

  // Paired by id, so that a talent added anywhere in the table leaves the others as they were.
  void Read() {
    SaveDatas = Rows::ReadRows<TalentSaveData>(kSaveKey, talents,
                                               [](TalentData& talent, const TalentSaveData& record) {
                                                 // With a `MaxLevel` of 5 a stored 7 becomes 5 and a
                                                 // stored -1 becomes 0. `Unlock` is taken as stored
                                                 // and not worked out again from the points.
                                                 talent.Level = Rows::Clamp(record.Level, 0, talent.MaxLevel);
                                                 talent.Unlock = record.Unlock;
                                               });
  }

  std::vector<std::unique_ptr<TalentData>> talents;
  std::vector<std::unique_ptr<TalentCost>> costs;
  std::vector<TalentSaveData> SaveDatas;
};

Talents& State() { return RunState<Talents>(); }

// Accepts 1 to 5 and logs anything else. The 0 that means the whole tree for the point sums is
// refused here.
bool IsTier(int tier) {
  if (tier >= TalentDataManager::FirstTier && tier <= TalentDataManager::LastTier) return true;
  Log::Error("serial number error");
  return false;
}

// Adds up `measure` over a tree or one of its tiers. A root or tier that no talent has gives 0.
template <class Measure>
int SumOverTree(int root, int tier, Measure measure) {
  int sum = 0;
  for (const TalentData* talent : TalentDataManager::GetTalentTree(root)) {
    if (tier == 0 || talent->Tier == tier) sum += measure(*talent);
  }
  return sum;
}

// Only ever opens talents; closing them is left to `Reset()`. With 5 points in the tree, those
// requiring 5 or fewer open and one requiring 6 stays as it was.
void UnlockReached(int root) {
  const int points = TalentDataManager::GetCurrentPoints(root, 0);
  for (TalentData* talent : TalentDataManager::GetTalentTree(root)) {
    if (talent->RequirePoints <= points) talent->Unlock = true;
  }
}

}  // namespace

const std::vector<std::unique_ptr<TalentData>>& TalentDataManager::Talents() { return State().talents; }

std::vector<TalentData*> TalentDataManager::GetTalentTree(int id) {
  std::vector<TalentData*> tree;
  for (const auto& talent : State().talents) {
    if (talent->Root == id) tree.push_back(talent.get());
  }
  return tree;
}

TalentData* TalentDataManager::GetTalentData(int id) { return Rows::Find(State().talents, id); }

TalentData* TalentDataManager::GetTalentData(int root, int tier, int index) {
  for (const auto& talent : State().talents) {
    if (talent->Root == root && talent->Tier == tier && talent->Index == index) return talent.get();
  }
  return nullptr;
}

// Adds up all talents of that kind in the role's tree, each read at its present level. With values
// 0, 250, 500 at level 2 and a second talent giving 100, the result is 0.06. A level past the end
// of `Value` adds nothing.
float TalentDataManager::GetTalentValue(Talent type) {
  const RoleData* role = RoleDataManager::GetRoleData(PlayerDataManager::Player().Role);
  if (!role) return 0;
  float sum = 0;
  for (const TalentData* talent : GetTalentTree(role->TalentTree)) {
    if (talent->Type == type)
      sum += static_cast<float>(Rows::At(talent->Value, talent->Level)) * kTenThousandth;
  }
  return sum;
}

void TalentDataManager::Upgrade(int id) {
  TalentData* talent = GetTalentData(id);
  if (!talent) return;
  talent->Level += 1;
  AchievementDataManager::SetAchievementValue(AchievementType::TALENT_UPGRADE, 1);
  // Has to follow the raised level, since the points are counted from the levels: the fifth point
  // is what opens a talent that requires 5.
  UnlockReached(talent->Root);
  State().Save();
}

int TalentDataManager::GetCurrentPoints(int root, int tier) {
  return SumOverTree(root, tier, [](const TalentData& talent) { return talent.Level; });
}

int TalentDataManager::GetTotalPoints(int root, int tier) {
  return SumOverTree(root, tier, [](const TalentData& talent) { return talent.MaxLevel; });
}

int TalentDataManager::GetUnlockNeedPoints(int root, int tier) {
  if (!IsTier(tier)) return 0;
  // The talent with index 1 stands for its whole tier, here and in `isTierUnlocked()`; a tier
  // without one needs 0 points and counts as locked.
  const TalentData* first = GetTalentData(root, tier, 1);
  return first ? first->RequirePoints : 0;
}

bool TalentDataManager::isTierUnlocked(int root, int tier) {
  if (!IsTier(tier)) return false;
  const TalentData* first = GetTalentData(root, tier, 1);
  return first && first->Unlock;
}

// A level missing from the cost table costs 0.
int TalentDataManager::GetTalentCost(int level) {
  for (const auto& cost : State().costs) {
    if (cost->Level == level) return cost->Cost;
  }
  return 0;
}

// The price depends on how many points the tree holds, not on which talent gets the next one: with
// 3 points of 10 it is the cost of level 4.
int TalentDataManager::GetUpgradeCost(int root) {
  const int current = GetCurrentPoints(root, 0);
  return current < GetTotalPoints(root, 0) ? GetTalentCost(current + 1) : 0;
}

// Adds the costs of the levels up to the present points. With costs 10, 20, 30 and 2 points spent,
// that is 30.
int TalentDataManager::GetTotalCost(int root) {
  const int current = GetCurrentPoints(root, 0);
  int total = 0;
  for (const auto& cost : State().costs) {
    if (cost->Level <= current) total += cost->Cost;
  }
  return total;
}

void TalentDataManager::Reset(int root) {
  // Worked out before the levels are cleared, because the cost is derived from them. The fraction
  // is cut off, so a cost of 55 refunds 49.
  const auto refund = static_cast<int>(static_cast<float>(GetTotalCost(root)) * kRefund);
  ItemDataManager::SetCurrency(CommonDataType::DNA, refund);
  for (TalentData* talent : GetTalentTree(root)) {
    talent->Unlock = false;
    talent->Level = 0;
  }
  // With no points left, this opens just the talents that require 0.
  UnlockReached(root);
  State().Save();
}

}  // namespace DataCenter
