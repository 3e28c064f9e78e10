#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/Prelude.h"

namespace DataCenter {

// A gift for passing a level.
struct LevelPassGiftData {
  static void Reflect(Schema<LevelPassGiftData>& schema);

  int ID = 0;
  std::string Describe;
  // Compared by the page with the player's progress; the table lists them ascending.
  int RequireLevel = 0;
  std::vector<int> AwardID;
  std::vector<int> AwardCount;
  bool Received = false;
};

struct LevelPassGiftSaveData {
  static void Reflect(Schema<LevelPassGiftSaveData>& schema);

  int ID = 0;
  bool Received = false;
};

// The level-pass gifts and which were taken, saved under "LevelPassGiftDatas".
class LevelPassGiftSystem {
 public:
  static const std::vector<std::unique_ptr<LevelPassGiftData>>& Gifts();
  // The first gift not yet taken; none once all are.
  static LevelPassGiftData* GetCurrentData();
  static void SetReceived(int id);
};

}  // namespace DataCenter
