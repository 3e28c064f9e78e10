#pragma once

namespace DataCenter {

// Declared for the checkpoint manager so far; the daily missions and their saves fill this in.
class DailyMissionSystem {
 public:
  static void ResetDailyMission() {}
};

}  // namespace DataCenter
