/*
 * Keeps the day's missions, a subset of the table rows that suits the player's current checkpoint.
 * `missions` owns the rows and `CurrentMissions` only points into it, so a counter or state has
 * one home whichever list reaches it. At start the day's list is either chosen afresh or rebuilt
 * from the save. Progress enters through `SetDailyMission`, which turns running missions complete
 * and finishes the `COMPLETE_ALL` one with the last of them; `GetAward` then closes a mission.
 * Each of these changes ends in a save.
 */
#include "game/foundation/datacenter/DailyMissionSystem.h"

#include <algorithm>

#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/DataManager.h"
#include "game/foundation/datacenter/Rows.h"

namespace DataCenter {

void DailyMission::Reflect(Schema<DailyMission>& schema) {
  schema.Field("ID", &DailyMission::ID)
      .Field("Describe", &DailyMission::Describe)
      .Field("Type", &DailyMission::Type)
      .Field("TargetValue", &DailyMission::TargetValue)
      .Field("LevelRange", &DailyMission::LevelRange)
      .Field("AwardID", &DailyMission::AwardID)
      .Field("AwardCount", &DailyMission::AwardCount)
      .Field("CurrentValue", &DailyMission::CurrentValue)
      .Field("State", &DailyMission::State);
}

void DailyMissionSaveData::Reflect(Schema<DailyMissionSaveData>& schema) {
  schema.Field("ID", &DailyMissionSaveData::ID)
      .Field("CurrentValue", &DailyMissionSaveData::CurrentValue)
      .Field("State", &DailyMissionSaveData::State);
}

namespace {

constexpr std::string_view kSaveKey = "SAVE_KEY_DAILYMISSION";
// A marker that is not stored counts as a first run, so changing this text would make the next
// start reset the missions instead of reading them.
constexpr std::string_view kMarker = "InitDailyMissionSystem";

// Lower ranks are listed first. The counting kinds share rank 3, so among them the state decides
// before the kind does.
int TypeRank(DailyMissionType type) {
  switch (type) {
    case DailyMissionType::COMPLETE_ALL: return 0;
    case DailyMissionType::FACEBOOK_SHARE: return 1;
    case DailyMissionType::WATCH_VIDEO: return 2;
    default: return 3;
  }
}

int StateRank(int state) {
  switch (state) {
    case DailyMission::Complete: return 0;
    case DailyMission::Running: return 1;
    default: return 2;
  }
}

// Both ends belong to the range: with 3 and 5 a mission is offered at checkpoints 3, 4 and 5, but
// not at 6.
bool IsOffered(const DailyMission& mission, int checkpoint) {
  return checkpoint >= Rows::At(mission.LevelRange, 0) && checkpoint <= Rows::At(mission.LevelRange, 1);
}

struct Missions {
  void Start() {
    // The table has to be loaded before either branch, because resetting and reading both pick
    // their missions from `missions`.
    missions = DataManager::ParseXmlData<DailyMission>("DailyMission", "DailyMissions", "DailyMission");
    if (DataManager::IsFirstRun(kMarker)) {
      DailyMissionSystem::ResetDailyMission();
    } else {
      Read();
    }
  }

  void Save() {
    SaveDatas = Rows::SaveRows<DailyMissionSaveData>(
        kSaveKey, CurrentMissions, [](const DailyMission& mission) -> DailyMissionSaveData {
          return {.ID = mission.ID, .CurrentValue = mission.CurrentValue, .State = mission.State};
        });
  }

  void Read() {
    CurrentMissions.clear();
    SaveDatas = Rows::ReadRows<DailyMissionSaveData>(
        kSaveKey, missions, [this](DailyMission& mission, const DailyMissionSaveData& record) {
          mission.CurrentValue = record.CurrentValue;
          mission.State = Rows::Clamp(record.State, DailyMission::Running, DailyMission::Awarded);
          // A mission may be listed only once. With two entries for it, `SetDailyMission` would
          // add the same progress twice; a repeated record therefore just overwrites the values.
          if (std::find(CurrentMissions.begin(), CurrentMissions.end(), &mission) == CurrentMissions.end()) {
            CurrentMissions.push_back(&mission);
          }
        });
  }

  void Sort() {
    std::stable_sort(
        CurrentMissions.begin(), CurrentMissions.end(), [](const DailyMission* a, const DailyMission* b) {
          // Tuples compare from left to right. An awarded `WATCH_VIDEO` gives (2, 2, 3), a
          // complete `KILL_ZOMBIE` (3, 0, 4) and a running `HEAD_SHOOT` (3, 1, 5), which is also
          // their order in the list. Missions with equal tuples keep their relative order.
          return std::make_tuple(TypeRank(a->Type), StateRank(a->State), static_cast<int>(a->Type)) <
                 std::make_tuple(TypeRank(b->Type), StateRank(b->State), static_cast<int>(b->Type));
        });
  }

  std::vector<std::unique_ptr<DailyMission>> missions;
  std::vector<DailyMission*> CurrentMissions;
  std::vector<DailyMissionSaveData> SaveDatas;
};

Missions& State() { return RunState<Missions>(); }

}  // namespace

const std::vector<std::unique_ptr<DailyMission>>& DailyMissionSystem::Missions() { return State().missions; }

const std::vector<DailyMission*>& DailyMissionSystem::GetCurrentMissions() {
  // The caller gets a reference to the live list, so a later sort or reset changes it. Don't
  // report progress or reset while iterating over it.
  State().Sort();
  return State().CurrentMissions;
}

void DailyMissionSystem::SetDailyMission(DailyMissionType type, int value) {
  for (DailyMission* mission : State().CurrentMissions) {
    // Finished missions stop counting, so a complete or awarded one can't be completed again by
    // further reports.
    if (mission->Type != type || mission->State != DailyMission::Running) continue;
    mission->CurrentValue += value;
    // With a target of 10, a counter at 9 and a value of 1, the mission completes at 10. A larger
    // step is kept as it is: 9 plus 5 is stored as 14.
    if (mission->CurrentValue >= mission->TargetValue) {
      mission->State = DailyMission::Complete;
      // This changes states but not the order of the list, so the surrounding loop can go on.
      if (IsAllComplete()) SetAllMissionComplete();
    }
  }
  // Sorting waits until the loop has ended; moving the pointers during it could skip a mission or
  // visit one twice.
  State().Sort();
  State().Save();
}

void DailyMissionSystem::ResetDailyMission() {
  auto& state = State();
  state.CurrentMissions.clear();
  const CheckpointData* current = CheckpointDataManager::GetCurrentCheckpoint();
  // Without a current checkpoint, 0 is used, so only missions whose range includes 0 are offered.
  const int checkpoint = current ? current->ID : 0;
  for (const auto& mission : state.missions) {
    // Rows that are not offered are cleared too, so none carries an old counter or state into a
    // later day.
    mission->CurrentValue = 0;
    mission->State = DailyMission::Running;
    if (IsOffered(*mission, checkpoint)) state.CurrentMissions.push_back(mission.get());
  }
  state.Save();
}

bool DailyMissionSystem::IsAllComplete() {
  return std::all_of(
      State().CurrentMissions.begin(), State().CurrentMissions.end(), [](const DailyMission* mission) {
        // `COMPLETE_ALL` is left out because it is still running when this is asked and would
        // block itself. Awarded missions count as finished, and an empty list gives true.
        return mission->Type == DailyMissionType::COMPLETE_ALL || mission->State != DailyMission::Running;
      });
}

void DailyMissionSystem::SetAllMissionComplete() {
  // The other missions are not checked here; `SetDailyMission` asks `IsAllComplete` first. The
  // counter is raised to the target so that it agrees with the new state.
  for (DailyMission* mission : State().CurrentMissions) {
    if (mission->Type != DailyMissionType::COMPLETE_ALL) continue;
    mission->CurrentValue = mission->TargetValue;
    mission->State = DailyMission::Complete;
  }
  State().Save();
}

void DailyMissionSystem::GetAward(DailyMission* mission) {
  if (!mission) return;
  mission->State = DailyMission::Awarded;
  State().Sort();
  State().Save();
}

// Appends to `list` without clearing it, so a caller can gather several states in one list.
void DailyMissionSystem::GetSameStateMissions(std::vector<DailyMission*>& list, int state) {
  for (DailyMission* mission : State().CurrentMissions) {
    if (mission->State == state) list.push_back(mission);
  }
}

// Awarded missions don't count, so this turns false once each finished mission has been collected.
bool DailyMissionSystem::HasMissionCompleted() {
  return std::any_of(State().CurrentMissions.begin(), State().CurrentMissions.end(),
                     [](const DailyMission* mission) { return mission->State == DailyMission::Complete; });
}

DailyMission* DailyMissionSystem::GetCurrentDailyMission() { return nullptr; }

}  // namespace DataCenter
