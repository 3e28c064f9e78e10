#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/Prelude.h"

namespace DataCenter {

// The counters that achievements follow, each reported by the part of the game where it happens.
enum class AchievementType {
  PASS_CHECKPOINT = 1,
  KILL_ENEMY = 2,
  HEADSHOT = 3,
  USE_GRENADE = 4,
  USE_MEDKIT = 5,
  GAIN_DNA = 6,
  TALENT_UPGRADE = 7,
  GAIN_EQUIPMENT = 8,
  EQUIPMENT_UPGRADE = 9,
  OPEN_BOXES = 10,
  GAIN_WEAPON = 11,
  WEAPON_UPGRADE = 12,
  PISTOL_KILL = 13,
  MACHINEGUN_KILL = 14,
  SHOTGUN_KILL = 15,
  CONVOY_CHECKPOINT = 16,
  DEFENSE_CHECKPOINT = 17,
  TRANSPORT_CHECKPOINT = 18,
  WIPEOUT_CHECKPOINT = 19,
  KILL_INFERNALMOBS_BOMBER = 20,
  KILL_INFERNALMOBS_SPITTER = 21,
  KILL_INFERNALMOBS_BUTCHER = 22,
  FAMILY_PORTRAIT = 23,
  USE_GOLD = 24,
  USE_DIAMOND = 25,
  PLAY_AD_TIMES = 26,
  LOGIN_DAYS = 27,
};

// An achievement of several levels, each with a goal and an award.
struct AchievementData {
  static void Reflect(Schema<AchievementData>& schema);

  static constexpr int AddsUp = 1;
  static constexpr int Replaces = 2;

  int ID = 0;
  std::string Name;
  std::string Icon;
  // A text key; "#value#" in it shows the current goal.
  std::string Describe;
  AchievementType Type = AchievementType::PASS_CHECKPOINT;
  // `AddsUp`: reports are added; `Replaces`: a report is the new value.
  int Tag = 0;
  std::vector<int> TargetValue;
  std::vector<int> AwardItem;
  std::vector<int> AwardCount;
  int CurrentValue = 0;
  // The current level, from 0.
  int Level = 0;
  // The current level's goal is met and its award not yet taken.
  bool Reached = false;
  // Every level has been awarded.
  bool Completed = false;
};

struct AchievementSaveData {
  static void Reflect(Schema<AchievementSaveData>& schema);

  int ID = 0;
  int CurrentValue = 0;
  int Level = 0;
  bool Reached = false;
  bool Completed = false;
};

// The achievements, kept in the order the page lists them, saved under "AchievementDatas".
class AchievementDataManager {
 public:
  // Open ones first, those with an award waiting before the others, then by id.
  static const std::vector<std::unique_ptr<AchievementData>>& Achievements();

  static AchievementData* GetAchievementData(AchievementType type);
  static AchievementData* GetAchievementData(int id);

  static void SetAchievementValue(AchievementType type, int value);
  // Whether some award is waiting.
  static bool CheckAchievement();
  // After the page has granted the current level's award: on to the next level.
  static void EarnAward(AchievementData* data);
  static std::string GetDescribe(const AchievementData* data);
};

}  // namespace DataCenter
