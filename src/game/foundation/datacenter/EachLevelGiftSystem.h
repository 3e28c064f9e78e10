#pragma once

#include <memory>
#include <vector>

#include "game/Prelude.h"

namespace DataCenter {

// One payout of the bought each-level pack, due once its level is passed.
struct EachLevelGiftData {
  static void Reflect(Schema<EachLevelGiftData>& schema);

  static constexpr int Locked = 0;
  static constexpr int Receivable = 1;
  static constexpr int Received = 2;

  int ID = 0;
  // A checkpoint `ID`.
  int RequireLevel = 0;
  std::vector<int> AwardItem;
  std::vector<int> AwardCount;
  int State = Locked;
};

struct EachLevelGiftSaveData {
  static void Reflect(Schema<EachLevelGiftSaveData>& schema);

  int ID = 0;
  int State = 0;
};

// The payouts of the each-level pack, saved under "EACHLEVELGIFT_SAVEKEY". They pay only while the pack's
// flag (common item 103) is exactly 1.
class EachLevelGiftSystem {
 public:
  static const std::vector<std::unique_ptr<EachLevelGiftData>>& GetEachLevelGiftDatas();
  // Makes due every gift whose level lies behind the current checkpoint.
  static void SetReceiveState();
  static void SetState(EachLevelGiftData* data, int state);
  static bool CanReceive();
  static bool isAllReceived();
  static int GetTotalGifts();
  static int GetReachGifts();
};

}  // namespace DataCenter
