/*
 * Keeps cool-downs as start seconds in the preference store and works out what is left whenever it
 * is asked, so nothing has to tick. Setters write a stamp through SetStamp, and most getters pass
 * the stamp's key and a length through Remaining and then secToStr. Daily limits compare a stored
 * local date with Today instead, and the boss window stores its own length beside its start.
 * Reading can also write: a stamp that lies in the future is replaced by the present second.
 */
#include "game/foundation/UITick.h"

#include <algorithm>
#include <climits>

#include <fmt/core.h>

#include "engine/core/WallClock.h"
#include "engine/storage/Prefs.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"

namespace {

std::string Key(std::string_view prefix, std::string_view suffix) {
  // Joined without a separator: "wuping" and "7" give "wuping7". Changing a prefix or the way ids
  // are written would lose the clocks already saved.
  return std::string(prefix) + std::string(suffix);
}

// The second at which the given local day begins, on the scale of `getNowSec`.
int StartOfDay(const LocalTime& day, int addDays, int hour = 0) {
  // The day may pass the end of the month: 31 January with addDays 1 asks for day 32, which
  // ToSeconds has to carry into February.
  return static_cast<int>(
      WallClock::ToSeconds({.year = day.year, .month = day.month, .day = day.day + addDays, .hour = hour}));
}

// Gives consecutive dates consecutive numbers, so that subtracting two counts the days between
// them. Adding the zone's offset to local noon gives noon UTC of the same date: for 1970-01-02
// that is 129600, and 129600 / 86400 is 1. Text that is not three numbers with a plausible month
// and day gives none.
std::optional<int64_t> DayNumber(std::string_view date) {
  const auto parts = Split(date, '-');
  if (parts.size() != 3) return std::nullopt;
  const auto year = ParseInt(parts[0]), month = ParseInt(parts[1]), day = ParseInt(parts[2]);
  if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > 31) return std::nullopt;
  // Counted as whole days of UTC, which no zone can shift.
  const int64_t noon =
      WallClock::ToSeconds({.year = *year, .month = *month, .day = *day, .hour = 12}) +
      WallClock::ToLocal(WallClock::ToSeconds({.year = *year, .month = *month, .day = *day, .hour = 12}))
          .utcOffsetSeconds;
  return noon / 86400;
}

}  // namespace

int UITick::getNowSec() { return static_cast<int>(WallClock::NowSeconds()); }

LocalTime UITick::startTime() { return WallClock::ToLocal(0); }

std::string UITick::secToStr(int needSec) {
  // Zero counts as run out, so "00:00:00" is never produced.
  if (needSec <= 0) return {};
  // Hours do not wrap into days: 3661 gives "01:01:01" and 90000 gives "25:00:00".
  return fmt::format("{:02}:{:02}:{:02}", needSec / 3600, needSec % 3600 / 60, needSec % 60);
}

std::string UITick::Today() {
  const LocalTime now = WallClock::Now();
  // DayNumber splits this text at the dashes and the daily limits compare it for equality, so the
  // format must stay the same between saves.
  return fmt::format("{:04}-{:02}-{:02}", now.year, now.month, now.day);
}

void UITick::SetStamp(std::string_view key, bool start) { Prefs::SetInt(key, start ? getNowSec() : 0); }

// A key that was never written reads as 0, the same as a stopped clock.
int UITick::Stamp(std::string_view key) { return Prefs::GetInt(key, 0); }

// A clock set back while a count-down runs would leave it longer than its own length: it starts again from
// the new time instead.
int UITick::Remaining(std::string_view key, int duration) {
  // Widened to 64 bits so that stamp + duration cannot overflow before the clamp brings the result
  // back into int.
  const int64_t stamp = Stamp(key);
  const int64_t now = WallClock::NowSeconds();
  if (stamp > now) {
    SetStamp(key, true);
    return duration;
  }
  // With stamp 1000 and duration 600, 400 is left at second 1200 and -100 at second 1700. A
  // stopped clock needs no case of its own: its stamp 0 puts the end shortly after 1970, far in
  // the past.
  return static_cast<int>(std::clamp<int64_t>(stamp + duration - now, INT_MIN, INT_MAX));
}

void UITick::setManufactureSec() { SetStamp(secManuFacture, true); }
std::string UITick::getFreeManufacNeedSec() {
  return secToStr(Remaining(secManuFacture, manuFactureNeedSec));
}
void UITick::setLotterySec() { SetStamp(secLottery, true); }
std::string UITick::getLotteryNeedSec() { return secToStr(Remaining(secLottery, lotteryNeedSec)); }

void UITick::setPushGiftSec(int id, int num) {
  SetStamp(secPushGift, num != 0);
  Prefs::SetInt(pushGiftType, num != 0 ? id : 0);
}
std::string UITick::getPushGiftNeedSec() { return secToStr(Remaining(secPushGift, pushGiftNeedSec)); }
int UITick::getPushGiftType() { return Prefs::GetInt(pushGiftType, 0); }

void UITick::setVideoMainSec() { SetStamp(secVideoMain, true); }
std::string UITick::getVideoMainNeedSec() { return secToStr(Remaining(secVideoMain, videoMainNeedSec)); }
void UITick::setVideoBoxSec() { SetStamp(secFreeBox, true); }
std::string UITick::getFreeBoxNeedSec() { return secToStr(Remaining(secFreeBox, videoBoxNeedSec)); }
void UITick::setVideoBoxNum(int num) {
  Prefs::SetInt(secFreeBoxNum, num == 0 ? 0 : SaturatingAdd(getVideoBoxNum(), num));
}
int UITick::getVideoBoxNum() { return Prefs::GetInt(secFreeBoxNum, 0); }
void UITick::setShopNeedSec() { SetStamp(secShopNeed, true); }
std::string UITick::getFreeShopNeedSec() { return secToStr(Remaining(secShopNeed, videoShopNeedSec)); }

void UITick::setLimitGiftSec(int num) { SetStamp(secLimitGift, num != 0); }
std::string UITick::getLimitGiftNeedSec() { return secToStr(Remaining(secLimitGift, LimitGiftNeedSec)); }

void UITick::setNumGiftSec(int num) {
  SetStamp(secNumGift, num != 0);
  // Clearing the clock leaves the day in place, so getNumGiftNeedDay stays false until the date
  // changes.
  if (num != 0) Prefs::SetString(secNumGiftDay, Today());
}
// Counts to midnight whether or not the offer's stamp is set: at 23:59:00 it reads "00:01:00".
std::string UITick::getNumGiftNeedSec() { return secToStr(StartOfDay(WallClock::Now(), 1) - getNowSec()); }
bool UITick::getNumGiftNeedDay() { return Prefs::GetString(secNumGiftDay) != Today(); }

void UITick::setADDITIONALSec(int num, int time) {
  if (num < 0 || num >= static_cast<int>(secADD.size())) return;
  SetStamp(Key(secADDITIONAL, secADD[num]), time == 0);
}
std::string UITick::getADDITIONALSec(int num) {
  if (num < 0 || num >= static_cast<int>(secADD.size())) return {};
  return secToStr(Remaining(Key(secADDITIONAL, secADD[num]), ADDITIONALSec));
}
int UITick::getADDITIONALRemainderSec(int num) {
  if (num < 0 || num >= static_cast<int>(secADD.size())) return 0;
  // Without this test a window that was never opened would return a huge negative number, about
  // minus the present second.
  if (Stamp(Key(secADDITIONAL, secADD[num])) == 0) return 0;
  return Remaining(Key(secADDITIONAL, secADD[num]), ADDITIONALSec);
}

void UITick::setItemSec(int id, int num) { setItemSec(std::to_string(id), num); }
void UITick::setItemSec(std::string_view id, int num) { SetStamp(Key(setItem, id), num != 0); }
std::string UITick::getItemNeedSec(int id, int time) { return secToStr(getItemRemainderSec(id, time)); }
int UITick::getItemRemainderSec(int id, int time) {
  // The length is not saved with the stamp, so callers must pass the same time on every read of
  // one item.
  return Remaining(Key(setItem, std::to_string(id)), time);
}

void UITick::setWeaponCreatSec(std::string_view name, int num) {
  SetStamp(Key(setWeaponCreat, name), num != 0);
}
void UITick::setWeaponUpSec(std::string_view name, int num) { SetStamp(Key(setWeaponUp, name), num != 0); }
void UITick::setNpcUpCreatSec(std::string_view name, int num) {
  SetStamp(Key(setNpcUpCreat, name), num != 0);
}

void UITick::setLimitLevelTime(int LevelId) { SetStamp(Key(LimitLevelSec, std::to_string(LevelId)), true); }
std::string UITick::getLimitLevelSec(int LevelId) {
  const auto* checkpoint = DataCenter::CheckpointDataManager::GetCheckpointData(LevelId);
  // An unknown level gets a limit of 0, which reads as run out.
  const int limit = checkpoint ? checkpoint->TimeLimit : 0;
  return secToStr(Remaining(Key(LimitLevelSec, std::to_string(LevelId)), limit));
}

void UITick::setGoldLevelTime(int num) {
  Prefs::SetInt(goldLevelTime, num);
  Prefs::SetString(secGoldLevelDay, Today());
}
void UITick::setGoldLevelTimeAndSec(int num) {
  // Leaves the stored day alone; setGoldLevelTime is what marks the count as today's.
  Prefs::SetInt(goldLevelTime, getGoldLevelTime() - num);
  SetStamp(goldLevelSec, true);
}
int UITick::getGoldLevelTime() { return Prefs::GetInt(goldLevelTime, 2); }
std::string UITick::getGoldLevelSec() { return secToStr(Remaining(goldLevelSec, GoldLevelSec)); }
bool UITick::getGoldLevelTimeToDay() { return Prefs::GetString(secGoldLevelDay) != Today(); }

void UITick::setBossLevel(int num) {
  // Read once, so that the start, the boundary and the length all refer to the same second.
  const int now = getNowSec();
  Prefs::SetInt(bossLevel, num);
  Prefs::SetInt(bossLevelTime, now);
  const LocalTime today = WallClock::ToLocal(now);
  // Opened at 09:30 the window ends at noon, 9000 seconds later; opened at 15:00 it ends at
  // midnight, 32400 seconds later.
  const int boundary = today.hour >= 12 ? StartOfDay(today, 1) : StartOfDay(today, 0, 12);
  Prefs::SetInt(bossLevelAmOrPm, boundary - now);
}
int UITick::getBossLevel() { return Prefs::GetInt(bossLevel, 1); }
int UITick::getBossLevelTime() { return Prefs::GetInt(bossLevelTime, 0); }
std::string UITick::getBoosLevelSec() {
  return secToStr(getBossLevelTime() + Prefs::GetInt(bossLevelAmOrPm, 0) - getNowSec());
}
bool UITick::CheckBossIsUnlock() {
  // Strictly past the end: a window of 9000 seconds shows an empty text at 9000 but reopens at
  // 9001. With nothing stored both values are 0, so the first call opens window 1.
  if (Prefs::GetInt(bossLevelAmOrPm, 0) < getNowSec() - getBossLevelTime()) {
    // This restarts the clock, so the next call returns false until the new window has ended too.
    setBossLevel(1);
    return true;
  }
  return false;
}

void UITick::SetVipTime() { Prefs::SetString(secVIPGift, Today()); }

void UITick::ResetVipTime(const std::function<void()>& action) {
  const auto started = DayNumber(Prefs::GetString(secVIPGift));
  const auto today = DayNumber(Today());
  // A period started on 2024-01-01 is acted on from 2024-01-31. If the clock is set back before
  // the start, the difference is negative and nothing happens.
  if (!started || !today || *today - *started < kVipPeriodDays) return;
  // Forgotten once acted on, so that the next period starts only with the next purchase.
  Prefs::DeleteKey(secVIPGift);
  // Called after the key is deleted, so a new period that the action starts is not wiped.
  action();
}
