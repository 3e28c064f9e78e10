#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/LanguageData.h"
#include "game/foundation/Singleton.h"

namespace DataCenter {
struct WeaponData;
struct DebrisData;
}  // namespace DataCenter

enum class GAME_AD_POSITION;

// The run's global state that is neither a table nor a saved record: the player's settings, the day's
// counters and allowances, the tutorial flags, the energy pool, the language and its texts. Settings and
// counters are written to the preference store by their setters at once.
class GlobalData : public Singleton<GlobalData> {
 public:
  static void Reflect(Schema<GlobalData>& schema) {
    schema.Field("isDebug", &GlobalData::isDebug).Field("IngoreChange", &GlobalData::IngoreChange);
  }

  static constexpr int TimeToDiamond = 10;
  // Seconds for one energy point to come back.
  static constexpr int EnergyRecoveryTime = 900;
  static constexpr int BaseEnergy = 8;
  static constexpr int VipLoginReward = 80;
  static constexpr int PickDNA = 10;
  static constexpr std::string_view AnimatorOpen = "Open";
  static constexpr std::string_view AnimatorCardOpen = "OpenCard";
  static constexpr std::string_view ServerPath = "";
  static constexpr std::string_view VersionText = "Version_2.0";
  static constexpr std::string_view CompensateVersion = "V2.0";

  static constexpr std::string_view PlayerSaveKey = "SAVE_KEY_PLAYER";
  static constexpr std::string_view SensitivitySaveKey = "SAVE_KEY_SENSITIVITY";
  static constexpr std::string_view ShootingModeSaveKey = "SAVE_KEY_SHOOTINGMODE";
  static constexpr std::string_view MusicSaveKey = "SAVE_KEY_MUSIC";
  static constexpr std::string_view SoundSaveKey = "SAVE_KEY_SOUND";
  static constexpr std::string_view DateSaveKey = "SAVE_KEY_DATE";
  static constexpr std::string_view LanguageSaveKey = "SAVE_KEY_LANGUAGE";
  static constexpr std::string_view VIPGiftSaveKey = "SAVE_KEY_VIPGIFT";
  static constexpr std::string_view TimeVIPGiftSaveKey = "SAVE_KEY_TIMEVIPGIFT";
  static constexpr std::string_view FreeCopperChestSaveKey = "SAVE_KEY_FREECOPPERCHEST";
  static constexpr std::string_view AdSilverBoxSaveKey = "SAVE_KEY_SLIVERBOX_ADVERTISEMENT";
  static constexpr std::string_view DailyMissionSaveKey = "SAVE_KEY_DAILYMISSION";
  static constexpr std::string_view MonthlyCard = "MONTHLY_CARD";
  static constexpr std::string_view MonthlyCardDailyAward = "MONTHLY_CARD_DAILY_AWARD";
  static constexpr std::string_view VipDailyAward = "VIP_DAILY_AWARD";
  static constexpr std::string_view CommonItemSaveKey = "CommonItemDatas";
  static constexpr std::string_view WeaponSaveKey = "WeaponDatas";
  static constexpr std::string_view EquipmentSaveKey = "EquipmentDatas";
  static constexpr std::string_view PropSaveKey = "PropDatas";
  static constexpr std::string_view DebrisSaveKey = "DebrisDatas";
  static constexpr std::string_view AchievementSaveKey = "AchievementDatas";
  static constexpr std::string_view RoleSaveKey = "RoleDatas";
  static constexpr std::string_view TalentSaveKey = "TalentDatas";
  static constexpr std::string_view CheckpointSaveKey = "CheckpointDatas";
  static constexpr std::string_view StoreSaveKey = "StoreDatas";
  static constexpr std::string_view BoxSaveKey = "BoxDatas";
  static constexpr std::string_view LevelPassGiftSaveKey = "LevelPassGiftDatas";
  static constexpr std::string_view DayAdSkipSaveKey = "DayAdSkipSaveKey";
  static constexpr std::string_view DayMainSaveKey = "DayMainSaveKey";
  static constexpr std::string_view FreeLotterySaveKey = "FREE_LOTTERY_TIMES";
  static constexpr std::string_view AdvertisementLotterySaveKey = "AD_LOTTERY_TIMES";
  static constexpr std::string_view SNIPE_GUIDE_RECORDER = "SNIPE_GUIDE_RECORDER";
  static constexpr std::string_view EnergySaveKey = "GameEnergyTimer";
  static constexpr std::string_view EnergyStampName = "Energy";
  // The membership tier, kept so that a paid membership lasts past a restart.
  static constexpr std::string_view MemberIndexSaveKey = "MEMBER_INDEX";

  static constexpr std::string_view FirstMoveSaveKey = "FirstMoveSaveKey";
  static constexpr std::string_view FirstShootSaveKey = "FirstShootSaveKey";
  static constexpr std::string_view FirstPaoTaiSaveKey = "FirstPaoTaiSaveKey";
  static constexpr std::string_view FirstMedicSaveKey = "FirstMedicSaveKey";
  static constexpr std::string_view FirstShouLeiSaveKey = "FirstShouLeiSaveKey";
  static constexpr std::string_view FirstWeaponSaveKey = "FirstWeaponSaveKey";
  static constexpr std::string_view FirstEquipMentSaveKey = "FirstEquipMentSaveKey";
  static constexpr std::string_view FirstTalentSaveKey = "FirstTalentSaveKey";
  static constexpr std::string_view FirstBoxSaveKey = "FirstBoxSaveKey";
  static constexpr std::string_view FirstBoxGuideSaveKey = "FirstBoxGuideSaveKey";
  static constexpr std::string_view FirstAdviceSaveKey = "FirstAdviceSaveKey";
  static constexpr std::string_view FirstSpecialSaveKey = "FirstSpecialSaveKey";

  GlobalData();
  ~GlobalData() override;

  // The screen's width and height in pixels.
  static Vec2 ScreenSize();

  // Developer switches, set by the template: skip the first-level start and several tutorials; show the
  // chapter map's pass button.
  bool isDebug = true;
  bool IngoreChange = true;
  // The one-time compensation for players coming from an older version is still to be paid.
  bool UpdateCompensate = false;
  int CheckpointFinishTimes = 0;
  int InGameWeaponIndex = 0;
  int selectWeapon = 0;
  int selectProp = 0;
  int GameGoldCoins = 0;
  int GameDNA = 0;
  DataCenter::WeaponData* UnlockWd = nullptr;
  DataCenter::WeaponData* UnlockShowWd = nullptr;
  std::vector<DataCenter::DebrisData*> ListGameDebris;
  std::vector<DataCenter::DebrisData*> ListDropDebris;
  int InGameState = 0;
  DataCenter::DebrisData* InGameCurItem = nullptr;
  // Seconds until the pool is full again.
  float EnergyTimer = 0;
  LanguageEnum CurrentLanguage = LanguageEnum::English;
  std::map<std::string, std::string, std::less<>> Language;
  int sensitivity = 15;
  int shooting_mode = 0;
  int firstBox = 1, firstMove = 1, firAdvice = 1, firstSpecial = 1, firstShoot = 1, firstTalent = 1,
      firstEquipMent = 3, firstBoxGuide = 1, firstWeapon = 2, firstMedic = 2, firstShouLei = 2,
      firstPaoTai = 1;
  int todayVIPReward = 1;
  // Seconds played in the running level.
  float GameTimes = 0;

  // 0 none, 1 weekly, 2 monthly, 3 yearly.
  int MemberIndex() const { return memberIndex_; }
  void SetMemberIndex(int tier);

  // The text of `str` in the current language; `str` itself when the table has no such key, or before
  // there is a `GlobalData`.
  static std::string GetText(std::string_view str);
  void SetGameLanguage(LanguageEnum lan);
  LanguageEnum GetCurrentLanguage() const { return CurrentLanguage; }
  static std::string GetSystemLanguage();
  // The texts of one language by key; empty for a language the table has no column for.
  static std::map<std::string, std::string, std::less<>> FilterLanguage(LanguageEnum lan);

  // Energy: a debt of seconds against a wall-clock stamp, so it comes back while the game is closed.
  int GetMaxEnergy() const;
  int GetEnergy();
  // Adds `value` points; a negative value spends.
  void SetEnergy(int value);
  // Seconds to the next point; 0 on a whole point.
  float GetEnergyRecoveryTime();
  void EnergyBackToFull();
  void SetEnergyTimer();

  // The diamond price of finishing a timer that has `sec` seconds left.
  static int GetSkipDiamond(int sec);
  // 2 while the double-reward item is owned, plus 0.1 while the VIP item is.
  static float RewardRatio();

  // The day's remote allowance of an advert place (its parameter reads "on_count", as "1_3"); the default
  // text is used when the remote one is malformed. Kept with the advert funnel.
  static int ParseServerAdvertisementData(GAME_AD_POSITION position, std::string_view def);

  // The money, advert and share funnels, kept with the publisher services. Nothing happens inside the call;
  // the result comes in a later frame, or never, and a page that has closed by then still gets its grant.
  //
  // Charges charge point `id` and runs `success` once it is paid; `success` grants the goods. The first
  // payment of an install also brings 3 golden boxes. A failure shows "BUY_FAILED".
  //
  // One order is out at a time: while one waits for its answer, another is refused before it reaches the
  // store, so a second tap is never charged. False when nothing was sent (refused, or a charge point the
  // pay configuration lacks); then `success` never runs.
  static bool DoCharge(int id, Action success);
  // The step from plan `oldId` to the longer plan `newId` at the upgrade price, under the same one-order
  // rule.
  static bool DoUpgradeCharge(int newId, int oldId, int path, Action success);
  // True from a sent order until its answer, paid or not.
  static bool ChargePending();
  // A rewarded advert at `pos`: `callback` runs when it counts as watched, `callback_1` when it does not (the
  // player is told why). Either may be none. For `pos` 0 or above nothing happens and neither ever runs.
  static void ShowAdvertisement(int pos, Action callback, Action callback_1);
  static void ShowAdvertisement(GAME_AD_POSITION pos, Action callback, Action callback_1) {
    ShowAdvertisement(static_cast<int>(pos), std::move(callback), std::move(callback_1));
  }
  // Once a day, and one at a time: shares through the publisher service and runs `callback` on success.
  static void FacebookShare(Action callback);
  // Grants the paid orders that were not delivered before; the title page calls it. A later call does
  // nothing more.
  static void CheckMissOrder();

  // Runs once a day, at the first start of the day.
  void ResetNewDay();

  static std::string GameVersion();
  static void SetGameVersion(std::string_view version);
  static int GameLogonTimes();
  static void SetGameLogonTimes(int value);
  int Sensitivity() const { return sensitivity; }
  void SetSensitivity(int value);
  int ShootingMode() const { return shooting_mode; }
  void SetShootingMode(int value);
  static int DebrisDropCount();
  static void SetDebrisDropCount(int value);
  static int FreeLotteryTimes();
  static void SetFreeLotteryTimes(int value);
  static int AdvertisementLotteryTimes();
  static void SetAdvertisementLotteryTimes(int value);
  static int FinishPageAdvertisement();
  static void SetFinishPageAdvertisement(int value);
  static int MainPageAdvertisementCount();
  static void SetMainPageAdvertisementCount(int value);
  static int SpeedUpAdvertisementCount();
  static void SetSpeedUpAdvertisementCount(int value);
  static int StorePageAdvertisement();
  static void SetStorePageAdvertisement(int value);
  static int SliverBoxAdvertisement();
  static void SetSliverBoxAdvertisement(int value);
  static int AdvertisementReviveTimes();
  static void SetAdvertisementReviveTimes(int value);
  static int PushAdevertisementCounts();
  static void SetPushAdevertisementCounts(int value);
  static int FreeCopperChestCount();
  static void SetFreeCopperChestCount(int value);
  static int FacebookNoticeCounts();
  static void SetFacebookNoticeCounts(int value);
  static int BecomeMemberDays();
  static void SetBecomeMemberDays(int value);
  static bool DailyMemberRemind();
  static void SetDailyMemberRemind(bool value);
  static int RacingTimes();
  static void SetRacingTimes(int value);
  int TodayVIPReward() const { return todayVIPReward; }
  void SetTodayVIPReward(int value);

  int FirstMove() const { return firstMove; }
  void SetFirstMove(int value);
  int FirstShoot() const { return firstShoot; }
  void SetFirstShoot(int value);
  int FirstPaoTai() const { return firstPaoTai; }
  void SetFirstPaoTai(int value);
  int FirstMedic() const { return firstMedic; }
  void SetFirstMedic(int value);
  int FirstShouLei() const { return firstShouLei; }
  void SetFirstShouLei(int value);
  int FirstWeapon() const { return firstWeapon; }
  void SetFirstWeapon(int value);
  int FirstEquipMent() const { return firstEquipMent; }
  void SetFirstEquipMent(int value);
  int FirstTalent() const { return firstTalent; }
  void SetFirstTalent(int value);
  int FirstBox() const { return firstBox; }
  void SetFirstBox(int value);
  int FirstBoxGuide() const { return firstBoxGuide; }
  void SetFirstBoxGuide(int value);
  int FirAdvice() const { return firAdvice; }
  void SetFirAdvice(int value);
  int FirstSpecial() const { return firstSpecial; }
  void SetFirstSpecial(int value);

 private:
  void OnCreate() override;
  void OnFirstFrame() override;

  void CheckUpdateCompensate();
  void initData();
  void initLanguage();
  Routine NewDayAfterStart();
  void SaveEnergy();
  void RefreshTopBar();

  int memberIndex_ = 0;
};
