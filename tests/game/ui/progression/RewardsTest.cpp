/*
 * Plays the lobby's reward pages by tapping their buttons and checks what each one pays against
 * the balances the game keeps. Most tests follow one pattern: bring the save into a state where a
 * single reward is due, read the balance, tap twice in a row, and expect one payment. A new day is
 * made by moving the wall clock and restarting on the same save, since the day's rewards are
 * looked at again when the game starts. Adverts and gift codes are answered by the test itself,
 * which lets an answer arrive late or after its page has closed.
 */
#include "engine/ui/Controls.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/battle/DynamicData.h"
#include "game/foundation/datacenter/AchievementDataManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/DailyMissionSystem.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/LogonAwardSystem.h"
#include "game/ui/progression/AchievementPage.h"
#include "game/ui/progression/AdvertisementLotteryPage.h"
#include "game/ui/progression/AwardPopup.h"
#include "game/ui/progression/DailyMissionPage.h"
#include "game/ui/progression/DailyTaskMgr.h"
#include "game/ui/progression/LobbyRun.h"
#include "game/ui/progression/LogonAwardPage.h"
#include "game/ui/progression/MemberPages.h"

namespace {

using namespace DataCenter;

// Reads the balance anew on each call, so it can stand inside a wait condition as well as in a
// comparison.
int Gold() { return ItemDataManager::GetCurrency(CommonDataType::GOLD); }

class RewardsTest : public Testing::LobbyTest {
 protected:
  // The day begins in the afternoon, the game started on it.
  RewardsTest() {
    // The hour matters to the tests that advance the clock by parts of a day: from 15:00, eight
    // hours lead to 23:00 on the same date, and ten hours lead to 01:00 on the next.
    SetWallClock({.year = 2026, .month = 5, .day = 11, .hour = 15});
    RestartToLobby();
    StepFor(1);
  }

  // The game closed and started again on the same save, back in the lobby.
  void RestartToLobby() {
    // The order is fixed: the old game goes down, a new one begins, and only then is the lobby
    // entered. Tests carry ids across this call rather than pointers, and look missions, awards
    // and pages up again after it.
    Restart();
    Begin();
    EnterLobby();
  }

  // Passes the first levels up to `last` with the lobby's lessons behind the player, and starts the game on
  // the next day, as he would find it.
  void PlayUpTo(int last) {
    // Counting starts at level 3, so a `last` of 5 passes levels 3, 4 and 5, and a `last` below 3
    // passes none.
    for (int level = 3; level <= last; ++level)
      CheckpointDataManager::SetCheckpointPassed(ChapterEnum::CHAPTERNAME_01, level);
    GlobalData& global = *GlobalData::Instance();
    global.SetFirstWeapon(0);
    global.SetFirstBox(0);
    global.SetFirstBoxGuide(0);
    global.SetFirstTalent(0);
    // A whole day keeps the hour at 15:00, so the tests can go on counting hours from the
    // afternoon.
    AdvanceWallClock(24 * 3600);
    RestartToLobby();
    StepFor(1);
  }

  // Closes whatever the lobby offers by itself on arrival, taking nothing.
  void TakeAllPushes() {
    // Six rounds at most, so that a page which refuses to close fails the test that follows
    // instead of hanging it.
    for (int i = 0; i < 6 && Ui().CurrentPage && !Ui().IsCurrentPage(PageName::MainPage); ++i) {
      Ui().CurrentPage->Close();
      Step(2);
    }
  }

  // The page type has to match the name, as the result is dereferenced without a check. The second
  // of stepping lets the page finish opening before anything on it is tapped.
  template <class T>
  T& Open(PageName name) {
    Ui().ShowPage(name);
    StepFor(1);
    return *Page<T>(name);
  }

  // Today's mission with this id, or none.
  static DailyMission* Mission(int id) {
    for (DailyMission* mission : DailyMissionSystem::GetCurrentMissions()) {
      if (mission->ID == id) return mission;
    }
    return nullptr;
  }
  // The first of today's missions that counts something, rather than the rest of the day.
  static DailyMission* Counted() {
    // Gives null when nothing but the mission for completing all the others is offered, so the
    // caller has to check the result.
    for (DailyMission* mission : DailyMissionSystem::GetCurrentMissions()) {
      if (mission->Type != DailyMissionType::COMPLETE_ALL) return mission;
    }
    return nullptr;
  }
  static DailyMissionChild* Row(DailyMissionPage& page, int id) {
    const auto& missions = DailyMissionSystem::GetCurrentMissions();
    // The page's rows stand in the order of the mission list, so a mission's position is also its
    // row's. The loop stops at the shorter of the two lists, and a mission without a row gives
    // null.
    for (size_t i = 0; i < missions.size() && i < page.MissionChildren.size(); ++i) {
      if (missions[i]->ID == id) return page.MissionChildren[i].Get();
    }
    return nullptr;
  }
};

// Counts awards that wait to be taken, on whatever day they fell due. The log-on test compares two
// counts to see that a new day adds exactly one.
int Receivable() {
  const auto& awards = LogonAwardSystem::LogonAwards();
  return static_cast<int>(std::count_if(awards.begin(), awards.end(), [](const auto& award) {
    return award->State == LogonAward::Receivable;
  }));
}

// Every prize of the wheel is gold here, so that what a spin paid can be read off the purse.
void AllGold(AdvertisementLotteryPage& page, int count) {
  // The prizes belong to the open page, so this has to run after the page is shown and before the
  // spin. With equal prizes it makes no difference where the wheel stops.
  for (LotteryAward& award : page.LotteryAwards) {
    award.Type = LotteryAwardType::GOLD;
    award.Count = count;
  }
}

TEST_F(RewardsTest, OneAdvertSpinLeftPaysOneSpinHoweverOftenItIsTappedAndTheWheelCannotBeLeftMidSpin) {
  // Without free spins a tap has to ask for an advert, and the allowance leaves just one spin to
  // be earned that way.
  GlobalData::SetFreeLotteryTimes(0);
  GlobalData::SetAdvertisementLotteryTimes(1);
  auto& page = Open<AdvertisementLotteryPage>(PageName::AdvertisementLotteryPage);
  AllGold(page, 700);
  const int before = Gold();
  Tap(page.StartButton->Owner());
  // The second tap comes before either advert is answered, so two are watched for one remaining
  // spin. The allowance must end at 0, and the purse may grow by 700, not 1400.
  Tap(page.StartButton->Owner());
  EXPECT_EQ(WatchAll(), 2) << "each tap asked for an advert";
  EXPECT_EQ(GlobalData::AdvertisementLotteryTimes(), 0);
  EXPECT_EQ(Gold(), before) << "the wheel is still turning";
  Back();
  EXPECT_TRUE(page.Owner().IsActive()) << "a spin in hand holds the page";
  ASSERT_TRUE(StepUntil([&] { return Gold() != before; }, 15));
  EXPECT_EQ(Gold(), before + 700);
  TakeAward();
  // The extra two seconds give a second spin, had one been started, time to show up in the purse.
  StepFor(2);
  EXPECT_EQ(Gold(), before + 700);
  Tap(page.StartButton->Owner());
  EXPECT_EQ(WatchAll(), 0) << "no spin is left for the day";
}

TEST_F(RewardsTest, ADailyMissionPaysWhatItShowsOnceAndComesBackTheNextDayNotBefore) {
  // Daily missions are offered from level 6 on.
  PlayUpTo(7);
  TakeAllPushes();
  DailyMission* counted = Counted();
  ASSERT_NE(counted, nullptr);
  const int id = counted->ID;
  // Reporting the whole target value at once completes the mission without playing for it.
  DailyMissionSystem::SetDailyMission(counted->Type, counted->TargetValue);
  auto& page = Open<DailyMissionPage>(PageName::DailyMissionPage);
  DailyMissionChild* row = Row(page, id);
  ASSERT_NE(row, nullptr);
  // The row itself names the currency it pays, and its label is read before the tap, since taking
  // the award may change the row. A gain of 50 has to match a label of "X50".
  const auto paid = static_cast<CommonDataType>(row->ids.front());
  const std::string shown = row->AwardText01->GetText();
  const int before = ItemDataManager::GetCurrency(paid);
  Tap(row->FunctionButton->Owner());
  Tap(row->FunctionButton->Owner());
  EXPECT_EQ(fmt::format("X{}", ItemDataManager::GetCurrency(paid) - before), shown);
  EXPECT_EQ(Mission(id)->State, DailyMission::Awarded);
  TakeAward();

  // Later the same day the mission stays taken, across a restart as well.
  AdvanceWallClock(8 * 3600);
  RestartToLobby();
  ASSERT_NE(Mission(id), nullptr);
  EXPECT_EQ(Mission(id)->State, DailyMission::Awarded);
  // Past midnight the game starts a new day of missions.
  AdvanceWallClock(1 * 3600);
  RestartToLobby();
  StepFor(1);
  for (DailyMission* mission : DailyMissionSystem::GetCurrentMissions()) {
    SCOPED_TRACE(mission->ID);
    EXPECT_EQ(mission->State, DailyMission::Running);
    EXPECT_EQ(mission->CurrentValue, 0);
  }
}

TEST_F(RewardsTest, TheLogOnAwardIsTakenOnceADayAndTheNextDaysComesTomorrow) {
  // The log-on page greets players from level 5 on.
  PlayUpTo(5);
  auto* page = Page<LogonAwardPage>(PageName::LogonAwardPage);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->Owner().IsActive()) << "the lobby offers the day's award by itself";
  LogonAward* today = LogonAwardSystem::GetCurrentLogonAward();
  ASSERT_NE(today, nullptr);
  ASSERT_EQ(today->State, LogonAward::Receivable);
  const int day = today->ID;
  // The balance is read in the currency of today's award, which differs from day to day, so no
  // fixed type is assumed.
  const int before = ItemDataManager::GetCurrency(static_cast<CommonDataType>(today->AwardItem));
  LogonAwardChild* row = nullptr;
  const auto& awards = LogonAwardSystem::LogonAwards();
  for (size_t i = 0; i < awards.size() && i < page->LogonAwardChildren.size(); ++i) {
    if (awards[i]->ID == day) row = page->LogonAwardChildren[i].Get();
  }
  ASSERT_NE(row, nullptr);
  // The lobby's other offers of the day lie over it; the player puts them away first.
  for (int i = 0; i < 4 && !Ui().IsCurrentPage(PageName::LogonAwardPage); ++i) Back();
  ASSERT_TRUE(Ui().IsCurrentPage(PageName::LogonAwardPage));
  Tap(row->ReceiveButton->Owner());
  Tap(row->ReceiveButton->Owner());
  EXPECT_EQ(ItemDataManager::GetCurrency(static_cast<CommonDataType>(today->AwardItem)),
            before + today->AwardCount);
  EXPECT_EQ(today->State, LogonAward::Received);
  // Counted after today's award is taken, so it holds only awards left over from before. If none
  // are left, the next day has to show exactly one.
  const int waiting = Receivable();
  TakeAward();

  // This leads to 21:00 on the same date, where a restart must neither reopen the award nor add
  // one. The four hours further down cross midnight to 01:00.
  AdvanceWallClock(6 * 3600);
  RestartToLobby();
  EXPECT_EQ(LogonAwardSystem::GetLogonAward(day)->State, LogonAward::Received) << "later the same day";
  EXPECT_EQ(Receivable(), waiting);
  AdvanceWallClock(4 * 3600);
  RestartToLobby();
  StepFor(1);
  EXPECT_EQ(Receivable(), waiting + 1) << "the next day adds the next award";
  EXPECT_EQ(LogonAwardSystem::GetLogonAward(day + 1)->State, LogonAward::Receivable);
  EXPECT_TRUE(Page<LogonAwardPage>(PageName::LogonAwardPage)->Owner().IsActive());
}

TEST_F(RewardsTest, AGiftCodePaysOnItsAnswerEvenAfterThePageClosedAndARefusalSaysSo) {
  auto& page = Open<CDKeyPage>(PageName::CDKeyPage);
  page.Field->SetText("  wrong code ");
  Tap("Panel/Redeem", page.Owner());
  ASSERT_EQ(sent.size(), 1u);
  // The name of the receiver is made up by the game and travels inside the request, so it has to
  // be read from there before an answer can be posted back.
  const std::string refused = Testing::ReceiverIn(sent[0], "SDK_CDKEY_RESULT__");
  ASSERT_FALSE(refused.empty()) << sent[0];
  JavaMessages::Post(refused, "OnResult", R"({"status":0,"data":[]})");
  Step(2);
  EXPECT_TRUE(page.ErrorTip->Owner().IsActive());
  EXPECT_EQ(page.ErrorTip->GetText(), GlobalData::GetText("EXCHANGE_FAILED"));

  // Emptied so that the next request is again the only entry and can be read as the first.
  sent.clear();
  page.Field->SetText("GOODCODE");
  Tap("Panel/Redeem", page.Owner());
  ASSERT_EQ(sent.size(), 1u);
  const std::string receiver = Testing::ReceiverIn(sent[0], "SDK_CDKEY_RESULT__");
  // The player leaves for the store before the answer comes; the answer pays and leaves the store open.
  Back();
  EXPECT_FALSE(page.Owner().IsActive());
  Ui().ShowStorePage(0);
  StepFor(0.5f);
  const int diamonds = ItemDataManager::GetCurrency(CommonDataType::DIAMOND);
  const int gold = Gold();
  // Unlocking levels is no item, and is neither paid as one nor listed.
  JavaMessages::Post(receiver, "OnResult", R"({"status":1,"data":["1_2_100","3_1_5"]})");
  Step(2);
  // "1_2_100" pays 100 of item 2, the diamonds. "3_1_5" must leave the gold alone and add nothing
  // to the popup's list, which therefore holds the 2 only.
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::DIAMOND), diamonds + 100);
  EXPECT_EQ(Gold(), gold);
  EXPECT_TRUE(Ui().GetPage(PageName::StorePage)->Owner().IsActive());
  auto* award = Page<AwardPopup>(PageName::AwardPopup);
  ASSERT_NE(award, nullptr);
  EXPECT_EQ(award->AwardID, (std::vector<int>{2}));
}

TEST_F(RewardsTest, AMembersDiamondsArePaidOnceADay) {
  ItemDataManager::SetCurrency(CommonDataType::VIP, 1);
  // A value of 1 means the day's diamonds are still waiting, which is also what the last check of
  // this test expects after the next day begins.
  GlobalData::Instance()->SetTodayVIPReward(1);
  auto& popup = Open<VipDayRewardPopup>(PageName::VipDayRewardPopup);
  const int before = ItemDataManager::GetCurrency(CommonDataType::DIAMOND);
  // The popup exposes only the label, so the button is reached as its parent. The same object
  // serves again when the popup is shown a second time.
  const Object* confirm = popup.BtnTxt->Owner().Parent();
  Tap(*confirm);
  Tap(*confirm);
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::DIAMOND), before + VipDayRewardPopup::kDiamonds);
  EXPECT_FALSE(popup.Owner().IsActive());
  Ui().ShowPage(PageName::VipDayRewardPopup);
  StepFor(1);
  Tap(*confirm);
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::DIAMOND), before + VipDayRewardPopup::kDiamonds)
      << "the popup opened again the same day pays nothing";
  AdvanceWallClock(24 * 3600);
  RestartToLobby();
  StepFor(1);
  EXPECT_EQ(GlobalData::Instance()->TodayVIPReward(), 1) << "the next day's diamonds wait";
}

TEST_F(RewardsTest, KillsAndHeadShotsCountTowardTheDaysTasks) {
  DailyTaskMgr& tasks = *DailyTaskMgr::Instance();
  // The counters are read first and only their growth is checked, so tasks already under way do
  // not disturb the result.
  const int kills = tasks.GetDailyTaskNum(DailyTask::KILL_ZOMBIE);
  const int heads = tasks.GetDailyTaskNum(DailyTask::HEADSHOT);
  DynamicData& data = *DynamicData::Instance();
  data.DoKillEnemy();
  data.DoKillEnemy();
  data.DoHeadShot();
  EXPECT_EQ(tasks.GetDailyTaskNum(DailyTask::KILL_ZOMBIE), kills + 2);
  EXPECT_EQ(tasks.GetDailyTaskNum(DailyTask::HEADSHOT), heads + 1);
}

}  // namespace

namespace {

TEST_F(RewardsTest, AFeatsAwardIsTakenOnceHoweverFastItIsTapped) {
  AchievementData* feat = nullptr;
  for (const auto& each : AchievementDataManager::Achievements()) {
    const int id = each->AwardItem.empty() ? 0 : each->AwardItem[0];
    // The feat must pay item 1, 2 or 3, and its second target must lie above the first. With
    // targets of 10 and 50, a value of 10 completes the first stage and is still short of the
    // second, so `Reached` has to fall back to false once the award is taken.
    if (!each->Reached && id >= 1 && id <= 3 && each->TargetValue.size() > 1 &&
        each->TargetValue[1] > each->TargetValue[0]) {
      feat = each.get();
      break;
    }
  }
  ASSERT_NE(feat, nullptr);
  // The call adds to the current value, so only the difference is passed: at 4 of 10 it adds 6.
  AchievementDataManager::SetAchievementValue(feat->Type, feat->TargetValue[0] - feat->CurrentValue);
  ASSERT_TRUE(feat->Reached);
  const auto type = static_cast<CommonDataType>(feat->AwardItem[0]);
  const int before = ItemDataManager::GetCurrency(type);
  auto& page = Open<AchievementPage>(PageName::AchievementPage);
  // The cells follow the feats' order, two rows of them scrolling sideways.
  const auto& feats = AchievementDataManager::Achievements();
  const auto at =
      std::find_if(feats.begin(), feats.end(), [&](const auto& each) { return each.get() == feat; });
  const size_t index = static_cast<size_t>(at - feats.begin());
  ASSERT_LT(index, page.AchievementChildren.size());
  AchievementChild* cell = page.AchievementChildren[index].Get();
  ASSERT_NE(cell, nullptr);
  // With two rows, half the index is the cell's column. For index 7 of 20 feats that is column 3
  // of 10, a scroll position of 0.3. The cell has to be on the screen for the tap to reach it.
  page.scro->SetHorizontalPosition(static_cast<float>(index / 2) / static_cast<float>(feats.size() / 2));
  Step(2);
  ASSERT_TRUE(cell->AwardButton->Owner().IsActive());
  Tap(cell->AwardButton->Owner());
  Tap(cell->AwardButton->Owner());
  // Only the first stage's count is paid for the two taps, and the level moves up by one, not two.
  EXPECT_EQ(ItemDataManager::GetCurrency(type), before + feat->AwardCount[0]);
  EXPECT_EQ(feat->Level, 1);
  EXPECT_FALSE(feat->Reached);
  auto* award = Page<AwardPopup>(PageName::AwardPopup);
  ASSERT_NE(award, nullptr);
  EXPECT_EQ(award->AwardID, (std::vector<int>{feat->AwardItem[0]}));
  EXPECT_EQ(award->AwardCount, (std::vector<int>{feat->AwardCount[0]}));
}

}  // namespace
