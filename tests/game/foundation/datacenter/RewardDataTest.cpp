/*
 * Exercises the reward side of the saved game through its static managers: store packs,
 * achievements, daily missions, logon awards, level gifts and a damaged save. The tests act on a
 * manager and read the result from the entries it hands back. Several then call Restart() to check
 * what was read back from Prefs, and after it they fetch entries again instead of using the old
 * pointers. Where exact rows matter, a test replaces the XML with AddFile and restarts before
 * reading the managers.
 */
#include <set>

#include <gmock/gmock.h>

#include "engine/storage/Prefs.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/datacenter/AchievementDataManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/DailyMissionSystem.h"
#include "game/foundation/datacenter/DataManager.h"
#include "game/foundation/datacenter/EachLevelGiftSystem.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/LevelPassGiftSystem.h"
#include "game/foundation/datacenter/LogonAwardSystem.h"
#include "game/foundation/datacenter/StoreDataManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "support/RunTest.h"

namespace DataCenter {
namespace {

using testing::StartsWith;

using RewardData = Testing::RunTest;

TEST_F(RewardData, DailyGiftsCountTodaysPurchasesAndPacksSellOnceOrAgain) {
  // The list holds pointers to the manager's own entries, so Count read through them follows the
  // Buy calls without another fetch.
  const auto dailies = StoreDataManager::GetCountLimitGifts();
  ASSERT_GE(dailies.size(), 3u);
  StoreDataManager::Buy(dailies[0]->ID);
  StoreDataManager::Buy(dailies[0]->ID);
  EXPECT_EQ(dailies[0]->Count, 2);
  EXPECT_FALSE(StoreDataManager::IsAllLimitGiftsBought());
  // For the first gift this is the third purchase, 2 + 1 = 3, the count expected after the
  // restart.
  for (StoreData* gift : dailies) StoreDataManager::Buy(gift->ID);
  EXPECT_TRUE(StoreDataManager::IsAllLimitGiftsBought());
  const int first = dailies[0]->ID;
  Restart();
  EXPECT_EQ(StoreDataManager::GetStoreData(first)->Count, 3);
  StoreDataManager::ResetCountLimitGifts();
  EXPECT_EQ(StoreDataManager::GetStoreData(first)->Count, 0);

  // The monthly card is a pack that can be bought again; the starter pack only once.
  StoreDataManager::Buy(9013);
  StoreDataManager::Buy(9013);
  // Two purchases leave the card currency at 1, not 2, so the second one does not add up.
  EXPECT_FALSE(StoreDataManager::GetStoreData(9013)->Purchased);
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::MONTHLY_CARD), 1);
  // Read after the card purchases, so that whatever they granted stays out of the 10000 difference
  // below.
  const int gold = ItemDataManager::GetCurrency(CommonDataType::GOLD);
  // Takes the number of a charge point, not a store ID: charge point 18 leads to entry 9018.
  StoreDataManager::BuyChargePoint(18);
  EXPECT_TRUE(StoreDataManager::GetStoreData(9018)->Purchased);
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::GOLD), gold + 10000);
  EXPECT_THAT(Prefs::GetString("StoreDatas"), StartsWith(R"({"StoreDatas":[{"ID":)"));
}

// No Buy call is made here: owning the contents is what sets Purchased. Item 2005 is enough for
// 9030, while 9042 still waits for weapon 2102 after 2012 has arrived.
TEST_F(RewardData, OwningEverythingInAPackMarksItBought) {
  EXPECT_FALSE(StoreDataManager::GetStoreData(9030)->Purchased);
  ItemDataManager::CollectItem(2005, 1);
  EXPECT_TRUE(StoreDataManager::GetStoreData(9030)->Purchased);
  ItemDataManager::CollectItem(2012, 1);
  EXPECT_FALSE(StoreDataManager::GetStoreData(9042)->Purchased) << "the rifle in it is still locked";
  // This weapon comes through Unlock and not through CollectItem, so both routes have to reach the
  // state of the pack.
  WeaponDataManager::Unlock(2102);
  EXPECT_TRUE(StoreDataManager::GetStoreData(9042)->Purchased);
}

TEST_F(RewardData, PushedGiftBeatsTheBestWeaponAndOnlySometimesTheNextOne) {
  std::set<int> pushed;
  // The pick is random. Fixed seeds make the draws repeatable, and the set gathers the distinct
  // outcomes of forty of them.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Random().Seed(seed);
    const StoreData* gift = StoreDataManager::GetPushGift();
    ASSERT_TRUE(gift);
    pushed.insert(gift->ID);
  }
  EXPECT_EQ(pushed, std::set<int>{9030}) << "the first pack is never passed over";

  StoreDataManager::Buy(9030);
  pushed.clear();
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Random().Seed(seed);
    pushed.insert(StoreDataManager::GetPushGift()->ID);
  }
  // Equality asks for two things: both packs turn up within the forty draws, and none of these
  // draws goes as far as 9038.
  EXPECT_EQ(pushed, (std::set<int>{9036, 9037}));

  for (int pack : {9036, 9037, 9038}) StoreDataManager::Buy(pack);
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    Random().Seed(seed);
    EXPECT_EQ(StoreDataManager::GetPushGift()->ID, 9039) << "the last candidate stays";
  }
  StoreDataManager::Buy(9039);
  // With the last candidate bought the result is null, so a caller has to check it before reading
  // the ID.
  EXPECT_FALSE(StoreDataManager::GetPushGift());
}

TEST_F(RewardData, AchievementsAddOrReplaceAndKeepCountingWhenComplete) {
  AchievementData* kills = AchievementDataManager::GetAchievementData(AchievementType::KILL_ENEMY);
  const int goal = kills->TargetValue[0];
  // Kills add to the stored value: goal - 1 and then 1 land exactly on the goal, which already
  // counts as reached.
  AchievementDataManager::SetAchievementValue(AchievementType::KILL_ENEMY, goal - 1);
  EXPECT_FALSE(kills->Reached);
  AchievementDataManager::SetAchievementValue(AchievementType::KILL_ENEMY, 1);
  EXPECT_TRUE(kills->Reached);
  EXPECT_TRUE(AchievementDataManager::CheckAchievement());
  EXPECT_EQ(AchievementDataManager::Achievements().front().get(), kills) << "an award waiting comes first";
  EXPECT_EQ(AchievementDataManager::GetDescribe(kills), GlobalData::GetText(kills->Describe));

  // Each call moves up one level, so one call for each target value ends in Completed. The calls
  // do not wait for the later goals to be met.
  for (size_t level = 0; level < kills->TargetValue.size(); ++level) AchievementDataManager::EarnAward(kills);
  EXPECT_TRUE(kills->Completed);
  EXPECT_EQ(AchievementDataManager::Achievements().back().get(), kills);
  // The million is added to the earlier kills, hence "greater than" below. Reached stays off
  // because no goal is left.
  AchievementDataManager::SetAchievementValue(AchievementType::KILL_ENEMY, 1'000'000);
  EXPECT_FALSE(kills->Reached);
  EXPECT_GT(kills->CurrentValue, 1'000'000);

  AddFile("DataConfig/AchievementData.xml", R"(<AchievementDatas>
  <AchievementData ID="1" Type="24" Tag="2" Describe="X #value#" TargetValue="10,20" AwardItem="1,1" AwardCount="5,5" />
</AchievementDatas>)");
  // The row has two goals, so the saved level 9 is cut to 2, which also makes it complete.
  Prefs::SetString("AchievementDatas", R"({"AchievementDatas":[{"ID":1,"CurrentValue":50,"Level":9}]})");
  Restart();
  AchievementData* spent = AchievementDataManager::GetAchievementData(1);
  EXPECT_EQ(spent->Level, 2) << "a saved level past the goals is kept within them";
  EXPECT_TRUE(spent->Completed);
  // This row replaces its value instead of adding to it: the saved 50 becomes 3, not 53.
  AchievementDataManager::SetAchievementValue(AchievementType::USE_GOLD, 3);
  EXPECT_EQ(spent->CurrentValue, 3);
  // With no goal left to put in, the placeholder stays in the text as it is.
  EXPECT_EQ(AchievementDataManager::GetDescribe(spent), "X #value#");
}

TEST_F(RewardData, TodaysMissionsFollowProgressAndCompleteAllComesLast) {
  // A new player is at level 1, inside the range of the first three rows but below the 11 of the
  // fourth, so three missions are expected.
  AddFile("DataConfig/DailyMission.xml", R"(<DailyMissions>
  <DailyMission ID="1" Type="1" TargetValue="1" LevelRange="1,30" AwardID="2" AwardCount="5" />
  <DailyMission ID="2" Type="4" TargetValue="3" LevelRange="1,30" AwardID="1" AwardCount="5" />
  <DailyMission ID="3" Type="5" TargetValue="1" LevelRange="1,30" AwardID="1" AwardCount="5" />
  <DailyMission ID="4" Type="9" TargetValue="1" LevelRange="11,30" AwardID="1" AwardCount="5" />
</DailyMissions>)");
  Restart();
  const auto& today = DailyMissionSystem::GetCurrentMissions();
  ASSERT_EQ(today.size(), 3u);
  DailyMissionSystem::SetDailyMission(DailyMissionType::KILL_ZOMBIE, 3);
  EXPECT_FALSE(DailyMissionSystem::IsAllComplete());
  EXPECT_EQ(today.front()->Type, DailyMissionType::COMPLETE_ALL);
  EXPECT_EQ(today.front()->State, DailyMission::Running);
  DailyMissionSystem::SetDailyMission(DailyMissionType::HEAD_SHOOT, 1);
  // No call names COMPLETE_ALL: finishing the last ordinary mission completes it.
  EXPECT_EQ(today.front()->State, DailyMission::Complete);
  DailyMissionSystem::GetAward(today.back());
  Restart();
  const auto& read = DailyMissionSystem::GetCurrentMissions();
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read.back()->State, DailyMission::Awarded);
  EXPECT_EQ(read.front()->State, DailyMission::Complete);

  AddFile("DataConfig/DailyMission.xml", R"(<DailyMissions>
  <DailyMission ID="4" Type="9" TargetValue="1" LevelRange="11,30" AwardID="1" AwardCount="5" />
</DailyMissions>)");
  Restart();
  // Draws the list again from the replaced table. Its one row starts at level 11, so nothing fits
  // and callers cannot count on a first entry.
  DailyMissionSystem::ResetDailyMission();
  EXPECT_TRUE(DailyMissionSystem::GetCurrentMissions().empty()) << "the first level offers no random mission";
}

TEST_F(RewardData, LogonDaysOpenOneAwardEachAndStopAdvertisingAtThirty) {
  // Before the first logon no award is open, yet the second day is already the one to recommend.
  EXPECT_FALSE(LogonAwardSystem::GetCurrentLogonAward());
  EXPECT_EQ(LogonAwardSystem::GetRecommendAward()->ID, 2);
  LogonAwardSystem::SetLogon();
  LogonAward* first = LogonAwardSystem::GetCurrentLogonAward();
  ASSERT_EQ(first->ID, 1);
  EXPECT_TRUE(LogonAwardSystem::CanReceive());
  LogonAwardSystem::SetAwardReceived(first);
  EXPECT_TRUE(LogonAwardSystem::CanReceiveAgain());
  Restart();
  EXPECT_EQ(LogonAwardSystem::GetLogonAward(1)->State, LogonAward::Received);
  EXPECT_FALSE(LogonAwardSystem::CanReceiveAgain()) << "the second helping is only offered in the same run";
  EXPECT_EQ(Prefs::GetInt("LogonDaysSaveKey"), 1);

  // The saved 45 reads as 30 and the next logon stores 31, not 46: the count is cut before it is
  // stepped.
  Prefs::SetInt("LogonDaysSaveKey", 45);
  Restart();
  EXPECT_FALSE(LogonAwardSystem::GetRecommendAward());
  EXPECT_EQ(LogonAwardSystem::GetLogonDays(), 30);
  LogonAwardSystem::SetLogon();
  EXPECT_EQ(Prefs::GetInt("LogonDaysSaveKey"), 31);
}

TEST_F(RewardData, EachLevelGiftsPayOnlyWithThePackAndLevelPassGiftsGoInOrder) {
  EachLevelGiftSystem::SetReceiveState();
  EXPECT_EQ(EachLevelGiftSystem::GetReachGifts(), 0);
  for (int win = 0; win < 5; ++win)
    CheckpointDataManager::SetCheckpointPassed(CheckpointDataManager::GetCurrentCheckpoint());
  // Called again after the five wins so that the gifts take them into account before the count is
  // read.
  EachLevelGiftSystem::SetReceiveState();
  EXPECT_EQ(EachLevelGiftSystem::GetReachGifts(), 2);
  EXPECT_FALSE(EachLevelGiftSystem::CanReceive());
  // Two gifts are reached already; only this currency makes them receivable.
  ItemDataManager::SetCurrency(CommonDataType::EACH_LEVEL_AWARD_GIFT, 1);
  EXPECT_TRUE(EachLevelGiftSystem::CanReceive());
  EXPECT_FALSE(EachLevelGiftSystem::isAllReceived());

  const int first = LevelPassGiftSystem::GetCurrentData()->ID;
  LevelPassGiftSystem::SetReceived(first);
  Restart();
  EXPECT_NE(LevelPassGiftSystem::GetCurrentData()->ID, first);
  EXPECT_EQ(EachLevelGiftSystem::GetReachGifts(), 2);
}

TEST_F(RewardData, ADamagedSaveCostsOnlyItsOwnManager) {
  ItemDataManager::CollectItem(2005, 1);
  StoreDataManager::Buy(9011);
  // Forty characters keep the opening of the JSON but not its closing brackets, so the text cannot
  // be parsed.
  Prefs::SetString("StoreDatas", Prefs::GetString("StoreDatas").substr(0, 40));
  Restart();
  EXPECT_EQ(WeaponDataManager::GetWeaponData(2005)->State, WeaponState::待升级);
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::DOUBLE), 1);
  // Reads the store before the errors are counted, so that its load has run by then. One error
  // means the other saves were read without complaint.
  StoreDataManager::StoreDatas();
  EXPECT_EQ(TakeErrors().size(), 1u);
  EXPECT_TRUE(Prefs::HasKey(DataManager::UnreadableKey("StoreDatas")));
}

}  // namespace
}  // namespace DataCenter
