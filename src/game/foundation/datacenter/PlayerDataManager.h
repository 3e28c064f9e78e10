#pragma once

#include <string>
#include <utility>

#include "game/Prelude.h"

namespace Kestrune {
struct PlayerAttributeData;
}

namespace DataCenter {

struct CheckpointData;

// The counters of `PlayerData`, in field order.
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

// The loadout slots. The record has no third prop slot.
enum class EquipmentPosition {
  Weapon1 = 0,
  Weapon2 = 1,
  Prop1 = 2,
  Prop2 = 3,
  Prop3 = 4,
  Cap = 5,
  Coat = 6,
  Shoes = 7
};

// Who the player is and what they carry into a level.
struct PlayerData {
  static void Reflect(Schema<PlayerData>& schema);

  std::string Name;
  int Level = 0;
  int Experience = 0;
  // A role id.
  int Role = 0;
  // Weapon, prop and equipment ids; 0 for an empty slot.
  int Weapon1 = 0;
  int Weapon2 = 0;
  int Prop1 = 0;
  int Prop2 = 0;
  int Cap = 0;
  int Coat = 0;
  int Shoes = 0;
  int LogonDays = 0;
  int LotteryDrawTimes = 0;
  int EarnGoldCoins = 0;
  int EarnDiamonds = 0;
  int KillZombieCounts = 0;
  int TotalShootTimes = 0;
  int ShootHitTimes = 0;
  int ShootHeadTimes = 0;
  int CheckpointPassedTimes = 0;
  int GameDuration = 0;
  int GameLogonTimes = 0;
};

// The one player record, saved whole as one JSON object under "SAVE_KEY_PLAYER".
class PlayerDataManager {
 public:
  static constexpr int MaxPlayerLevel = 100;

  static PlayerData& Player();

  // Adds to a counter and saves.
  static void SetStatisticsDatas(PlayerStatistics statistics, int count);
  static int GetStatisticsDatas(PlayerStatistics statistics);

  static void SelectRole(int id);
  // The role's index among the playable figures: 0 for 1001 (and any unknown role), 1 for 1002, 2 for 1003.
  static int GetRole();
  // `Prop3` has no slot; the record is saved unchanged.
  static void Equip(EquipmentPosition pos, int id);

  static int GetLevelUpExp();
  static bool CanUpgrade();
  // Spends a level's experience and raises the level; callers ask `CanUpgrade` first.
  static void Upgrade();
  static void AddExperience(int count);
  // Gold and diamonds for reaching the current level.
  static std::pair<int, int> GetUpgradeAward();

  // The stronger of the two equipped weapons.
  static int GetCurrentFighting();
  // Whether neither equipped weapon reaches the level's recommended strength. Races ask for none.
  static bool isFightingStrengthShortage(const CheckpointData* data);

  static Kestrune::PlayerAttributeData GetEquipmentAttribute();
};

}  // namespace DataCenter
