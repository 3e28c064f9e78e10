/*
 * Keeps the achievement rows with the player's progress in them and moves each one through its
 * levels. Start parses the table and then opens the saved progress. After that, reports arrive
 * through SetAchievementValue, which marks a goal as reached, and EarnAward steps to the next
 * level once the award has been handed out. Both finish by saving and sorting, so the shared list
 * is stored and back in page order before either returns. Rows are held by unique_ptr, so sorting
 * moves the owners and a row pointer held by a caller stays valid.
 */
#include "game/foundation/datacenter/AchievementDataManager.h"

#include <algorithm>

#include "game/foundation/GlobalData.h"
#include "game/foundation/datacenter/DataManager.h"
#include "game/foundation/datacenter/Rows.h"

namespace DataCenter {

void AchievementData::Reflect(Schema<AchievementData>& schema) {
  schema.Field("ID", &AchievementData::ID)
      .Field("Name", &AchievementData::Name)
      .Field("Icon", &AchievementData::Icon)
      .Field("Describe", &AchievementData::Describe)
      .Field("Type", &AchievementData::Type)
      .Field("Tag", &AchievementData::Tag)
      .Field("TargetValue", &AchievementData::TargetValue)
      .Field("AwardItem", &AchievementData::AwardItem)
      .Field("AwardCount", &AchievementData::AwardCount)
      .Field("CurrentValue", &AchievementData::CurrentValue)
      .Field("Level", &AchievementData::Level)
      .Field("Reached", &AchievementData::Reached)
      .Field("Completed", &AchievementData::Completed);
}

// Only the progress is recorded, with the ID to match it to a row. Goals, awards and text keys
// stay in the table.
void AchievementSaveData::Reflect(Schema<AchievementSaveData>& schema) {
  schema.Field("ID", &AchievementSaveData::ID)
      .Field("CurrentValue", &AchievementSaveData::CurrentValue)
      .Field("Level", &AchievementSaveData::Level)
      .Field("Reached", &AchievementSaveData::Reached)
      .Field("Completed", &AchievementSaveData::Completed);
}

namespace {

constexpr std::string_view kSaveKey = "AchievementDatas";
constexpr std::string_view kMarker = "InitAchievementData";
constexpr std::string_view kValueMark = "#value#";

int LevelCount(const AchievementData& achievement) {
  return static_cast<int>(achievement.TargetValue.size());
}

struct Achievements {
  // The table has to be parsed before OpenProgress, because Save and Read both work on the rows in
  // `achievements`.
  void Start() {
    achievements =
        DataManager::ParseXmlData<AchievementData>("AchievementData", "AchievementDatas", "AchievementData");
    Rows::OpenProgress(*this, kMarker);
  }

  void Save() {
    AchievementSaveDatas = Rows::SaveRows<AchievementSaveData>(
        kSaveKey, achievements, [](const AchievementData& row) -> AchievementSaveData {
          return {.ID = row.ID,
                  .CurrentValue = row.CurrentValue,
                  .Level = row.Level,
                  .Reached = row.Reached,
                  .Completed = row.Completed};
        });
  }

  void Read() {
    AchievementSaveDatas = Rows::ReadRows<AchievementSaveData>(
        kSaveKey, achievements, [](AchievementData& row, const AchievementSaveData& record) {
          row.CurrentValue = record.CurrentValue;
          // The level indexes the goals and awards: past the last one the achievement is
          // complete.
          row.Level = Rows::Clamp(record.Level, 0, LevelCount(row));
          row.Reached = record.Reached;
          // With three goals, a record at level 4 is clamped to 3 and therefore counts as
          // completed even if its stored flag is false.
          row.Completed = record.Completed || row.Level >= LevelCount(row);
        });
    Sort();
  }

  void Sort() {
    std::sort(achievements.begin(), achievements.end(), [](const auto& a, const auto& b) {
      // False sorts before true, hence the negated Reached. If 1 is completed, 2 is open and 3 has
      // an award waiting, the order becomes 3, 2, 1.
      return std::make_tuple(a->Completed, !a->Reached, a->ID) <
             std::make_tuple(b->Completed, !b->Reached, b->ID);
    });
  }

  std::vector<std::unique_ptr<AchievementData>> achievements;
  std::vector<AchievementSaveData> AchievementSaveDatas;
};

Achievements& State() { return RunState<Achievements>(); }

}  // namespace

const std::vector<std::unique_ptr<AchievementData>>& AchievementDataManager::Achievements() {
  return State().achievements;
}

// When several rows share a type, the first in page order is returned, so an open one is preferred
// to a completed one.
AchievementData* AchievementDataManager::GetAchievementData(AchievementType type) {
  for (const auto& row : State().achievements) {
    if (row->Type == type) return row.get();
  }
  return nullptr;
}

AchievementData* AchievementDataManager::GetAchievementData(int id) {
  return Rows::Find(State().achievements, id);
}

void AchievementDataManager::SetAchievementValue(AchievementType type, int value) {
  AchievementData* row = GetAchievementData(type);
  if (!row) return;
  if (row->Tag == AchievementData::Replaces) {
    row->CurrentValue = value;
  } else if (row->Tag == AchievementData::AddsUp) {
    row->CurrentValue += value;
  }
  // The level is tested before it indexes TargetValue. Reached is only ever set here, not cleared,
  // so a lower value reported later does not take away an award already waiting.
  if (!row->Completed && row->Level < LevelCount(*row) && row->CurrentValue >= row->TargetValue[row->Level]) {
    row->Reached = true;
  }
  // Saving before sorting is harmless to the order, since Read sorts again after loading.
  State().Save();
  State().Sort();
}

bool AchievementDataManager::CheckAchievement() {
  // Reached stays true after the last award is taken, so Completed must be tested as well.
  return std::any_of(State().achievements.begin(), State().achievements.end(),
                     [](const auto& row) { return row->Reached && !row->Completed; });
}

void AchievementDataManager::EarnAward(AchievementData* data) {
  if (!data) return;
  // The caller has to read AwardItem and AwardCount for the current level before this call,
  // because Level moves on here.
  data->Level += 1;
  if (data->Level < LevelCount(*data)) {
    // Progress carries over between levels. With goals 10 and 50, a value of 60 leaves the second
    // award waiting at once, while a value of 12 clears Reached until 50 is met.
    data->Reached = data->CurrentValue >= data->TargetValue[data->Level];
  } else {
    data->Completed = true;
  }
  State().Save();
  State().Sort();
}

std::string AchievementDataManager::GetDescribe(const AchievementData* data) {
  if (!data) return {};
  std::string text = GlobalData::GetText(data->Describe);
  // A completed achievement has a Level equal to the number of goals, so this test keeps the index
  // inside TargetValue.
  if (text.find(kValueMark) != std::string::npos && data->Level < LevelCount(*data)) {
    text = ReplaceAll(text, kValueMark, std::to_string(data->TargetValue[data->Level]));
  }
  return text;
}

}  // namespace DataCenter
