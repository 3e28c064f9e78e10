/*
 * Checks countdowns, time stamps and calendar texts by moving a wall clock that the test controls.
 * UITick is the side that starts, reads and ends the game's timed windows, and GameTimeManager
 * supplies stamps and date texts. Several tests put a restart or a daylight saving change between
 * start and reading, since the remaining time must depend on real seconds and not on the running
 * game or the local clock face.
 */
#include "FoundationTest.h"
#include "engine/storage/Prefs.h"
#include "game/foundation/GameTimeManager.h"
#include "game/foundation/UITick.h"

namespace {

using DataCenter::CurrentTime;
using DataCenter::GameTimeManager;
using Testing::FoundationTest;

class ClockTest : public FoundationTest {};

TEST_F(ClockTest, RemainingTimesReadAsHoursMinutesAndSeconds) {
  // 3725 is 1 hour, 2 minutes and 5 seconds. Hours are padded to two digits but do not wrap into
  // days, so 400000 reads as 111 hours. Zero and negative times give an empty text.
  const std::pair<int, const char*> cases[] = {{0, ""},
                                               {-5, ""},
                                               {59, "00:00:59"},
                                               {3725, "01:02:05"},
                                               {36000, "10:00:00"},
                                               {40000, "11:06:40"},
                                               {400000, "111:06:40"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(UITick::secToStr(seconds), text) << seconds;
}

TEST_F(ClockTest, BonusWindowRunsADayAndEndsOnTheReverseFlag) {
  UITick::setADDITIONALSec(1, 0);
  EXPECT_EQ(UITick::getADDITIONALSec(1), "24:00:00");
  AdvanceWallClock(1);
  EXPECT_EQ(UITick::getADDITIONALSec(1), "23:59:59");
  // Here flag 0 starts the window and 1 ends it. The push gift below works the other way round: 1
  // starts it and 0 ends it.
  UITick::setADDITIONALSec(1, 1);
  EXPECT_EQ(UITick::getADDITIONALSec(1), "");
  UITick::setPushGiftSec(7, 1);
  EXPECT_EQ(UITick::getPushGiftType(), 7);
  UITick::setPushGiftSec(7, 0);
  EXPECT_EQ(UITick::getPushGiftType(), 0);
  EXPECT_EQ(UITick::getPushGiftNeedSec(), "");
}

TEST_F(ClockTest, CoolDownsRunOnWhileClosedAndKeepTheirLengthOverAClockChange) {
  // Autumn: at 03:00 summer time the clocks go back to 02:00.
  SetLocalTime(2024, 10, 27, 1, 30);
  UITick::setVideoBoxSec();
  Restart();
  AdvanceWallClock(3600);
  // The cool-down lasts 7200 seconds, so one hour is left after 3600. The second hour contains the
  // clock change, yet it still counts as 3600 seconds.
  EXPECT_EQ(UITick::getFreeBoxNeedSec(), "01:00:00");
  Restart();
  AdvanceWallClock(3599);
  EXPECT_EQ(UITick::getFreeBoxNeedSec(), "00:00:01");
  AdvanceWallClock(1);
  EXPECT_EQ(UITick::getFreeBoxNeedSec(), "");
}

TEST_F(ClockTest, StampsMeasureRealSecondsAcrossDaylightSaving) {
  // Spring: at 02:00 the clocks jump to 03:00.
  SetLocalTime(2024, 3, 31, 1, 50);
  GameTimeManager::RecordTime("Test");
  EXPECT_EQ(GameTimeManager::CalculateTimeToNow("Never"), 0);
  Restart();
  AdvanceWallClock(20 * 60);
  // Twenty minutes after 01:50 the local clock reads 03:10. A difference of clock readings would
  // give 80 minutes, but the stamp must give 20.
  EXPECT_EQ(GameTimeManager::getCurrentTime(CurrentTime::Hour), "03");
  EXPECT_DOUBLE_EQ(GameTimeManager::CalculateTimeToNow("Test"), 20 * 60);
  // A stamp that cannot be parsed counts as zero seconds, the same as one that was never recorded.
  Prefs::SetString("Time_Test", "yesterday");
  EXPECT_EQ(GameTimeManager::CalculateTimeToNow("Test"), 0);
}

TEST_F(ClockTest, CalendarTextsAndTheRestOfTheDay) {
  SetLocalTime(2024, 3, 5, 23, 59, 30);
  EXPECT_EQ(GameTimeManager::getCurrentTime(CurrentTime::Date), "24.03.05");
  EXPECT_EQ(GameTimeManager::getCurrentTime(CurrentTime::All), "24.03.05.23.59.30");
  EXPECT_EQ(GameTimeManager::GetLeftSecondsToday(), 30);
  EXPECT_EQ(UITick::getNumGiftNeedSec(), "00:00:30");
  // 2024 is a leap year, so 5 March is day 31 + 29 + 5 = 65.
  EXPECT_EQ(GameTimeManager::getTodayOfYear(), 65);
  EXPECT_EQ(GameTimeManager::ConvertToSceond("1.02.05"), 3725);
  // Four parts do not form a time, and the result is 0 instead of a partial sum.
  EXPECT_EQ(GameTimeManager::ConvertToSceond("1.2.3.4"), 0);
  EXPECT_EQ(GameTimeManager::GetDifftime("1.00", "0.30"), 30);
}

TEST_F(ClockTest, BossWindowOnAFreshInstallOpensUntilTheNextNoonOrMidnight) {
  SetLocalTime(2024, 5, 6, 9, 0);
  EXPECT_TRUE(UITick::CheckBossIsUnlock());
  EXPECT_EQ(UITick::getBossLevel(), 1);
  EXPECT_EQ(UITick::getBoosLevelSec(), "03:00:00");
  // The successful check above has used up this window, so asking again before noon gives false.
  EXPECT_FALSE(UITick::CheckBossIsUnlock());
  SetLocalTime(2024, 5, 6, 12, 0, 1);
  EXPECT_TRUE(UITick::CheckBossIsUnlock());
  EXPECT_EQ(UITick::getBoosLevelSec(), "11:59:59");
}

TEST_F(ClockTest, MembershipPeriodLapsesOnOrAfterItsThirtiethDayOnce) {
  int lapsed = 0;
  auto lapse = [&] { ++lapsed; };
  SetLocalTime(2024, 5, 1, 12);
  UITick::SetVipTime();
  // 30 May is 29 days after the purchase, so even its last minute is still inside the period.
  SetLocalTime(2024, 5, 30, 23, 59);
  UITick::ResetVipTime(lapse);
  EXPECT_EQ(lapsed, 0);
  // Missing the thirtieth day does not keep the purchase for ever.
  SetLocalTime(2024, 6, 12, 8);
  UITick::ResetVipTime(lapse);
  EXPECT_EQ(lapsed, 1);
  // The lapse ran once and must not run again on a later check.
  UITick::ResetVipTime(lapse);
  EXPECT_EQ(lapsed, 1);

  // An empty text, an impossible month and plain words are not dates, and none of them may trigger
  // a lapse.
  for (const char* stored : {"", "2024-13-01", "last month"}) {
    Prefs::SetString(UITick::secVIPGift, stored);
    UITick::ResetVipTime(lapse);
  }
  EXPECT_EQ(lapsed, 1);
}

}  // namespace
