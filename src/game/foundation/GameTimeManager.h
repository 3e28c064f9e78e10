#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/Prelude.h"

namespace DataCenter {

// The parts of the present moment that `getCurrentTime` can give.
enum class CurrentTime {
  Year = 0,
  Month = 1,
  Day = 2,
  Hour = 3,
  Minute = 4,
  Second = 5,
  Millisecond = 6,
  Date = 7,
  Time = 8,
  All = 9
};

// Named moments on the device's clock, kept in the preference store under "Time_" and the name, and the
// present time as text. A moment is written with the zone's offset from UTC, so the seconds between two of
// them are right across a change of daylight saving.
class GameTimeManager {
 public:
  // Two digits a part ("24", "03"); `Date` is "yy.MM.dd", `Time` "HH.mm.ss", `All` both joined by ".".
  // `Millisecond` gives the hundredths. Empty for a value that names no part.
  static std::string getCurrentTime(CurrentTime ct);
  // From 1 to 366.
  static int getTodayOfYear();
  // "h.m.s", "m.s" or "s" as seconds; more than three parts give 0.
  static int ConvertToSceond(std::string_view time);
  // "hh:mm:ss", hours with more digits when needed.
  static std::string ConvertToString(int seconds);
  static int GetDifftime(std::string_view startTime, std::string_view endTime);

  static void RecordTime(std::string_view name);
  // Seconds from the moment recorded under `name` to now; 0 when none was, or it cannot be read.
  static double CalculateTimeToNow(std::string_view name);
  // 86400 less the whole seconds since local midnight.
  static int GetLeftSecondsToday();

  static std::string StampKey(std::string_view name) { return "Time_" + std::string(name); }
  // The form a moment is stored in: "2024-05-06 12:00:00.250 +02:00".
  static std::string FormatMoment(int64_t milliseconds);
  // Milliseconds since 1970 UTC of a stored moment; a text without an offset is read as local time.
  static std::optional<int64_t> ParseMoment(std::string_view text);
};

}  // namespace DataCenter
