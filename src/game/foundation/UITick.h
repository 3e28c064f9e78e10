#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/WallClock.h"
#include "game/Prelude.h"

namespace DataCenter {
struct RoleData;
}

// The front end's wall-clock cool-downs: free production and lottery, gift offers, advert and box pauses,
// hangar work, special-level windows. Each clock is the second it started, kept in the preference store, so
// it runs on while the game is closed; 0 means not running, which reads as run out. Remaining times read as
// text are "hh:mm:ss", and the empty text once a clock has run out.
class UITick {
 public:
  static constexpr std::string_view secManuFacture = "mianfeizhizaojishijiandian";
  static constexpr std::string_view secLottery = "mianfeichoujiangshijiandian";
  static constexpr std::string_view secPushGift = "libaotuisong";
  static constexpr std::string_view secVIPGift = "VIPtuisong";
  static constexpr std::string_view secADDITIONAL = "ADDITIONAL";
  static constexpr std::string_view secLimitGift = "xianshilibao";
  static constexpr std::string_view secNumGift = "xiancilibao";
  static constexpr std::string_view secNumGiftDay = "xiancilibaodays";
  static constexpr std::string_view secFreeBox = "FreeBox";
  static constexpr std::string_view secFreeBoxNum = "FreeBoxnum";
  static constexpr std::string_view secShopNeed = "videoShop";
  static constexpr std::string_view secVideoMain = "videomainshijiandian";
  static constexpr std::string_view setWeaponCreat = "wuqizhizao";
  static constexpr std::string_view setWeaponUp = "wuqizhizaoUp";
  static constexpr std::string_view setItem = "wuping";
  static constexpr std::string_view setItemUp = "wupingUp";
  static constexpr std::string_view setNpcUpCreat = "npczhizao";
  static constexpr std::string_view setRoleUp = "equiproleUp";
  static constexpr std::string_view setTechUp = "techUp";
  static constexpr std::string_view pushGiftType = "pushGiftType";
  static constexpr std::string_view bossLevel = "bossLevel";
  static constexpr std::string_view bossLevelTime = "bossLevelTime";
  static constexpr std::string_view bossLevelAmOrPm = "bossLevelAmOrPm";
  static constexpr std::string_view goldLevelTime = "goldLevelTime";
  static constexpr std::string_view goldLevelSec = "goldLevelSec";
  static constexpr std::string_view LimitLevelSec = "LimitLevelSec";
  static constexpr std::string_view secGoldLevelDay = "secGoldLevelDay";

  static constexpr int manuFactureNeedSec = 14400;
  static constexpr int lotteryNeedSec = 21600;
  static constexpr int ADDITIONALSec = 86400;
  static constexpr int pushGiftNeedSec = 1800;
  static constexpr int LimitGiftNeedSec = 14400;
  static constexpr int NumGiftNeedSec = 86400;
  static constexpr int videoMainNeedSec = 600;
  static constexpr int videoBoxNeedSec = 7200;
  static constexpr int videoShopNeedSec = 3600;
  static constexpr int BossLevelTimeSec = 43200;
  static constexpr int GoldLevelSec = 3600;

  // The currency word of each bonus window.
  static constexpr std::array<std::string_view, 3> secADD{"GOLD", "DIAMOND", "DNA"};

  // Seconds since 1970-01-01 00:00 UTC. A true count, so that the clocks keep their time when the zone's
  // offset changes with daylight saving.
  static int getNowSec();
  // The local date and time of 1970-01-01 00:00 UTC.
  static LocalTime startTime();
  static std::string secToStr(int needSec);

  static void setManufactureSec();
  static std::string getFreeManufacNeedSec();
  static void setLotterySec();
  static std::string getLotteryNeedSec();

  // `num` not 0 starts the offer of `id`; 0 clears the clock and the offer.
  static void setPushGiftSec(int id, int num);
  static std::string getPushGiftNeedSec();
  static int getPushGiftType();

  static void setVideoMainSec();
  static std::string getVideoMainNeedSec();
  static void setVideoBoxSec();
  static std::string getFreeBoxNeedSec();
  // `num` not 0 adds to the count; 0 clears it.
  static void setVideoBoxNum(int num);
  static int getVideoBoxNum();
  static void setShopNeedSec();
  static std::string getFreeShopNeedSec();

  static void setLimitGiftSec(int num);
  static std::string getLimitGiftNeedSec();
  static void setNumGiftSec(int num);
  // The time to the next local midnight.
  static std::string getNumGiftNeedSec();
  static bool getNumGiftNeedDay();

  // Starts window `num` of `secADD` when `time` is 0 and ends it otherwise: the other way round from the
  // other setters' flags, as the store relies on.
  static void setADDITIONALSec(int num, int time);
  static std::string getADDITIONALSec(int num);
  // Seconds left in bonus window `num`: 0 or less once it has closed or was never opened.
  static int getADDITIONALRemainderSec(int num);

  static void setItemSec(int id, int num);
  static void setItemSec(std::string_view id, int num);
  static std::string getItemNeedSec(int id, int time);
  static int getItemRemainderSec(int id, int time);

  static void setWeaponCreatSec(std::string_view name, int num);
  static void setWeaponUpSec(std::string_view name, int num);
  static void setNpcUpCreatSec(std::string_view name, int num);

  static void setRoleUpSec(const DataCenter::RoleData& rd, int num);
  static std::string getRoleUpNeedSec(const DataCenter::RoleData& rd);
  static int getRoleUpRemindSec(const DataCenter::RoleData& rd);
  // Whether the upgrade clock of `rd` was started at all.
  static bool isRoleUpRunning(const DataCenter::RoleData& rd);

  static void setLimitLevelTime(int LevelId);
  static std::string getLimitLevelSec(int LevelId);

  // Today's count of gold levels, and the day it belongs to.
  static void setGoldLevelTime(int num);
  // Spends `num` of today's count and starts the pause.
  static void setGoldLevelTimeAndSec(int num);
  static int getGoldLevelTime();
  static std::string getGoldLevelSec();
  static bool getGoldLevelTimeToDay();

  // Opens boss window `num`, which ends at the next noon or midnight.
  static void setBossLevel(int num);
  static int getBossLevel();
  static int getBossLevelTime();
  static std::string getBoosLevelSec();
  // When the window is over, opens the first one again and says so.
  static bool CheckBossIsUnlock();

  // The membership period starts today.
  static void SetVipTime();
  // Runs `action` once the period is 30 days old or more; it runs once per period, and never when no
  // period was started or its date cannot be read.
  static void ResetVipTime(const std::function<void()>& action);
  static constexpr int kVipPeriodDays = 30;

 private:
  static void SetStamp(std::string_view key, bool start);
  static int Stamp(std::string_view key);
  static int Remaining(std::string_view key, int duration);
  static std::string Today();
};
