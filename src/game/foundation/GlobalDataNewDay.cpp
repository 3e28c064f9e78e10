/*
 * Starts a new day's allowances by comparing the device's date with the one kept in Prefs.
 * NewDayAfterStart waits and then calls ResetNewDay, which returns at once when the dates match.
 * Otherwise it stores the new date, updates the log-on records, and writes fresh values through
 * the other data managers, Prefs keys and this class's setters.
 */
#include "engine/storage/Prefs.h"
#include "game/foundation/GameTimeManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/datacenter/AchievementDataManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/DailyMissionSystem.h"
#include "game/foundation/datacenter/LogonAwardSystem.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/foundation/datacenter/StoreDataManager.h"
#include "game/publisher/Advertisement.h"

using namespace DataCenter;

Routine GlobalData::NewDayAfterStart() {
  co_await Seconds(0.5f);
  ResetNewDay();
}

// The device's date decides: any other date than the stored one is a new day, so a run that passes midnight
// is reset at its next start.
void GlobalData::ResetNewDay() {
  const std::string today = GameTimeManager::getCurrentTime(CurrentTime::Date);
  if (Prefs::GetString(DateSaveKey) == today) return;
  // Stored before the resets below, so a second call on the same date stops at the check above and
  // the log-on day is passed on once.
  Prefs::SetString(DateSaveKey, today);
  LogonAwardSystem::SetLogon();
  PlayerDataManager::SetStatisticsDatas(PlayerStatistics::LogonDays, 1);
  AchievementDataManager::SetAchievementValue(AchievementType::LOGIN_DAYS, 1);
  DailyMissionSystem::ResetDailyMission();
  StoreDataManager::ResetCountLimitGifts();
  Prefs::SetString("SHARE_FACEBOOK", "true");
  Prefs::SetInt("WEAPON_TRY_CHECKPOINT", 1);
  Prefs::SetInt("GOLD_CHECKPOINT", 2);
  // Clears one key per boss level: with a count of 3 it writes BOSS_CHECKPOINT_0 to
  // BOSS_CHECKPOINT_2.
  for (int i = 0; i < CheckpointDataManager::GetBossCheckpointCount(); ++i) {
    Prefs::SetInt("BOSS_CHECKPOINT_" + std::to_string(i), 0);
  }
  SetDailyMemberRemind(false);
  SetDebrisDropCount(0);
  SetTodayVIPReward(1);
  SetFreeLotteryTimes(1);

  using enum GAME_AD_POSITION;
  // Unlike the fixed values above, these allowances come from the advertisement data parsed for
  // each position.
  SetSpeedUpAdvertisementCount(ParseServerAdvertisementData(EQUIPMENT_PAGE, "1_3"));
  SetMainPageAdvertisementCount(ParseServerAdvertisementData(MAIN_PAGE, "1_3"));
  SetAdvertisementLotteryTimes(ParseServerAdvertisementData(LOTTERY_AD, "1_1"));
  SetStorePageAdvertisement(ParseServerAdvertisementData(STORE_PAGE, "1_1"));
  SetFinishPageAdvertisement(ParseServerAdvertisementData(RESULT_PAGE, "1_3"));
  SetSliverBoxAdvertisement(ParseServerAdvertisementData(OPEN_BOX_PAGE, "1_1"));
  SetAdvertisementReviveTimes(ParseServerAdvertisementData(REVIVE_AD, "1_1"));
  SetPushAdevertisementCounts(ParseServerAdvertisementData(PUSH_AD, "1_1"));
}
