#pragma once

namespace DataCenter {

// Declared for the counters reported so far; the player record and its save fill this in.

enum class PlayerStatistics {
  LogonDays = 0,
  LotteryDrawTimes = 1,
  EarnGoldCoins = 2,
  EarnDiamonds = 3,
  KillZombieCounts = 4,
  TotalShootTimes = 5,
  ShootHitTimes = 6,
  ShootHeadTimes = 7,
  CheckpointPassedTimes = 8,
  GameDuration = 9,
  GameLogonTimes = 10,
};

class PlayerDataManager {
 public:
  static void SetStatisticsDatas(PlayerStatistics /*statistics*/, int /*count*/) {}
};

}  // namespace DataCenter
