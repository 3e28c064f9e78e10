#include "engine/core/WallClock.h"

#include <chrono>
#include <ctime>

#include "engine/core/RunState.h"

namespace Engine::WallClock {
namespace {

constexpr int64_t kSecondsPerDay = 86400;

struct ClockState {
  Source source;
};

int64_t FloorDivide(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// Days from 1970-01-01 to the first of that month, in the proleptic Gregorian calendar. `month` is 1 to 12.
int64_t DaysFromCivil(int64_t year, int64_t month) {
  year -= month <= 2;
  const int64_t era = FloorDivide(year, 400);
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5;  // From 1 March.
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// How far the process's zone is ahead of UTC at that moment.
int64_t UtcOffsetAt(int64_t seconds) {
  const auto moment = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (!localtime_r(&moment, &local)) return 0;
  return local.tm_gmtoff;
}

}  // namespace

void SetSource(Source source) { RunState<ClockState>().source = std::move(source); }

int64_t NowMilliseconds() {
  if (const auto& source = RunState<ClockState>().source) return source();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t NowSeconds() { return FloorDivide(NowMilliseconds(), 1000); }

LocalTime Now() {
  const int64_t milliseconds = NowMilliseconds();
  LocalTime time = ToLocal(FloorDivide(milliseconds, 1000));
  time.millisecond = static_cast<int>(milliseconds - FloorDivide(milliseconds, 1000) * 1000);
  return time;
}

LocalTime ToLocal(int64_t seconds) {
  const auto moment = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (!localtime_r(&moment, &local)) return {};
  return {.year = local.tm_year + 1900,
          .month = local.tm_mon + 1,
          .day = local.tm_mday,
          .hour = local.tm_hour,
          .minute = local.tm_min,
          .second = local.tm_sec,
          .dayOfYear = local.tm_yday + 1,
          .utcOffsetSeconds = static_cast<int>(local.tm_gmtoff)};
}

int64_t ToSeconds(const LocalTime& time) {
  // The calendar as if the zone were UTC, months carried into years and the rest added up as seconds.
  const int64_t monthIndex = int64_t{time.month} - 1;
  const int64_t year = time.year + FloorDivide(monthIndex, 12);
  const int64_t month = monthIndex - FloorDivide(monthIndex, 12) * 12 + 1;
  const int64_t asUtc = (DaysFromCivil(year, month) + time.day - 1) * kSecondsPerDay +
                        int64_t{time.hour} * 3600 + int64_t{time.minute} * 60 + time.second;
  // Then moved by the zone's offset at that moment. The second guess settles the hours next to a change of
  // daylight saving; a time that the change skips lands past it.
  const int64_t guess = asUtc - UtcOffsetAt(asUtc);
  return asUtc - UtcOffsetAt(guess);
}

}  // namespace Engine::WallClock
