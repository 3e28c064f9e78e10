/*
 * Runs a reward-mode timer and a lottery whose draws refill with time, keeping both across
 * sessions through the preference store. Init works out the live values from stored state and the
 * time since each stamp, and OnFrame then lowers the cool-downs by unscaled frame time. DoLottery
 * spends a draw, stores the result and stamps it through SaveTimeRecorder, which loads everything
 * from the store again. State to be kept must therefore be written before the stamp is saved.
 */
#include "game/devtools/legacy/TimeMgr.h"

#include "engine/core/WallClock.h"
#include "engine/storage/Prefs.h"

REGISTER_COMPONENT(TimeMgr);

namespace {

constexpr std::string_view kLotteryState = "lotterystate";
constexpr std::string_view kLotteryTimes = "lotterytimes";
constexpr std::string_view kLotteryColdDown = "lotteryColdDown";
constexpr std::string_view kLotteryStamp = "lotterytimespan";
constexpr std::string_view kRewardStamp = "rewardtimespan";
constexpr std::string_view kNoDraws = "0_0_0";

double SecondsSinceEpoch() {
  return static_cast<double>(WallClock::NowMilliseconds()) / 1000.0 -
         static_cast<double>(TimeMgr::kEpochSeconds);
}

}  // namespace

void TimeMgr::Reflect(Schema<TimeMgr>& schema) {
  schema.Field("RewardModeColdDown", &TimeMgr::RewardModeColdDown)
      .Field("LotteryColdDown", &TimeMgr::LotteryColdDown);
}

void TimeMgr::Init(int /*byHand*/) {
  createTime = Time::UnscaledNow();
  InitColdDownData();
  // Set before the first OnFrame, which would otherwise take all the time since zero off the
  // cool-downs.
  preFrameRealtime = Time::UnscaledNow();
}

void TimeMgr::InitColdDownData() {
  LoadLotteryState();
  lotteryTimes = Prefs::GetInt(kLotteryTimes, maxLotteryTimes);
  const auto rewardSince = static_cast<float>(GetTotalSecondsUtcNow(kRewardStamp));
  // Without a stamp the elapsed time is far above 180, so the result is 0. The upper limit holds
  // it at 180 if the stamp lies ahead of the clock.
  RewardModeColdDown = std::clamp(RewardModeInterval - rewardSince, 0.f, RewardModeInterval);
  const double lotterySince = GetTotalSecondsUtcNow(kLotteryStamp);
  const float owed = Prefs::GetFloat(kLotteryColdDown, 0);
  // A negative stored value would put the upper bound under the lower one, which std::clamp does
  // not allow; hence the inner maximum.
  LotteryColdDown = std::clamp(owed - static_cast<float>(lotterySince), 0.f, std::max(owed, 0.f));
  const auto periods = static_cast<int64_t>(lotterySince) / static_cast<int64_t>(LotteryInterval);
  // Three refills empty every slot; more change nothing.
  AddLotteryTime(static_cast<int>(std::clamp<int64_t>(periods, 0, maxLotteryTimes)));
}

void TimeMgr::LoadLotteryState() {
  std::string stored = Prefs::GetString(kLotteryState, kNoDraws);
  std::array<int, 3> parsed{};
  const std::vector<std::string_view> parts = Split(stored, '_');
  bool valid = parts.size() >= parsed.size();
  for (size_t i = 0; valid && i < parsed.size(); ++i) {
    const std::optional<int> value = ParseInt(parts[i]);
    valid = value.has_value();
    if (valid) parsed[i] = *value;
  }
  if (!valid) {
    Log::Warning("The lottery state \"{}\" is unreadable; every slot starts empty", stored);
    // Also drops slots parsed before the failure: "1_x_0" would otherwise keep its leading 1.
    parsed = {};
  }
  lotteryState = parsed;
}

void TimeMgr::SaveLotteryState() {
  Prefs::SetString(kLotteryState, fmt::format("{}_{}_{}", lotteryState[0], lotteryState[1], lotteryState[2]));
}

double TimeMgr::GetTotalSecondsUtcNow(std::string_view key) const {
  return SecondsSinceEpoch() - static_cast<double>(Prefs::GetFloat(key, 0));
}

void TimeMgr::SaveTimeRecorder(std::string_view key) {
  // Kept as a 32-bit real, as the older game stored it.
  Prefs::SetFloat(key, static_cast<float>(SecondsSinceEpoch()));
  InitColdDownData();
  OnTimeTick.Raise();
}

void TimeMgr::AddLotteryTime(int times) {
  for (int i = 0; i < times; ++i) lotteryState[static_cast<size_t>(GetMaxLotteryIndex())] = 0;
}

// The largest count belongs to the oldest draw still held, the one a refill clears first. Ties go
// to the lowest index.
int TimeMgr::GetMaxLotteryIndex() const {
  int best = 0;
  for (int i = 1; i < static_cast<int>(lotteryState.size()); ++i)
    if (lotteryState[static_cast<size_t>(i)] > lotteryState[static_cast<size_t>(best)]) best = i;
  return best;
}

// Ages every occupied slot along with the chosen one. From 0_0_0, drawing slot 1 and then slot 0
// gives 0_1_0 and 1_2_0, so the next refill empties slot 1.
void TimeMgr::DoLottery(int index) {
  for (int i = 0; i < static_cast<int>(lotteryState.size()); ++i)
    if (i == index || lotteryState[static_cast<size_t>(i)] != 0) ++lotteryState[static_cast<size_t>(i)];
  SaveLotteryState();
  --lotteryTimes;
  LotteryColdDown += LotteryInterval;
  Prefs::SetFloat(kLotteryColdDown, LotteryColdDown);
  Prefs::SetInt(kLotteryTimes, lotteryTimes);
  SaveTimeRecorder(kLotteryStamp);
  OnTimeTick.Raise();
  OnRefreshLotteryTimes.Raise();
}

void TimeMgr::RegisterTimeTick(const Referable& owner, const Action& callback) {
  OnTimeTick.Subscribe(owner, callback);
  callback();
}

void TimeMgr::OnFrame() {
  const float now = Time::UnscaledNow();
  timePassed = now - createTime;
  const float frame = now - preFrameRealtime;
  RewardModeColdDown = std::max(0.f, RewardModeColdDown - frame);
  if (lotteryTimes <= maxLotteryTimes - 1) {
    LotteryColdDown = std::max(0.f, LotteryColdDown - frame);
    // The cool-down covers all missing draws together. With 1 draw left and 240 seconds owed, the
    // next draw is due at (3 - 1 - 1) * 120 = 120 and the last at 0.
    if (LotteryColdDown - static_cast<float>(maxLotteryTimes - 1 - lotteryTimes) * LotteryInterval <= 0) {
      ++lotteryTimes;
      AddLotteryTime(1);
    }
  }
  if (timePassed >= 1) {
    timePassed -= 1;
    createTime = now;
    OnTimeTick.Raise();
  }
  preFrameRealtime = now;
}
