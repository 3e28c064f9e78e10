#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "game/battle/DynamicData.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/DailyMissionSystem.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/ui/progression/AdvertisementLotteryPage.h"
#include "game/ui/progression/DailyMissionPage.h"
#include "game/ui/progression/DailyTaskMgr.h"
#include "game/ui/progression/LobbyRun.h"

namespace {

using namespace DataCenter;

int Gold() { return ItemDataManager::GetCurrency(CommonDataType::GOLD); }

class RewardsTest : public Testing::LobbyTest {
 protected:
  // The day begins in the afternoon, the game started on it.
  RewardsTest() {
    SetWallClock({.year = 2026, .month = 5, .day = 11, .hour = 15});
    RestartToLobby();
    StepFor(1);
  }

  // The game closed and started again on the same save, back in the lobby.
  void RestartToLobby() {
    Restart();
    Begin();
    EnterLobby();
  }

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
    for (DailyMission* mission : DailyMissionSystem::GetCurrentMissions()) {
      if (mission->Type != DailyMissionType::COMPLETE_ALL) return mission;
    }
    return nullptr;
  }
  static DailyMissionChild* Row(DailyMissionPage& page, int id) {
    const auto& missions = DailyMissionSystem::GetCurrentMissions();
    for (size_t i = 0; i < missions.size() && i < page.MissionChildren.size(); ++i) {
      if (missions[i]->ID == id) return page.MissionChildren[i].Get();
    }
    return nullptr;
  }
};

// Every prize of the wheel is gold here, so that what a spin paid can be read off the purse.
void AllGold(AdvertisementLotteryPage& page, int count) {
  for (LotteryAward& award : page.LotteryAwards) {
    award.Type = LotteryAwardType::GOLD;
    award.Count = count;
  }
}

TEST_F(RewardsTest, OneAdvertSpinLeftPaysOneSpinHoweverOftenItIsTappedAndTheWheelCannotBeLeftMidSpin) {
  GlobalData::SetFreeLotteryTimes(0);
  GlobalData::SetAdvertisementLotteryTimes(1);
  auto& page = Open<AdvertisementLotteryPage>(PageName::AdvertisementLotteryPage);
  AllGold(page, 700);
  const int before = Gold();
  Tap(page.StartButton->Owner());
  Tap(page.StartButton->Owner());
  EXPECT_EQ(WatchAll(), 2) << "each tap asked for an advert";
  EXPECT_EQ(GlobalData::AdvertisementLotteryTimes(), 0);
  EXPECT_EQ(Gold(), before) << "the wheel is still turning";
  Back();
  EXPECT_TRUE(page.Owner().IsActive()) << "a spin in hand holds the page";
  ASSERT_TRUE(StepUntil([&] { return Gold() != before; }, 15));
  EXPECT_EQ(Gold(), before + 700);
  TakeAward();
  StepFor(2);
  EXPECT_EQ(Gold(), before + 700);
  Tap(page.StartButton->Owner());
  EXPECT_EQ(WatchAll(), 0) << "no spin is left for the day";
}

TEST_F(RewardsTest, ADailyMissionPaysWhatItShowsOnceAndComesBackTheNextDayNotBefore) {
  // Daily missions are offered from level 6 on; the lobby's lessons before it are behind the player.
  for (int level = 3; level <= 7; ++level)
    CheckpointDataManager::SetCheckpointPassed(ChapterEnum::CHAPTERNAME_01, level);
  GlobalData& global = *GlobalData::Instance();
  global.SetFirstWeapon(0);
  global.SetFirstBox(0);
  global.SetFirstBoxGuide(0);
  global.SetFirstTalent(0);
  AdvanceWallClock(24 * 3600);
  RestartToLobby();
  StepFor(1);
  DailyMission* counted = Counted();
  ASSERT_NE(counted, nullptr);
  const int id = counted->ID;
  DailyMissionSystem::SetDailyMission(counted->Type, counted->TargetValue);
  auto& page = Open<DailyMissionPage>(PageName::DailyMissionPage);
  DailyMissionChild* row = Row(page, id);
  ASSERT_NE(row, nullptr);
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

TEST_F(RewardsTest, KillsAndHeadShotsCountTowardTheDaysTasks) {
  DailyTaskMgr& tasks = *DailyTaskMgr::Instance();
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
