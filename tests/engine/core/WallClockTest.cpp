/*
 * Checks the conversion between seconds and local calendar fields in several time zones, and the
 * replaceable source of the current time. Both the zone and the source outlive a single call, so
 * the fixture changes the zone through UseZone and its destructor restores the environment and
 * ends the run state after each test.
 */
#include <cstdlib>
#include <ctime>
#include <string>

#include <gmock/gmock.h>

#include "engine/core/RunState.h"
#include "engine/core/WallClock.h"

namespace Engine {
namespace {

// Zones written out as rules, so that the tests need no zone database.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
// The sign in such a rule says what to add to local time to get UTC, so a zone nine hours ahead is
// written -9.
constexpr const char* kTokyo = "JST-9";
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";

class WallClockTest : public testing::Test {
 protected:
  WallClockTest() {
    // Copied into a string, because a later setenv may overwrite what getenv points to. An empty
    // optional records that the variable was not set at all.
    if (const char* zone = std::getenv("TZ")) previousZone_ = zone;
  }
  ~WallClockTest() override {
    if (previousZone_) {
      setenv("TZ", previousZone_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
    // Drops a time source that a test has set, which may hold references to that test's locals.
    Detail::EndRunState();
  }

  static void UseZone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }

 private:
  std::optional<std::string> previousZone_;
};

TEST_F(WallClockTest, ShowsTheLocalCalendar) {
  struct Case {
    const char* zone;
    int64_t seconds;
    // The last two values are the day of the year and the UTC offset. Days count from 1: in a leap
    // year 182 days come before 1 July, which makes it day 183.
    LocalTime expected;
  } cases[] = {
      {"UTC0", 0, {1970, 1, 1, 0, 0, 0, 0, 1, 0}},
      {kTokyo, 0, {1970, 1, 1, 9, 0, 0, 0, 1, 9 * 3600}},
      {kCentralEurope, 1719835200, {2024, 7, 1, 14, 0, 0, 0, 183, 2 * 3600}},  // Summer time.
      {kCentralEurope, 1735689599, {2025, 1, 1, 0, 59, 59, 0, 1, 3600}},       // New Year's night.
      {kNewYork, 1735689599, {2024, 12, 31, 18, 59, 59, 0, 366, -5 * 3600}},   // A leap year's last day.
      {"UTC0", 4102444800, {2100, 1, 1, 0, 0, 0, 0, 1, 0}},                    // Past 32-bit seconds.
      {"UTC0", -86400, {1969, 12, 31, 0, 0, 0, 0, 365, 0}},
  };
  for (const auto& [zone, seconds, expected] : cases) {
    SCOPED_TRACE(testing::Message() << zone << " " << seconds);
    UseZone(zone);
    const LocalTime local = WallClock::ToLocal(seconds);
    EXPECT_EQ(std::tie(local.year, local.month, local.day, local.hour, local.minute, local.second),
              std::tie(expected.year, expected.month, expected.day, expected.hour, expected.minute,
                       expected.second));
    EXPECT_EQ(local.dayOfYear, expected.dayOfYear);
    EXPECT_EQ(local.utcOffsetSeconds, expected.utcOffsetSeconds);
    EXPECT_EQ(WallClock::ToSeconds(local), seconds);
  }
}

TEST_F(WallClockTest, CarriesFieldsPastTheirRange) {
  UseZone(kCentralEurope);
  // Reads the fields in the zone set at the moment of the call, so UseZone has to come before the
  // table is filled.
  const auto at = [](int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return WallClock::ToSeconds(
        {.year = year, .month = month, .day = day, .hour = hour, .minute = minute, .second = second});
  };
  struct Case {
    int64_t carried, expected;
  } cases[] = {
      {at(2024, 1, 32), at(2024, 2, 1)},       {at(2024, 2, 30), at(2024, 3, 1)},  // 2024 is a leap year.
      {at(2023, 2, 29), at(2023, 3, 1)},       {at(2024, 13, 1), at(2025, 1, 1)},
      {at(2024, 0, 1), at(2023, 12, 1)},       {at(2024, 3, 0), at(2024, 2, 29)},
      {at(2024, 5, 1, 25), at(2024, 5, 2, 1)}, {at(2024, 5, 1, 0, 0, -1), at(2024, 4, 30, 23, 59, 59)},
      {at(2024, 1, 1 + 366), at(2025, 1, 1)},  {at(2024, 5, 1, 0, 90), at(2024, 5, 1, 1, 30)},
  };
  for (const auto& [carried, expected] : cases) EXPECT_EQ(carried, expected);
  // Midnight to midnight across the spring change is a day less an hour.
  EXPECT_EQ(at(2024, 4, 1) - at(2024, 3, 31), 23 * 3600);
  // A second added to 32-bit seconds' last one does not wrap.
  UseZone("UTC0");
  // The largest 32-bit value falls on 03:14:07 in UTC, one second before this.
  EXPECT_EQ(at(2038, 1, 19, 3, 14, 8), int64_t{std::numeric_limits<int32_t>::max()} + 1);
}

TEST_F(WallClockTest, ReadsTheSourceItIsGiven) {
  UseZone(kTokyo);
  int64_t milliseconds = 1'700'000'000'123;
  // The capture is by reference, so assigning to the variable moves the clock without setting a
  // source again.
  WallClock::SetSource([&] { return milliseconds; });
  EXPECT_EQ(WallClock::NowMilliseconds(), 1'700'000'000'123);
  EXPECT_EQ(WallClock::NowSeconds(), 1'700'000'000);
  EXPECT_EQ(WallClock::Now().millisecond, 123);
  EXPECT_EQ(WallClock::Now().hour, 7);  // 22:13 UTC.
  milliseconds = -1;
  // Rounding goes down, not towards zero: -1 ms is second -1 plus 999 ms, where plain division
  // would give second 0.
  EXPECT_EQ(WallClock::NowSeconds(), -1);
  EXPECT_EQ(WallClock::Now().millisecond, 999);

  // A new run goes back to the system clock.
  Detail::EndRunState();
  EXPECT_GT(WallClock::NowSeconds(), 1'700'000'000);
}

}  // namespace
}  // namespace Engine
