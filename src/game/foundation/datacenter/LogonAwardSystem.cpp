/*
 * Keeps a count of log-on days and a row of awards that move from Locked through Receivable to
 * Received. SetLogon raises the count and opens one award, SetAwardReceived closes it, and both
 * save the states and the day count together. The award lookups use the day count as an award ID,
 * so the table's IDs have to follow the days.
 */
#include "game/foundation/datacenter/LogonAwardSystem.h"

#include <algorithm>

#include "game/foundation/datacenter/DataManager.h"
#include "game/foundation/datacenter/Rows.h"

namespace DataCenter {

void LogonAward::Reflect(Schema<LogonAward>& schema) {
  schema.Field("ID", &LogonAward::ID)
      .Field("Name", &LogonAward::Name)
      .Field("Icon", &LogonAward::Icon)
      .Field("AwardItem", &LogonAward::AwardItem)
      .Field("AwardCount", &LogonAward::AwardCount)
      .Field("State", &LogonAward::State)
      .Field("ReceiveTimes", &LogonAward::ReceiveTimes);
}

void LogonSaveData::Reflect(Schema<LogonSaveData>& schema) {
  schema.Field("ID", &LogonSaveData::ID).Field("State", &LogonSaveData::State);
}

namespace {

constexpr std::string_view kSaveKey = "LogonAwardSystemSaveKey";
constexpr std::string_view kDaysKey = "LogonDaysSaveKey";
constexpr std::string_view kMarker = "InitLogonAwardSystem";

struct Logon {
  void Start() {
    // Must stay ascending, since GetRecommendAward takes the first entry greater than the day
    // count.
    RecommendDays = {2, 3, 10, 20, 30};
    awards = DataManager::ParseXmlData<LogonAward>("LogonAward", "LogonAwards", "LogonAward");
    Rows::OpenProgress(*this, kMarker);
  }

  // A new game's values, before they are first stored.
  void NewGame() {
    for (const auto& award : awards) award->State = LogonAward::Locked;
    LogonDays = 0;
  }

  void Save() {
    // Rebuilt from the rows each time; without the clear, every save would append a second set of
    // records.
    saveDatas.clear();
    for (const auto& award : awards) saveDatas.push_back({.ID = award->ID, .State = award->State});
    DataManager::SaveToJson(kSaveKey, saveDatas);
    Prefs::SetInt(kDaysKey, LogonDays);
  }

  void Read() {
    // The states and the day count sit under separate keys, so Save and Read have to handle both.
    LogonDays = Prefs::GetInt(kDaysKey, 0);
    saveDatas = DataManager::ParseJson<LogonSaveData>(kSaveKey);
    for (const auto& award : awards) {
      const auto saved = std::find_if(saveDatas.begin(), saveDatas.end(),
                                      [&](const LogonSaveData& record) { return record.ID == award->ID; });
      // An award with no record keeps the state it already has, so rows added to the table later
      // still load. A stored state of 7 is read as Received.
      if (saved != saveDatas.end())
        award->State = Rows::Clamp(saved->State, LogonAward::Locked, LogonAward::Received);
    }
  }

  std::vector<std::unique_ptr<LogonAward>> awards;
  std::vector<LogonSaveData> saveDatas;
  int LogonDays = 0;
  std::vector<int> RecommendDays;
};

Logon& State() { return RunState<Logon>(); }

}  // namespace

const std::vector<std::unique_ptr<LogonAward>>& LogonAwardSystem::LogonAwards() { return State().awards; }

const std::vector<int>& LogonAwardSystem::RecommendDays() { return State().RecommendDays; }

LogonAward* LogonAwardSystem::GetLogonAward(int id) { return Rows::Find(State().awards, id); }

LogonAward* LogonAwardSystem::GetCurrentLogonAward() {
  return State().LogonDays == 0 ? nullptr : GetLogonAward(State().LogonDays);
}

int LogonAwardSystem::GetLogonDays() {
  // The clamped value is written back to the run state, so a count of 31 becomes 30 here, but it
  // reaches storage only with the next Save.
  State().LogonDays = Rows::Clamp(State().LogonDays, 0, MaxLogonDays);
  return State().LogonDays;
}

void LogonAwardSystem::SetLogon() {
  auto& state = State();
  state.LogonDays += 1;
  // The award opened is the first Locked one in table order, whatever the new day count is. Awards
  // that are still Receivable stay so, and once none is Locked only the count grows.
  const auto next = std::find_if(state.awards.begin(), state.awards.end(),
                                 [](const auto& award) { return award->State == LogonAward::Locked; });
  if (next != state.awards.end()) (*next)->State = LogonAward::Receivable;
  state.Save();
}

bool LogonAwardSystem::CanReceive() {
  return std::any_of(State().awards.begin(), State().awards.end(),
                     [](const auto& award) { return award->State == LogonAward::Receivable; });
}

bool LogonAwardSystem::CanReceiveAgain() {
  const LogonAward* today = GetCurrentLogonAward();
  // ReceiveTimes is not part of the save record, so the count does not carry over to another run.
  // Taking the award a second time makes it 2 and ends the offer.
  return today && today->State == LogonAward::Received && today->ReceiveTimes == 1;
}

void LogonAwardSystem::SetAwardReceived(LogonAward* data) {
  if (!data) return;
  data->State = LogonAward::Received;
  data->ReceiveTimes += 1;
  State().Save();
}

LogonAward* LogonAwardSystem::GetRecommendAward() {
  const int days = State().LogonDays;
  if (days >= MaxLogonDays) return nullptr;
  for (int day : State().RecommendDays) {
    // On day 3 the entry 3 is not greater, so the award of day 10 is returned; on day 29 it is
    // that of day 30.
    if (day > days) return GetLogonAward(day);
  }
  return nullptr;
}

}  // namespace DataCenter
