/*
 * Checks the player's persistent state in GlobalData: energy, daily allowances, language,
 * compensation and settings. Most tests start the game through Start(), change a value, move the
 * wall clock or the stored preferences, and start again to see what was kept or recomputed. Time
 * passes only through AdvanceWallClock() and SetLocalTime(), apart from the short StepFor() runs.
 * StartAgain() returns a new reference, and the tests do not use an older one after it.
 */
#include "FoundationTest.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Prefs.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/GlobalMessage.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/publisher/VantorSDK.h"

namespace {

using DataCenter::CommonDataType;
using DataCenter::ItemDataManager;
using Kestrune::MessageType;
using Testing::FoundationTest;

class Listener : public IMessageHandler {
 public:
  void HandleMessage(MessageType type) override { heard.push_back(type); }
  std::vector<MessageType> heard;
};

class GlobalDataTest : public FoundationTest {
 protected:
  // Starts the game as a player does and lets the new-day check run.
  GlobalData& Start() {
    Engine::Scenes::Load("MainScene");
    // The new-day check runs shortly after the scene has loaded, so values read before this wait
    // could still be those of the previous day.
    StepFor(0.6f);
    GlobalData* global = GlobalData::Instance();
    // An ASSERT cannot be used here, because it needs a function that returns void.
    EXPECT_NE(global, nullptr);
    return *global;
  }

  GlobalData& StartAgain() {
    Restart();
    return Start();
  }
};

TEST_F(GlobalDataTest, EnergyComesBackWhileTheGameIsClosed) {
  GlobalData& global = Start();
  EXPECT_EQ(global.GetMaxEnergy(), 8);
  EXPECT_EQ(global.GetEnergy(), 8);
  // The argument is a change and not a new value: 8 - 3 = 5.
  global.SetEnergy(-3);
  EXPECT_EQ(global.GetEnergy(), 5);

  AdvanceWallClock(899);
  GlobalData& later = StartAgain();
  // One point takes 900 seconds, so after 899 the energy is still 5 and one second is left.
  EXPECT_EQ(later.GetEnergy(), 5);
  EXPECT_FLOAT_EQ(later.GetEnergyRecoveryTime(), 1);
  AdvanceWallClock(1);
  // No frame has run since the clock moved, so the getter itself works out the energy from the
  // wall clock.
  EXPECT_EQ(later.GetEnergy(), 6);
  EXPECT_FLOAT_EQ(later.GetEnergyRecoveryTime(), 0);
  AdvanceWallClock(3 * 3600);
  // Three hours would be worth 12 points, but the pool stops at 8.
  EXPECT_EQ(StartAgain().GetEnergy(), 8);
}

TEST_F(GlobalDataTest, EnergyStaysWithinItsPool) {
  GlobalData& global = Start();
  global.SetEnergy(-100);
  EXPECT_EQ(global.GetEnergy(), 0);
  // EnergyTimer holds the seconds until the pool is full. Taking 100 empties it at 0, which leaves
  // 8 points of 900 seconds each.
  EXPECT_FLOAT_EQ(global.EnergyTimer, 8 * 900);
  global.SetEnergy(100);
  EXPECT_EQ(global.GetEnergy(), 8);
  EXPECT_FLOAT_EQ(global.EnergyTimer, 0);
  global.SetEnergy(-2);
  AdvanceWallClock(899);
  EXPECT_EQ(global.GetEnergy(), 6);
  EXPECT_FLOAT_EQ(global.GetEnergyRecoveryTime(), 1);
  global.EnergyBackToFull();
  EXPECT_EQ(global.GetEnergy(), 8);
}

TEST_F(GlobalDataTest, DaylightSavingNeitherEatsNorGivesEnergy) {
  // At 02:00 in spring the clocks jump to 03:00: ten minutes later are ten minutes, not seventy.
  SetLocalTime(2024, 3, 31, 1, 55);
  Start().SetEnergy(-2);
  AdvanceWallClock(10 * 60);
  // The local clock shows 03:05, which would look like 70 minutes and four points. The real 600
  // seconds are not enough for one.
  EXPECT_EQ(StartAgain().GetEnergy(), 6);

  // At 03:00 in autumn they go back to 02:00: twenty minutes later are not forty minutes before.
  SetLocalTime(2024, 10, 27, 2, 50);
  // Filling up first makes this part independent of the energy left by the spring case, so it
  // starts from 8 - 2 = 6.
  GlobalData::Instance()->EnergyBackToFull();
  GlobalData::Instance()->SetEnergy(-2);
  AdvanceWallClock(20 * 60);
  // 1200 real seconds give one point, although the local clock has gone from 02:50 to 02:10.
  EXPECT_EQ(StartAgain().GetEnergy(), 7);
}

TEST_F(GlobalDataTest, MembersAndVipOwnersHoldMoreEnergyAndTheTierOutlastsARestart) {
  GlobalData& global = Start();
  global.SetMemberIndex(2);
  EXPECT_EQ(global.GetMaxEnergy(), 10);
  ItemDataManager::SetCurrency(CommonDataType::VIP, 1);
  // Tier 2 adds 2 to the basic 8, and owning VIP adds another 8 on top: 18 in all.
  EXPECT_EQ(global.GetMaxEnergy(), 18);
  EXPECT_FLOAT_EQ(GlobalData::RewardRatio(), 1.1f);
  GlobalData& restarted = StartAgain();
  EXPECT_EQ(restarted.MemberIndex(), 2);
  EXPECT_EQ(restarted.GetMaxEnergy(), 18);
}

TEST_F(GlobalDataTest, SkipPriceGrowsWithTheMinutesLeft) {
  // Only full minutes count: 0 and 59 seconds cost the same, and the price moves at 60. Likewise
  // 599 still counts as nine minutes and 600 as ten.
  const std::pair<int, int> cases[] = {{0, 10},   {59, 10},  {60, 17},    {120, 23},
                                       {599, 58}, {600, 63}, {3600, 236}, {14400, 679}};
  for (const auto& [seconds, price] : cases) EXPECT_EQ(GlobalData::GetSkipDiamond(seconds), price) << seconds;
}

TEST_F(GlobalDataTest, NewDayResetsOncePerDateAcrossRestartsAndMidnight) {
  SetLocalTime(2024, 5, 6, 23, 50);
  GlobalData& global = Start();
  EXPECT_EQ(Prefs::GetString(GlobalData::DateSaveKey), "24.05.06");
  EXPECT_EQ(GlobalData::SpeedUpAdvertisementCount(), 3);
  EXPECT_EQ(global.TodayVIPReward(), 1);
  // These values differ from the ones a reset would write, so each check below can tell whether a
  // reset took place.
  GlobalData::SetSpeedUpAdvertisementCount(0);
  GlobalData::SetFreeLotteryTimes(0);
  Prefs::SetInt("BOSS_CHECKPOINT_0", 4);

  // Past midnight in the same run nothing is reset.
  AdvanceWallClock(20 * 60);
  StepFor(1);
  EXPECT_EQ(GlobalData::SpeedUpAdvertisementCount(), 0);
  // The clock goes back to the first date before the restart. This shows that a restart on the
  // same day does not reset anything either.
  AdvanceWallClock(-20 * 60);
  StartAgain();
  EXPECT_EQ(GlobalData::FreeLotteryTimes(), 0);

  AdvanceWallClock(20 * 60);
  StartAgain();
  EXPECT_EQ(Prefs::GetString(GlobalData::DateSaveKey), "24.05.07");
  EXPECT_EQ(GlobalData::SpeedUpAdvertisementCount(), 3);
  EXPECT_EQ(GlobalData::FreeLotteryTimes(), 1);
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(Prefs::GetInt("BOSS_CHECKPOINT_0", -1), 0);
  EXPECT_EQ(Prefs::GetInt("GOLD_CHECKPOINT"), 2);
  EXPECT_EQ(Prefs::GetString("SHARE_FACEBOOK"), "true");
}

TEST_F(GlobalDataTest, NewDayTakesTheRemoteAllowancesAndTheDefaultForAMalformedOne) {
  // The entries must be there before Start(), whose new-day check reads them. The part before the
  // underscore switches the allowance on or off and the part after it is the count: "1_5" gives 5
  // and "0_4" gives 0. "1" and "1_x" do not fit that form and fall back to the defaults.
  VantorSDK::serverDynamicData()["MAIN_PAGE"] = "1_5";
  VantorSDK::serverDynamicData()["STORE_PAGE"] = "0_4";
  VantorSDK::serverDynamicData()["RESULT_PAGE"] = "1";
  VantorSDK::serverDynamicData()["REVIVE_AD"] = "1_x";
  VantorSDK::serverDynamicData()["PUSH_AD"] = "1_2";
  Start();
  EXPECT_EQ(GlobalData::MainPageAdvertisementCount(), 5);
  EXPECT_EQ(GlobalData::StorePageAdvertisement(), 0);
  EXPECT_EQ(GlobalData::FinishPageAdvertisement(), 3);
  EXPECT_EQ(GlobalData::AdvertisementReviveTimes(), 1);
  EXPECT_EQ(GlobalData::PushAdevertisementCounts(), 2);
  EXPECT_EQ(GlobalData::SliverBoxAdvertisement(), 1);
}

TEST_F(GlobalDataTest, LanguageFollowsTheSystemUntilThePlayerChooses) {
  EXPECT_EQ(Start().GetText("BACK"), "Back");
  // An unknown key comes back as it is, so a missing text shows up on screen instead of an empty
  // one.
  EXPECT_EQ(GlobalData::Instance()->GetText("NO_SUCH_KEY"), "NO_SUCH_KEY");

  // A stored language would win over the system's, so it has to go before the system setting can
  // take effect.
  Prefs::DeleteKey(GlobalData::LanguageSaveKey);
  settings.device.language = "zh_TW";
  GlobalData& chinese = StartAgain();
  EXPECT_EQ(chinese.CurrentLanguage, LanguageEnum::Chinese);
  EXPECT_EQ(chinese.GetText("BACK"), "返回");

  Listener listener;
  GlobalMessage::Instance()->RegisterMessageHandler(&listener);
  chinese.SetGameLanguage(LanguageEnum::English);
  EXPECT_EQ(listener.heard, std::vector{MessageType::LanguageChanged});
  // The handler is a local object known to GlobalMessage by its address, so it is removed before
  // the restart and before it goes out of scope.
  GlobalMessage::Instance()->RemoveMessageHandler(&listener);
  // The system language is still zh_TW, so English here can only come from the player's stored
  // choice.
  EXPECT_EQ(StartAgain().GetText("BACK"), "Back");
  EXPECT_TRUE(GlobalData::FilterLanguage(static_cast<LanguageEnum>(9)).empty());
}

TEST_F(GlobalDataTest, CompensationIsDueOnceForAPlayerPastTheTenthLevel) {
  Start();
  EXPECT_FALSE(GlobalData::Instance()->UpdateCompensate);
  for (int index = 1; index <= 10; ++index) {
    DataCenter::CheckpointDataManager::SetCheckpointPassed(DataCenter::ChapterEnum::CHAPTERNAME_01, index);
  }
  // A stored key marks the check as done. Deleting it puts the player back into the state before
  // the check, now with ten levels passed.
  Prefs::DeleteKey("UpdateCompensate");
  EXPECT_TRUE(StartAgain().UpdateCompensate);
  // The start above has stored the key again, so the compensation is not due a second time.
  EXPECT_FALSE(StartAgain().UpdateCompensate);
}

TEST_F(GlobalDataTest, SettingsAndTutorialFlagsOutlastARestart) {
  GlobalData& global = Start();
  EXPECT_EQ(global.Sensitivity(), 15);
  EXPECT_EQ(global.FirstEquipMent(), 3);
  global.SetSensitivity(22);
  global.SetFirstShouLei(0);
  GlobalData::SetGameLogonTimes(-4);
  // A negative count is raised to 0. The next start then counts itself, which gives the 1 further
  // down.
  EXPECT_EQ(GlobalData::GameLogonTimes(), 0);
  GlobalData& restarted = StartAgain();
  // The fields are read directly here, which shows that the start itself loads them, without a
  // getter being called first.
  EXPECT_EQ(restarted.sensitivity, 22);
  EXPECT_EQ(restarted.firstShouLei, 0);
  EXPECT_EQ(GlobalData::GameLogonTimes(), 1);
  EXPECT_EQ(GlobalData::GameVersion(), "Version_2.0");
}

}  // namespace
