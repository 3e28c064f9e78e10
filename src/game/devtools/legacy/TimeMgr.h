#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/Prelude.h"
#include "game/foundation/Singleton.h"

// The older game's reward-mode cool-down and its three-slot lottery, refilled one draw every two minutes.
// Stamps are wall-clock seconds kept in the preference store, so the clock runs on while the game is shut.
class TimeMgr : public Singleton<TimeMgr> {
 public:
  static void Reflect(Schema<TimeMgr>& schema);

  static constexpr float RewardModeInterval = 180;
  static constexpr float LotteryInterval = 120;
  static constexpr int maxLotteryTimes = 3;
  // Stamps count from 2017-12-01 00:00:00 UTC.
  static constexpr int64_t kEpochSeconds = 1512086400;

  float RewardModeColdDown = 0;
  float LotteryColdDown = 0;
  Event<> OnRefreshLotteryTimes;
  float createTime = 0;
  float timePassed = 0;
  float preFrameRealtime = 0;
  std::array<int, 3> lotteryState{};

  int LotteryTimes() const { return lotteryTimes; }

  // Run by hand: making the instance does not start the clock. The argument only keeps it apart from the
  // singleton's own set-up call.
  void Init(int byHand = 0);
  void InitColdDownData();
  void LoadLotteryState();
  void SaveLotteryState();
  // Seconds since the stamp under `key`; since the epoch when there is none.
  double GetTotalSecondsUtcNow(std::string_view key) const;
  void SaveTimeRecorder(std::string_view key);
  void AddLotteryTime(int times);
  int GetLotteryState(int index) const { return lotteryState.at(static_cast<size_t>(index)); }
  int GetMaxLotteryIndex() const;
  void DoLottery(int index);
  // Also calls `callback` once at once.
  void RegisterTimeTick(const Referable& owner, const Action& callback);
  void RemoveTimeTick(const Referable& owner) { OnTimeTick.Unsubscribe(owner); }

 private:
  void OnFrame() override;

  int lotteryTimes = 0;
  Event<> OnTimeTick;
};
