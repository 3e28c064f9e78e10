#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

// A moment as the local calendar shows it.
struct LocalTime {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  int dayOfYear = 1;
  int utcOffsetSeconds = 0;
};

// The device's date and time, in the time zone of the process.
namespace WallClock {

// Gives milliseconds since 1970-01-01 00:00 UTC.
using Source = std::function<int64_t()>;

// Replaces the system clock for this run.
void SetSource(Source source);

int64_t NowMilliseconds();
int64_t NowSeconds();
LocalTime Now();
LocalTime ToLocal(int64_t seconds);
// Reads the date and the time of day only. Fields past their range carry over: day 32 is in the next month.
int64_t ToSeconds(const LocalTime& time);

}  // namespace WallClock
}  // namespace Engine
