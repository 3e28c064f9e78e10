#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/Prelude.h"

namespace DataCenter {

// What a daily mission counts. Reporters add 1 each time; `COMPLETE_ALL` completes with the rest of the day.
enum class DailyMissionType {
  NONE = 0,
  COMPLETE_ALL = 1,
  FACEBOOK_SHARE = 2,
  WATCH_VIDEO = 3,
  KILL_ZOMBIE = 4,
  HEAD_SHOOT = 5,
  OPEN_BOXES = 6,
  FINISH_GOLD_CHECKPOINT = 7,
  FINISH_BOSS_CHECKPOINT = 8,
  FINISH_RANDOM_CHECKPOINT = 9,
  KILL_ELITE = 10,
};

struct DailyMission {
  static void Reflect(Schema<DailyMission>& schema);

  static constexpr int Running = 0;
  static constexpr int Complete = 1;
  static constexpr int Awarded = 2;

  int ID = 0;
  // A text key; "#value#" in it shows the target.
  std::string Describe;
  DailyMissionType Type = DailyMissionType::NONE;
  int TargetValue = 0;
  // The lowest and highest current checkpoint for which it is offered.
  std::vector<int> LevelRange;
  std::vector<int> AwardID;
  std::vector<int> AwardCount;
  int CurrentValue = 0;
  int State = Running;
};

struct DailyMissionSaveData {
  static void Reflect(Schema<DailyMissionSaveData>& schema);

  int ID = 0;
  int CurrentValue = 0;
  int State = 0;
};

// Today's missions, chosen by the player's progress, saved under "SAVE_KEY_DAILYMISSION". Only today's are
// saved, and reading them back is what makes them today's.
class DailyMissionSystem {
 public:
  static const std::vector<std::unique_ptr<DailyMission>>& Missions();
  // Sorted: the all-complete mission, sharing and adverts first; then complete, running, awarded; then kind.
  static const std::vector<DailyMission*>& GetCurrentMissions();

  static void SetDailyMission(DailyMissionType type, int value);
  // Chooses today's missions afresh, every counter at 0.
  static void ResetDailyMission();
  static bool IsAllComplete();
  static void SetAllMissionComplete();
  // After the page has granted the award.
  static void GetAward(DailyMission* mission);
  static void GetSameStateMissions(std::vector<DailyMission*>& list, int state);
  static bool HasMissionCompleted();
  static DailyMission* GetCurrentDailyMission();
};

}  // namespace DataCenter
