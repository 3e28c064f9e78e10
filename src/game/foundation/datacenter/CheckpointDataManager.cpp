/*
 * Holds the level table with its unlock and win flags, and answers which level comes next, which
 * may be drawn at random and which was chosen for battle. The lookups filter the shared table into
 * lists of plain pointers, through RowsWhere or the helpers built on it, and pick from those. The
 * main line is not stored: it is filtered and sorted again on each request, so it follows the
 * current flags and table. SetCheckpointPassed changes the flags, opens the following main-line
 * level, reports to the achievements and then saves. The chosen level and the success count are
 * kept in memory only.
 */
#include "game/foundation/datacenter/CheckpointDataManager.h"

#include <algorithm>

#include "game/foundation/datacenter/AchievementDataManager.h"
#include "game/foundation/datacenter/DailyMissionSystem.h"
#include "game/foundation/datacenter/DataManager.h"
#include "game/foundation/datacenter/Rows.h"
#include "game/publisher/GameLogManager.h"

namespace DataCenter {

void CheckpointData::Reflect(Schema<CheckpointData>& schema) {
  schema.Field("ID", &CheckpointData::ID)
      .Field("Name", &CheckpointData::Name)
      .Field("Mission", &CheckpointData::Mission)
      .Field("Describe", &CheckpointData::Describe)
      .Field("Type", &CheckpointData::Type)
      .Field("Chapters", &CheckpointData::Chapters)
      .Field("Index", &CheckpointData::Index)
      .Field("SceneID", &CheckpointData::SceneID)
      .Field("DataID", &CheckpointData::DataID)
      .Field("RequireFighting", &CheckpointData::RequireFighting)
      .Field("TimeLimit", &CheckpointData::TimeLimit)
      .Field("AwardItem", &CheckpointData::AwardItem)
      .Field("AwardCount", &CheckpointData::AwardCount)
      .Field("Unlock", &CheckpointData::Unlock)
      .Field("Passed", &CheckpointData::Passed)
      .Field("Stars", &CheckpointData::Stars);
}

void CheckpointScene::Reflect(Schema<CheckpointScene>& schema) {
  schema.Field("ID", &CheckpointScene::ID)
      .Field("Scene", &CheckpointScene::Scene)
      .Field("interval", &CheckpointScene::interval);
}

// Only the two flags are stored for a level; everything else about it comes from the table on each
// start.
void CheckpointSaveData::Reflect(Schema<CheckpointSaveData>& schema) {
  schema.Field("ID", &CheckpointSaveData::ID)
      .Field("Unlock", &CheckpointSaveData::Unlock)
      .Field("Passed", &CheckpointSaveData::Passed);
}

namespace {

constexpr std::string_view kSaveKey = "CheckpointDatas";
constexpr std::string_view kMarker = "InitCheckponitData";

bool IsMainLine(const CheckpointData& row) {
  return row.Type == CheckpointType::MAINLINE || row.Type == CheckpointType::RACING ||
         row.Type == CheckpointType::MAINLINE_SNIPE;
}

// Relies on the enum's numbering: a new kind with a value above 10 joins the random missions
// without further changes.
bool IsRandomMission(const CheckpointData& row) { return static_cast<int>(row.Type) > 10; }

struct Checkpoints {
  void Start() {
    // The placeholder carries -1 in both fields, so it can be told from a real level.
    noneSelected.ID = -1;
    noneSelected.SceneID = -1;
    // Points at a member of this same object, so the object must stay where it is in memory once
    // started.
    select_checkpoint = &noneSelected;
    checkpoints =
        DataManager::ParseXmlData<CheckpointData>("CheckpointData", "CheckpointDatas", "CheckpointData");
    scenes =
        DataManager::ParseXmlData<CheckpointScene>("CheckpointScene", "CheckpointScenes", "CheckpointScene");
    // Comes after both tables are loaded, because NewGame, Save and Read walk `checkpoints` and
    // would do nothing on an empty list.
    Rows::OpenProgress(*this, kMarker);
  }

  // A new game's values, before they are first stored.
  void NewGame() {
    for (const auto& row : checkpoints) {
      // Only the first level of the first chapter starts open; the others are opened by wins.
      row->Unlock = row->Chapters == ChapterEnum::CHAPTERNAME_01 && row->Index == 1;
      row->Passed = false;
    }
  }

  void Save() {
    // The records are rebuilt from the rows each time, so a stored record whose level is no longer
    // in the table disappears at the next save.
    SaveDatas.clear();
    for (const auto& row : checkpoints)
      SaveDatas.push_back({.ID = row->ID, .Unlock = row->Unlock, .Passed = row->Passed});
    DataManager::SaveToJson(kSaveKey, SaveDatas);
  }

  // A level saved twice takes its last record.
  void Read() {
    SaveDatas = DataManager::ParseJson<CheckpointSaveData>(kSaveKey);
    for (const auto& row : checkpoints) {
      for (const CheckpointSaveData& saved : SaveDatas) {
        // There is no break after a match, which is what lets a later record overwrite an earlier
        // one. A level without a record keeps the flags it already had.
        if (saved.ID != row->ID) continue;
        row->Unlock = saved.Unlock;
        row->Passed = saved.Passed;
      }
    }
  }

  std::vector<std::unique_ptr<CheckpointData>> checkpoints;
  std::vector<std::unique_ptr<CheckpointScene>> scenes;
  std::vector<CheckpointSaveData> SaveDatas;
  int SuccessTimes = 0;
  CheckpointData noneSelected;
  CheckpointData* select_checkpoint = nullptr;
};

Checkpoints& State() { return RunState<Checkpoints>(); }

// Keeps table order. The pointers refer to rows owned by the shared state, so callers may change a
// row through them but must not delete it.
template <class Test>
std::vector<CheckpointData*> RowsWhere(Test test) {
  std::vector<CheckpointData*> rows;
  for (const auto& row : State().checkpoints) {
    if (test(*row)) rows.push_back(row.get());
  }
  return rows;
}

// Collects all the matches and returns the first in table order, or null when there are none.
template <class Test>
CheckpointData* FirstWhere(Test test) {
  const auto rows = RowsWhere(test);
  return rows.empty() ? nullptr : rows.front();
}

CheckpointData* DrawOne(const std::vector<CheckpointData*>& rows) {
  // Without this test an empty list would be indexed. The upper bound of the draw is exclusive, so
  // the list's size can be passed as it is.
  if (rows.empty()) return nullptr;
  return rows[Random().Range(0, static_cast<int>(rows.size()))];
}

std::vector<CheckpointData*> OfTypeById(CheckpointType type) {
  auto rows = RowsWhere([&](const CheckpointData& row) { return row.Type == type; });
  // The sort makes the result independent of table order, and being stable it leaves rows with
  // equal IDs in the order they had.
  std::ranges::stable_sort(rows, {}, &CheckpointData::ID);
  return rows;
}

}  // namespace

const std::vector<std::unique_ptr<CheckpointData>>& CheckpointDataManager::GetCheckpoints() {
  return State().checkpoints;
}

const std::vector<std::unique_ptr<CheckpointScene>>& CheckpointDataManager::GetCheckpointScene() {
  return State().scenes;
}

CheckpointScene* CheckpointDataManager::GetCheckpointScene(int id) {
  for (const auto& scene : State().scenes) {
    if (scene->ID == id) return scene.get();
  }
  return nullptr;
}

CheckpointData* CheckpointDataManager::GetCheckpointData(int id) {
  return FirstWhere([&](const CheckpointData& row) { return row.ID == id; });
}

CheckpointData* CheckpointDataManager::GetCheckpointData(ChapterEnum chapter, int index) {
  return FirstWhere([&](const CheckpointData& row) { return row.Chapters == chapter && row.Index == index; });
}

CheckpointData* CheckpointDataManager::GetCheckPointDataBySceneID(int sceneID) {
  return FirstWhere([&](const CheckpointData& row) { return row.SceneID == sceneID; });
}

std::vector<CheckpointData*> CheckpointDataManager::GetChaptersLine(ChapterEnum chapter) {
  return RowsWhere([&](const CheckpointData& row) { return row.Chapters == chapter; });
}

std::vector<CheckpointData*> CheckpointDataManager::GetMainLineList() {
  auto rows = RowsWhere(IsMainLine);
  std::ranges::stable_sort(rows, [](const CheckpointData* a, const CheckpointData* b) {
    // The pair compares chapters first and the index only within a chapter, so level 12 of chapter
    // 1 comes before level 1 of chapter 2.
    return std::pair(a->Chapters, a->Index) < std::pair(b->Chapters, b->Index);
  });
  return rows;
}

CheckpointData* CheckpointDataManager::GetMaxPassedCheckpoint() {
  const auto line = GetMainLineList();
  if (line.empty()) return nullptr;
  // Searches from the end, so a gap in the wins doesn't matter. With levels 1, 2 and 4 won out of
  // five, this gives level 4, while GetCurrentCheckpoint gives level 3.
  const auto passed = std::ranges::find_if(line.rbegin(), line.rend(), &CheckpointData::Passed);
  // Falls back to the first level when nothing is won, so null means only that the table has no
  // main line.
  return passed == line.rend() ? line.front() : *passed;
}

CheckpointData* CheckpointDataManager::GetCurrentCheckpoint() {
  const auto line = GetMainLineList();
  if (line.empty()) return nullptr;
  const auto open = std::ranges::find_if_not(line, &CheckpointData::Passed);
  return open == line.end() ? line.back() : *open;
}

int CheckpointDataManager::GetCurrentCheckpointIndex() {
  const auto line = GetMainLineList();
  const auto open = std::ranges::find_if_not(line, &CheckpointData::Passed);
  // The offset counts from 0, so 1 is added: with the first two levels won, the offset 2 gives 3.
  // When all are won the size is already the last level's place, and an empty main line gives 0.
  return static_cast<int>(open == line.end() ? line.size() : open - line.begin() + 1);
}

CheckpointData* CheckpointDataManager::GetRandomCheckpoint() {
  const CheckpointData* reached = GetMaxPassedCheckpoint();
  if (!reached) return nullptr;
  // Before the first win, GetMaxPassedCheckpoint returns the first level, so missions of its
  // chapter can already be drawn.
  return DrawOne(RowsWhere(
      [&](const CheckpointData& row) { return IsRandomMission(row) && row.Chapters <= reached->Chapters; }));
}

int CheckpointDataManager::GetBossCheckpointCount() {
  return static_cast<int>(
      RowsWhere([](const CheckpointData& row) { return row.Type == CheckpointType::BOSS; }).size());
}

CheckpointData* CheckpointDataManager::GetBossCheckpoint(int index) {
  const auto bosses = OfTypeById(CheckpointType::BOSS);
  // Callers can step the index upward until null comes back, or ask GetBossCheckpointCount for the
  // limit.
  if (index < 0 || index >= static_cast<int>(bosses.size())) return nullptr;
  return bosses[index];
}

CheckpointData* CheckpointDataManager::GetGoldCheckpoint() {
  return DrawOne(RowsWhere([](const CheckpointData& row) { return row.Type == CheckpointType::GOLD; }));
}

CheckpointData* CheckpointDataManager::GetWeaponCheckpoint() {
  return DrawOne(RowsWhere([](const CheckpointData& row) { return row.Type == CheckpointType::WEAPON; }));
}

CheckpointData* CheckpointDataManager::GetSnipeCheckpoint() {
  const auto snipes = OfTypeById(CheckpointType::SNIPE);
  // Must come before the search, since `snipes.back()` is not valid on an empty list.
  if (snipes.empty()) return nullptr;
  const auto open = std::ranges::find_if_not(snipes, &CheckpointData::Passed);
  return open == snipes.end() ? snipes.back() : *open;
}

std::string CheckpointDataManager::GetScene(int id) {
  const CheckpointScene* scene = GetCheckpointScene(id);
  return scene ? scene->Scene : std::string();
}

void CheckpointDataManager::SetCheckpointPassed(CheckpointData* data) {
  // A repeated win stops here, so it neither adds to the achievement nor triggers the steps below
  // a second time.
  if (!data || data->Passed) return;
  data->Passed = true;
  // Side levels such as boss, gold or random missions skip this block: their win is only marked
  // and saved.
  if (IsMainLine(*data)) {
    const auto line = GetMainLineList();
    const auto at = std::ranges::find(line, data);
    // `at + 1` is formed only after `at` is known to be inside the list. The last main-line level
    // has no successor, so nothing is opened after it.
    if (at != line.end() && at + 1 != line.end()) (*(at + 1))->Unlock = true;
    // The win of level 5 in chapter 1 also resets the daily missions and sends a lottery log
    // entry.
    if (data->Chapters == ChapterEnum::CHAPTERNAME_01 && data->Index == 5) {
      DailyMissionSystem::ResetDailyMission();
      GameLogManager::SendLotteryLog(1);
    }
    // Reports one win, not a total. SetAchievementValue adds it to the counter or stores it as the
    // new value, depending on the row's Tag.
    AchievementDataManager::SetAchievementValue(AchievementType::PASS_CHECKPOINT, 1);
  }
  // Saving comes last so that one write holds both this level's win and the next level's unlock.
  State().Save();
}

// Kept for older callers: marks the row passed whatever its kind, and opens the next main-line level.
void CheckpointDataManager::SetCheckpointPassed(ChapterEnum chapter, int index) {
  CheckpointData* data = GetCheckpointData(chapter, index);
  if (!data) return;
  data->Passed = true;
  AchievementDataManager::SetAchievementValue(AchievementType::PASS_CHECKPOINT, 1);
  const auto line = GetMainLineList();
  const auto at = std::ranges::find(line, data);
  // A level outside the main line isn't found in the list, so no other level is opened for it.
  if (at != line.end() && at + 1 != line.end()) (*(at + 1))->Unlock = true;
  State().Save();
}

CheckpointData* CheckpointDataManager::SelectCheckpoint() { return State().select_checkpoint; }

void CheckpointDataManager::SelectCheckpoint(CheckpointData* checkpoint) {
  // Passing null clears the choice by returning to the placeholder, so the getter gives a row to
  // read instead of null.
  State().select_checkpoint = checkpoint ? checkpoint : &State().noneSelected;
}

// Returns a reference so that callers can change the count in place; neither Save nor Read touches
// it.
int& CheckpointDataManager::SuccessTimes() { return State().SuccessTimes; }

}  // namespace DataCenter
