#pragma once

#include <memory>
#include <vector>

#include "game/foundation/datacenter/ItemData.h"

namespace DataCenter {

// One card a treasure box may give. The arrays hold one element per box kind: 0 copper, 1 silver, 2 golden.
struct BoxData {
  static void Reflect(Schema<BoxData>& schema);

  int ID = 0;
  // 1 puts the card in that kind's library, and in its special library (the first boxes opened).
  std::vector<int> LibraryTag;
  std::vector<int> SpecialTag;
  std::vector<int> Weight;
  int ItemID = 0;
  int ItemCount = 0;
  int Quality = 0;
};

class BoxDataManager {
 public:
  static constexpr int CardCount = 4;
  static constexpr int kGoldenBox = 2;
  static constexpr int kBestQuality = 4;

  static const std::vector<std::unique_ptr<BoxData>>& BoxList();

  static void CensusAllOpenCount(int type, int num);
  static int getAllOpenCount(int type);

  // The cards of one box of kind `index`, in draw order: four different ones, fewer only when the table has
  // too few that can still be given (logged as an error). A golden box always holds a best-quality card.
  static std::vector<BoxData*> GetBoxDatas(int index, bool special);
  // The last row of that id, or an empty row.
  static BoxData* GetItemById(int id);

  static std::vector<BoxData*> GetBoxDatasByType(int index, bool special);
  // Drops the cards that would give nothing: weapons and equipment already owned, debris no longer needed.
  static void SetEffectiveLibrary(std::vector<BoxData*>& boxes);
  static int GetWeightSum(const std::vector<BoxData*>& list, int index);
  static bool CheckQuality(const std::vector<BoxData*>& list, int quality);
  static BoxData* GetLimitData(const std::vector<BoxData*>& list, int index, int quality);
};

}  // namespace DataCenter
