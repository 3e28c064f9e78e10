/*
 * Turns game events into VantorSDK log calls. Most pass straight through, while page moves are
 * first counted in a list kept for the run and written to a save of its own after each move.
 */
#include "game/publisher/GameLogManager.h"

#include "game/publisher/VantorSDK.h"

using DataCenter::DataManager;
using DataCenter::LogData;

namespace {

constexpr std::string_view kSaveKey = "GameLogDatas";
constexpr std::string_view kFirstRunMarker = "InitGameLog";

struct GameLogs {
  void Start() {
    // The first run writes the empty list, so that later runs have a save to parse.
    if (DataManager::IsFirstRun(kFirstRunMarker)) {
      DataManager::SaveToJson(kSaveKey, logs);
    } else {
      logs = DataManager::ParseJson<LogData>(kSaveKey);
    }
  }

  std::vector<LogData> logs;
};

}  // namespace

const std::vector<LogData>& GameLogManager::logs() { return RunState<GameLogs>().logs; }

void GameLogManager::SendPageLog(std::string_view current, std::string_view next) {
  auto& logs = RunState<GameLogs>().logs;
  // Direction matters: a move from "A" to "B" counts under "A_B", the way back under "B_A".
  const std::string name = fmt::format("{}_{}", current, next);
  auto found = std::find_if(logs.begin(), logs.end(), [&](const LogData& log) { return log.Name == name; });
  // `insert` returns the new element, because growing the vector invalidates older iterators; its
  // count of 0 makes the first move go out as 1.
  if (found == logs.end()) found = logs.insert(logs.end(), LogData{name, 0});
  const int count = ++found->Count;
  DataManager::SaveToJson(kSaveKey, logs);
  VantorSDK::SendPageLog(false, current, next, std::to_string(count));
}

void GameLogManager::SendCostLog(int type, int count, int itemID, int tag) {
  VantorSDK::SendConsumeLog(true, count, type, itemID, tag);
}

void GameLogManager::StartGameLog() { VantorSDK::SendStartGameLog(); }

void GameLogManager::SendGameOverLog(bool iswin, int revive) {
  VantorSDK::SendGameOverLog(iswin, revive, 0, 0, 0, 0);
}

void GameLogManager::SendCheckpointLog(bool _success, int id) {
  VantorSDK::SendStreamEvent(_success ? "Game_Level_Success" : "Game_Level_Fail", std::to_string(id), false);
}

void GameLogManager::SendSnipeLog(int type) {
  VantorSDK::SendStreamEvent("Game_Sniper", std::to_string(type), false);
}

void GameLogManager::SendLotteryLog(int type) {
  VantorSDK::SendStreamEvent("Luck_Spin", std::to_string(type), false);
}
