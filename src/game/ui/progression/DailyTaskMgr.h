#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>

#include "engine/core/WallClock.h"
#include "game/foundation/Singleton.h"

// The day's counted tasks. Each is worth its energy once its count is reached.
enum class DailyTask {
  NORMAL_LEVEL = 0,
  ENDLESS_LEVEL = 1,
  DEFEND_LEVEL = 2,
  REWARD_LEVEL = 3,
  LOTTERY = 4,
  SHARE_GAME = 5,
  CONSUME_CASH = 6,
  CONSUME_DIA = 7,
  UPGRADE_GUN = 8,
  KILL_ZOMBIE = 9,
  HEADSHOT = 10,
  BUY_GUN = 11,
};

// The day-task record: today's count of each task, whether its reward was taken, and the five day boxes that
// the day's energy opens. It is read on first use and cleared when it belongs to another day; only
// `SaveDailyTaskRecorder` writes it.
class DailyTaskMgr : public Singleton<DailyTaskMgr> {
 public:
  static constexpr int kTasks = 12;
  static constexpr int kBoxes = 5;

  std::array<int, kTasks> DailyEnegery{10, 10, 10, 10, 10, 20, 10, 15, 15, 10, 10, 20};
  std::array<int, kTasks> DailyMaxNum{3, 3, 3, 3, 6, 1, 1000, 10, 2, 40, 10, 1};
  std::array<int, kBoxes> DailyBoxNeedEnegery{20, 40, 60, 80, 100};
  Engine::LocalTime recorderDate;
  std::array<int, kBoxes> boxIsGot{};
  std::map<std::string, int> dailyTaskTimes;
  std::map<std::string, int> dailyTaskIsGot;
  bool isLoad = false;
  // The day-task button's red dot.
  std::function<void(bool)> RefreshDayMissionBtn;

  void LoadDailyTaskRecorder();
  void ClearDailyTaskRecorder(const Engine::LocalTime& date);
  void SaveDailyTaskRecorder();
  int GetDailyTaskNum(DailyTask task);
  void AddDailyTaskNum(DailyTask task, int num, bool _save);
  bool GetDilyTaskGot(DailyTask task);
  void SetDailyTaskGot(DailyTask task);
  int GetDailyEnegeryNum();
  bool GetBoxIsReady(int index);
  bool GetDailyBoxGot(int index);
  void SetDailyBoxGot(int index);
  bool GetHasReadyBox();
};

// The red dot of the day-task button: shown while a day box waits to be taken.
class DayMissionPointLogic : public Component {
 public:
  static void Reflect(Schema<DayMissionPointLogic>& schema);

  Ref<Object> redPoint;

  void RefreshRedPoint(bool show);

 private:
  void OnCreate() override;
  void OnDestroy() override;
};
