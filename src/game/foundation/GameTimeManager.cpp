/*
 * Reads the wall clock as display text and keeps named moments in the preference store. A recorded
 * moment goes through `FormatMoment` into the store and comes back through `ParseMoment`, so the
 * two must change together or saved stamps become unreadable. The text helpers for "h.m.s"
 * durations stand apart from that path. Nothing is cached here: each call asks the clock or the
 * store anew.
 */
#include "game/foundation/GameTimeManager.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <vector>

#include <fmt/core.h>

#include "engine/core/WallClock.h"
#include "engine/storage/Prefs.h"

namespace DataCenter {
namespace {

// Rounds down where plain division rounds toward zero: -1 / 1000 gives 0, less 1 for the negative
// remainder, so -1. `b` must not be 0.
int64_t FloorDivide(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// Days from 1970-01-01 to that date of the Gregorian calendar.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  // January and February count with the year before, which puts the leap day at the very end of
  // the counted year.
  year -= month <= 2;
  const int64_t era = FloorDivide(year, 400);
  const int64_t yearOfEra = year - era * 400;
  // Months count from March here: 1 March gives day 0 and 1 April (153 * 1 + 2) / 5 = 31.
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 400 Gregorian years have 146097 days; 719468 is the count this scheme gives for 1970-01-01,
  // which therefore becomes day 0.
  return era * 146097 + dayOfEra - 719468;
}

// Takes exactly `count` unsigned numbers or nothing. Signs are refused, so callers need no check
// for negative values.
std::optional<std::vector<int>> Numbers(std::string_view text, char separator, size_t count) {
  const auto pieces = Split(text, separator);
  if (pieces.size() != count) return std::nullopt;
  std::vector<int> numbers;
  for (std::string_view piece : pieces) {
    const auto number = ParseInt(piece);
    if (!number || piece.empty() || piece.front() == '+' || piece.front() == '-') return std::nullopt;
    numbers.push_back(*number);
  }
  return numbers;
}

}  // namespace

std::string GameTimeManager::getCurrentTime(CurrentTime ct) {
  // One reading serves all parts, so a joined text cannot mix two moments.
  const LocalTime now = WallClock::Now();
  const int year = now.year % 100;
  switch (ct) {
    case CurrentTime::Year: return fmt::format("{:02}", year);
    case CurrentTime::Month: return fmt::format("{:02}", now.month);
    case CurrentTime::Day: return fmt::format("{:02}", now.day);
    case CurrentTime::Hour: return fmt::format("{:02}", now.hour);
    case CurrentTime::Minute: return fmt::format("{:02}", now.minute);
    case CurrentTime::Second: return fmt::format("{:02}", now.second);
    case CurrentTime::Millisecond: return fmt::format("{:02}", now.millisecond / 10);
    case CurrentTime::Date: return fmt::format("{:02}.{:02}.{:02}", year, now.month, now.day);
    case CurrentTime::Time: return fmt::format("{:02}.{:02}.{:02}", now.hour, now.minute, now.second);
    case CurrentTime::All:
      return fmt::format("{:02}.{:02}.{:02}.{:02}.{:02}.{:02}", year, now.month, now.day, now.hour,
                         now.minute, now.second);
  }
  return {};
}

int GameTimeManager::getTodayOfYear() { return WallClock::Now().dayOfYear; }

// Each further piece moves the earlier ones up by a factor of 60: "1.2.3" runs 1, 62, 3723. An
// unreadable piece counts as 0 but keeps its place.
int GameTimeManager::ConvertToSceond(std::string_view time) {
  const auto pieces = Split(time, '.');
  if (pieces.size() > 3) return 0;
  int seconds = 0;
  for (std::string_view piece : pieces) seconds = seconds * 60 + ParseInt(piece).value_or(0);
  return seconds;
}

std::string GameTimeManager::ConvertToString(int seconds) {
  return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

int GameTimeManager::GetDifftime(std::string_view startTime, std::string_view endTime) {
  return std::abs(ConvertToSceond(endTime) - ConvertToSceond(startTime));
}

std::string GameTimeManager::FormatMoment(int64_t milliseconds) {
  // Rounding down keeps the milliseconds printed below within 0 to 999 for moments before 1970
  // too: -1 becomes second -1 and 999 ms.
  const int64_t seconds = FloorDivide(milliseconds, 1000);
  const LocalTime local = WallClock::ToLocal(seconds);
  const int offset = local.utcOffsetSeconds;
  // The sign is printed separately, so the parts come from the absolute value: -5400 gives 90
  // minutes, written "-01:30".
  const int offsetMinutes = std::abs(offset) / 60;
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03} {}{:02}:{:02}", local.year, local.month,
                     local.day, local.hour, local.minute, local.second, milliseconds - seconds * 1000,
                     offset < 0 ? '-' : '+', offsetMinutes / 60, offsetMinutes % 60);
}

std::optional<int64_t> GameTimeManager::ParseMoment(std::string_view text) {
  const auto parts = Words(text);
  if (parts.size() != 2 && parts.size() != 3) return std::nullopt;
  const auto date = Numbers(parts[0], '-', 3);
  if (!date) return std::nullopt;
  std::string_view clock = parts[1];
  int milliseconds = 0;
  // The fraction comes off before the clock is split at its colons. It must have three digits,
  // since ".25" read as a number would mean 25 ms.
  if (const size_t point = clock.find('.'); point != std::string_view::npos) {
    const auto fraction = Numbers(clock.substr(point + 1), ':', 1);
    if (!fraction || clock.size() - point - 1 != 3) return std::nullopt;
    milliseconds = (*fraction)[0];
    clock = clock.substr(0, point);
  }
  const auto hms = Numbers(clock, ':', 3);
  if (!hms) return std::nullopt;
  const auto [year, month, day] = std::tuple((*date)[0], (*date)[1], (*date)[2]);
  const auto [hour, minute, second] = std::tuple((*hms)[0], (*hms)[1], (*hms)[2]);
  // Second 60 is let through for a leap second; the sum below carries it into the next minute.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) {
    return std::nullopt;
  }
  int64_t seconds = 0;
  if (parts.size() == 3) {
    const std::string_view zone = parts[2];
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-')) return std::nullopt;
    const auto offset = Numbers(zone.substr(1), ':', 2);
    if (!offset) return std::nullopt;
    // The sign covers hours and minutes alike, and the offset is subtracted to reach UTC: 12:00 at
    // +02:00 is 10:00.
    const int offsetSeconds = ((*offset)[0] * 60 + (*offset)[1]) * 60 * (zone[0] == '-' ? -1 : 1);
    seconds =
        DaysFromCivil(year, month, day) * 86400 + int64_t{hour} * 3600 + minute * 60 + second - offsetSeconds;
  } else {
    seconds = WallClock::ToSeconds(
        {.year = year, .month = month, .day = day, .hour = hour, .minute = minute, .second = second});
  }
  return seconds * 1000 + milliseconds;
}

void GameTimeManager::RecordTime(std::string_view name) {
  Prefs::SetString(StampKey(name), FormatMoment(WallClock::NowMilliseconds()));
}

// The result is negative when the device clock has been set back behind the stamp, so callers must
// bound it themselves.
double GameTimeManager::CalculateTimeToNow(std::string_view name) {
  const std::string key = StampKey(name);
  if (!Prefs::HasKey(key)) return 0;
  const std::string stored = Prefs::GetString(key);
  const auto moment = ParseMoment(stored);
  if (!moment) {
    Log::Warning("The time stamp {} reads \"{}\", which is no moment; it counts as now", key, stored);
    return 0;
  }
  return static_cast<double>(WallClock::NowMilliseconds() - *moment) / 1000.0;
}

// Runs from 86400 at midnight down to 1 at 23:59:59.
int GameTimeManager::GetLeftSecondsToday() {
  const LocalTime now = WallClock::Now();
  return 86400 - (now.hour * 3600 + now.minute * 60 + now.second);
}

}  // namespace DataCenter
