/*
 * Keeps the day's task counts, taken rewards and opened boxes in memory, and derives from the
 * counts the energy that makes a box ready. The accessors load the record from Prefs on first use,
 * and a record of another date is cleared at that moment. Changes stay in memory until
 * SaveDailyTaskRecorder runs, which AddDailyTaskNum does on request. Taking a box reports through
 * a callback, by which the red dot component redraws itself.
 */
#include "game/ui/progression/DailyTaskMgr.h"

#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "engine/storage/Prefs.h"

REGISTER_COMPONENT(DailyTaskMgr);
REGISTER_COMPONENT(DayMissionPointLogic);

namespace {

constexpr std::string_view kDateKey = "dailyDateRecorderKey";
constexpr std::string_view kBoxKey = "dailyBoxRecorderKey";

// The enum's name is part of the saved keys, as in LOTTERYTimes and LOTTERYIsGot, so renaming a
// task cuts it off from its stored values.
std::string TaskName(DailyTask task) { return std::string(EnumName(task)); }

std::string BoxKey(int index) { return fmt::format("{}{}", kBoxKey, index); }

bool SameDay(const LocalTime& a, const LocalTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

// "year-month-day" with no leading zeros; none when the text is no such date.
std::optional<LocalTime> ReadDate(std::string_view text) {
  const std::vector<std::string_view> parts = Split(text, '-');
  if (parts.size() != 3) return std::nullopt;
  LocalTime date;
  const auto year = ParseInt(parts[0]), month = ParseInt(parts[1]), day = ParseInt(parts[2]);
  if (!year || !month || !day) return std::nullopt;
  date.year = *year;
  date.month = *month;
  date.day = *day;
  return date;
}

}  // namespace

void DailyTaskMgr::LoadDailyTaskRecorder() {
  if (isLoad) return;
  isLoad = true;
  // With nothing stored the date reads as 1970-1-1, which is not today, so a first run starts from
  // a cleared day.
  recorderDate = ReadDate(Prefs::GetString(kDateKey, "1970-1-1")).value_or(LocalTime{});
  for (int i = 0; i < kBoxes; ++i) boxIsGot[i] = Prefs::GetInt(BoxKey(i), 0);
  for (int i = 0; i < kTasks; ++i) {
    const std::string name = TaskName(static_cast<DailyTask>(i));
    dailyTaskTimes[name] = Prefs::GetInt(name + "Times", 0);
    dailyTaskIsGot[name] = Prefs::GetInt(name + "IsGot", 0);
  }
  const LocalTime today = WallClock::Now();
  if (!SameDay(recorderDate, today)) ClearDailyTaskRecorder(today);
}

// Resets memory only; the stored values stay until the next save.
void DailyTaskMgr::ClearDailyTaskRecorder(const LocalTime& date) {
  recorderDate = date;
  boxIsGot.fill(0);
  for (int i = 0; i < kTasks; ++i) {
    const std::string name = TaskName(static_cast<DailyTask>(i));
    dailyTaskTimes[name] = 0;
    dailyTaskIsGot[name] = 0;
  }
}

void DailyTaskMgr::SaveDailyTaskRecorder() {
  // Loads first, so that saving before any read does not overwrite the stored day with empty
  // fields.
  LoadDailyTaskRecorder();
  Prefs::SetString(kDateKey,
                   fmt::format("{}-{}-{}", recorderDate.year, recorderDate.month, recorderDate.day));
  for (int i = 0; i < kBoxes; ++i) Prefs::SetInt(BoxKey(i), boxIsGot[i]);
  for (int i = 0; i < kTasks; ++i) {
    const std::string name = TaskName(static_cast<DailyTask>(i));
    Prefs::SetInt(name + "Times", dailyTaskTimes[name]);
    Prefs::SetInt(name + "IsGot", dailyTaskIsGot[name]);
  }
  Prefs::Commit();
}

int DailyTaskMgr::GetDailyTaskNum(DailyTask task) {
  LoadDailyTaskRecorder();
  return dailyTaskTimes[TaskName(task)];
}

void DailyTaskMgr::AddDailyTaskNum(DailyTask task, int num, bool _save) {
  LoadDailyTaskRecorder();
  dailyTaskTimes[TaskName(task)] += num;
  if (_save) SaveDailyTaskRecorder();
}

bool DailyTaskMgr::GetDilyTaskGot(DailyTask task) {
  LoadDailyTaskRecorder();
  return dailyTaskIsGot[TaskName(task)] == 1;
}

void DailyTaskMgr::SetDailyTaskGot(DailyTask task) {
  LoadDailyTaskRecorder();
  dailyTaskIsGot[TaskName(task)] = 1;
}

// A task gives its energy whole or not at all: 5 of the 6 lotteries give 0, the sixth gives 10.
// All twelve tasks add up to 150, so the last box, at 100, does not need every task.
int DailyTaskMgr::GetDailyEnegeryNum() {
  LoadDailyTaskRecorder();
  int energy = 0;
  for (int i = 0; i < kTasks; ++i) {
    if (dailyTaskTimes[TaskName(static_cast<DailyTask>(i))] >= DailyMaxNum[i]) energy += DailyEnegery[i];
  }
  return energy;
}

// Looks at energy alone. A box already taken still counts as ready, so GetHasReadyBox also asks
// GetDailyBoxGot.
bool DailyTaskMgr::GetBoxIsReady(int index) {
  return index >= 0 && index < kBoxes && GetDailyEnegeryNum() >= DailyBoxNeedEnegery[index];
}

bool DailyTaskMgr::GetDailyBoxGot(int index) {
  LoadDailyTaskRecorder();
  return index >= 0 && index < kBoxes && boxIsGot[index] == 1;
}

void DailyTaskMgr::SetDailyBoxGot(int index) {
  LoadDailyTaskRecorder();
  if (index < 0 || index >= kBoxes) return;
  // Set before the callback asks for ready boxes, so the box just taken no longer keeps the dot
  // lit.
  boxIsGot[index] = 1;
  if (RefreshDayMissionBtn) RefreshDayMissionBtn(GetHasReadyBox());
}

bool DailyTaskMgr::GetHasReadyBox() {
  for (int i = 0; i < kBoxes; ++i) {
    if (!GetDailyBoxGot(i) && GetBoxIsReady(i)) return true;
  }
  return false;
}

void DayMissionPointLogic::Reflect(Schema<DayMissionPointLogic>& schema) {
  schema.Field("redPoint", &DayMissionPointLogic::redPoint);
}

void DayMissionPointLogic::OnCreate() {
  DailyTaskMgr* record = DailyTaskMgr::Instance();
  if (!record) return;
  // The callback is stored in the singleton and may outlive this component, so it holds a Ref and
  // tests it.
  Ref<DayMissionPointLogic> self = this;
  record->RefreshDayMissionBtn = [self](bool show) {
    if (self) self->RefreshRedPoint(show);
  };
  // The first state is drawn here, because the callback runs only when a box is taken.
  RefreshRedPoint(record->GetHasReadyBox());
}

void DayMissionPointLogic::OnDestroy() {
  if (DailyTaskMgr* record = DailyTaskMgr::FindInstance()) record->RefreshDayMissionBtn = nullptr;
}

void DayMissionPointLogic::RefreshRedPoint(bool show) { SetActive(redPoint.Get(), show); }
