#pragma once

#include <memory>
#include <vector>

#include "game/foundation/datacenter/ItemData.h"

namespace DataCenter {

struct ItemSaveData {
  static void Reflect(Schema<ItemSaveData>& schema);

  int ID = 0;
  int Count = 0;
};

// An award a won boss level may add, drawn by weight among the rows of that level.
struct BossExtraAward {
  static void Reflect(Schema<BossExtraAward>& schema);

  int ID = 0;
  // The boss checkpoint's `ID`.
  int Index = 0;
  int AwardID = 0;
  int AwardCount = 0;
  int AwardWeight = 0;
};

struct DebrisDropWeight {
  int ID = 0;
  int Weight = 0;
};

// The common items (currencies, boxes, flags and counters), saved under "CommonItemDatas", and the one door
// through which every reward is granted.
class ItemDataManager {
 public:
  static const std::vector<std::unique_ptr<ItemData>>& CommonDatas();
  static ItemData* GetCommonItem(CommonDataType type);
  // 0 for an item without a row.
  static int GetCurrency(CommonDataType type);
  // Adds `num`, or sets it for the flags (VIP, cards, double reward, additional rewards), and saves. Callers
  // check that the player can pay before they spend.
  static void SetCurrency(CommonDataType type, int num);

  // The row of any item, by its id range; none for an unknown id.
  static ItemData* GetItemData(int id);
  // Grants `num` of item `id` through the manager of its range; ids of no range are ignored.
  static void CollectItem(int id, int num);

  static std::vector<BossExtraAward*> GetBossExtraAwardList(int id);
  // Draws one extra award for the won boss level `id`; none when it has nothing left to give.
  static BossExtraAward* GetBossExtraAward(int id);

  // Older debris helpers over `DebrisDropWeightList`, which nothing fills.
  static std::vector<DebrisDropWeight>& DebrisDropWeightList();
  static int GetTotalDebris();
  static int GetCurrentDebris();
  static void CollectDropDebris();
  static void CollectDropDebrisInBossBarrier();
};

}  // namespace DataCenter
