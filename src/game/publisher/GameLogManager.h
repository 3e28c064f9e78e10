#pragma once

#include <string_view>
#include <vector>

#include "game/foundation/datacenter/DataManager.h"

// The analytics log: page moves (counted in a save of their own), spending, level results, lottery spins
// and sniper steps, each handed to the publisher service.
class GameLogManager {
 public:
  // Counts the move from `current` to `next` and sends it with its running count.
  static void SendPageLog(std::string_view current, std::string_view next);
  // `type` 1 gold, 2 diamonds, 3 DNA; `tag` 0 box, 1 produce, 2 upgrade, 3 speed-up.
  static void SendCostLog(int type, int count, int itemID, int tag);
  static void StartGameLog();
  static void SendGameOverLog(bool iswin, int revive);
  static void SendCheckpointLog(bool _success, int id);
  static void SendSnipeLog(int type);
  static void SendLotteryLog(int type);

  // The page-move counters, read from the save on first use.
  static const std::vector<DataCenter::LogData>& logs();
};

namespace DataCenter {
using ::GameLogManager;
}
