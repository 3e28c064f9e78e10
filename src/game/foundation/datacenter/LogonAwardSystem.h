#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/Prelude.h"

namespace DataCenter {

// The award of one day of log-on.
struct LogonAward {
  static void Reflect(Schema<LogonAward>& schema);

  static constexpr int Locked = 0;
  static constexpr int Receivable = 1;
  static constexpr int Received = 2;

  // The day, from 1.
  int ID = 0;
  std::string Name;
  std::string Icon;
  int AwardItem = 0;
  int AwardCount = 0;
  int State = Locked;
  // How often it was taken in this run; a second helping is offered only the same run.
  int ReceiveTimes = 0;
};

struct LogonSaveData {
  static void Reflect(Schema<LogonSaveData>& schema);

  int ID = 0;
  int State = 0;
};

// One award per day of log-on, saved under "LogonAwardSystemSaveKey", with the days so far under
// "LogonDaysSaveKey".
class LogonAwardSystem {
 public:
  static constexpr int MaxLogonDays = 30;

  static const std::vector<std::unique_ptr<LogonAward>>& LogonAwards();
  // The days whose awards the loading page advertises.
  static const std::vector<int>& RecommendDays();

  static LogonAward* GetLogonAward(int id);
  // Today's award; none before the first day or past the table.
  static LogonAward* GetCurrentLogonAward();
  // The days so far, pulled back into 0 to 30.
  static int GetLogonDays();
  // A new day: one more day, and the next award opens.
  static void SetLogon();
  static bool CanReceive();
  static bool CanReceiveAgain();
  static void SetAwardReceived(LogonAward* data);
  // The next advertised day's award; none from day 30 on.
  static LogonAward* GetRecommendAward();
};

}  // namespace DataCenter
