#include <csignal>
#include <cstdlib>
#include <thread>

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/publisher/LocalPublisher.h"
#include "app/publisher/PublisherSheet.h"
#include "engine/core/Frame.h"
#include "engine/platform/Input.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Prefs.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/StoreDataManager.h"
#include "game/publisher/PurchaseGrants.h"
#include "game/publisher/Receivers.h"
#include "support/RunTest.h"

using namespace Engine;
using DataCenter::CommonDataType;
using DataCenter::ItemDataManager;
using DataCenter::StoreDataManager;

namespace {

// Charge point 1 sells store entry 9001, 60 diamonds.
constexpr int kChargePoint = 1;
constexpr int kEntry = 9001;
constexpr int kEntryDiamonds = 60;
constexpr const char* kBuyerSave = "KESTRUNE_BUYER_SAVE";
constexpr const char* kBuyerPipe = "KESTRUNE_BUYER_PIPE";

int Diamonds() { return ItemDataManager::GetCurrency(CommonDataType::DIAMOND); }
int GoldenBoxes() { return ItemDataManager::GetCurrency(CommonDataType::BOX_GOLDEN); }

class LocalPublisherTest : public Testing::RunTest {
 protected:
  // The game as it starts: the publisher service, the pay configuration, the global state, the late orders.
  void Start() {
    JavaBridge::Install(std::make_unique<App::LocalPublisher>(settings.saveFolder));
    Instantiate("Qv3DPayConfig");
    GlobalData::Instance();
    GlobalData::CheckMissOrder();
    Step(2);
  }

  // Buys the entry through the charge funnel; the grant counts itself.
  void Charge() {
    GlobalData::DoCharge(kChargePoint, [this] {
      StoreDataManager::Buy(kEntry);
      ++grants;
    });
  }

  App::PublisherSheet* Sheet() { return Stage().GetInChildren<App::PublisherSheet>(); }

  void Answer(bool buy) {
    App::PublisherSheet* sheet = Sheet();
    ASSERT_NE(sheet, nullptr);
    (buy ? sheet->Confirm : sheet->Cancel)->Press();
  }

  int grants = 0;
};

TEST_F(LocalPublisherTest, APurchaseGrantsOnceWithTheFirstPaymentBonusOnce) {
  Start();
  const int diamonds = Diamonds();
  Charge();
  ASSERT_NE(Sheet(), nullptr);
  EXPECT_THAT(Sheet()->Note->GetText(), testing::HasSubstr("no money is charged"));
  Answer(true);
  Step();
  EXPECT_EQ(grants, 0) << "the store takes a moment";
  EXPECT_THAT(App::LocalPublisher::OpenOrders(), testing::ElementsAre(kChargePoint));
  StepFor(1);
  EXPECT_EQ(grants, 1);
  EXPECT_EQ(Diamonds(), diamonds + kEntryDiamonds);
  EXPECT_EQ(GoldenBoxes(), 3);
  EXPECT_TRUE(App::LocalPublisher::OpenOrders().empty());

  Charge();
  Answer(true);
  StepFor(1);
  EXPECT_EQ(grants, 2);
  EXPECT_EQ(GoldenBoxes(), 3) << "the bonus comes with the first payment only";
  EXPECT_EQ(Sheet(), nullptr);
}

TEST_F(LocalPublisherTest, ACancelGrantsNothing) {
  Start();
  const int diamonds = Diamonds();
  Charge();
  Answer(false);
  StepFor(1);
  EXPECT_EQ(grants, 0);
  EXPECT_EQ(Diamonds(), diamonds);
  EXPECT_EQ(GoldenBoxes(), 0);
  EXPECT_EQ(Prefs::GetString("FirstPay", "true"), "true");
  EXPECT_TRUE(App::LocalPublisher::OpenOrders().empty());
}

// The sheet answers the back key before the interface's frame, where the pages read it: a press meant for
// the sheet used to close the store behind it, and on the cover page leave the game, the sheet still open.
TEST_F(LocalPublisherTest, TheBackKeyCancelsAnOpenSheetAndGoesNoFurther) {
  Start();
  int backsSeen = 0;
  During(Phase::Frame).Subscribe(*this, [&] { backsSeen += Input::WasBackPressed(); });
  const int diamonds = Diamonds();

  Charge();
  ASSERT_NE(Sheet(), nullptr);
  Input::QueueBack();
  Step(2);
  EXPECT_EQ(Sheet(), nullptr) << "back cancels the sheet";
  EXPECT_EQ(backsSeen, 0);
  StepFor(1);
  EXPECT_EQ(grants, 0);
  EXPECT_EQ(Diamonds(), diamonds);

  // Once confirmed, the store works on: back neither stops the order nor reaches the pages.
  Charge();
  Answer(true);
  Step();
  Input::QueueBack();
  Step(2);
  EXPECT_NE(Sheet(), nullptr);
  EXPECT_EQ(backsSeen, 0);
  StepFor(1);
  EXPECT_EQ(grants, 1);
  EXPECT_EQ(Sheet(), nullptr);

  Input::QueueBack();
  Step(2);
  EXPECT_EQ(backsSeen, 1) << "with no sheet open the pages have the back key";
}

TEST_F(LocalPublisherTest, LateRepeatedOrMalformedMessagesNeitherCrashNorPayTwice) {
  Start();
  Charge();
  Answer(true);
  StepFor(1);
  ASSERT_EQ(grants, 1);
  const int diamonds = Diamonds();
  for (const char* order : {"", "X", "LS", "LSabc", "LS-", "LS9999", "LS 1x"}) {
    JavaMessages::Post("SDKLinkUI", "VantorMissionOrders", order);
  }
  for (const char* receiver : {"Qv3DPayCallback_0DoCharge_1", "AdCallback_0", "JavaCallback11"}) {
    for (const char* method : {"OnSuccess", "OnFail", "OnCD", "onMailCountChanged", "commonMethod"}) {
      JavaMessages::Post(receiver, method, "{not json");
    }
  }
  Step(3);
  EXPECT_EQ(grants, 1);
  EXPECT_EQ(Diamonds(), diamonds);

  // A damaged ledger reads as empty.
  Prefs::SetString("LocalStore.Orders", "[{\"order\":");
  Step();
  Restart();
  Start();
  EXPECT_TRUE(App::LocalPublisher::OpenOrders().empty());
  EXPECT_EQ(Diamonds(), diamonds);
}

TEST_F(LocalPublisherTest, AnOrderCutOffByTheEndOfARunArrivesOnceAtTheNextStart) {
  Start();
  const int diamonds = Diamonds();
  Charge();
  Answer(true);
  Step();
  Restart();
  // The title page has not subscribed yet: the order waits in memory and in the ledger.
  JavaBridge::Install(std::make_unique<App::LocalPublisher>(settings.saveFolder));
  Instantiate("Qv3DPayConfig");
  GlobalData::Instance();
  Step(3);
  EXPECT_EQ(Diamonds(), diamonds);
  EXPECT_THAT(App::LocalPublisher::OpenOrders(), testing::ElementsAre(kChargePoint));
  Restart();
  Start();
  EXPECT_EQ(Diamonds(), diamonds + kEntryDiamonds);
  EXPECT_TRUE(App::LocalPublisher::OpenOrders().empty());
  EXPECT_EQ(GoldenBoxes(), 0) << "late orders bring no first-payment bonus";
  Restart();
  Start();
  EXPECT_EQ(Diamonds(), diamonds + kEntryDiamonds);
}

// Run by the test below in a child process: buys, then plays on until it is killed.
TEST_F(LocalPublisherTest, DISABLED_BuyerChild) {
  const char* save = std::getenv(kBuyerSave);
  const char* pipe = std::getenv(kBuyerPipe);
  if (!save || !pipe) GTEST_SKIP();
  const int progress = std::atoi(pipe);
  settings.saveFolder = save;
  Restart();
  Start();
  Charge();
  Answer(true);
  for (int frame = 0; frame < 600; ++frame) {
    Step();
    const char tick = grants > 0 ? 'g' : '.';
    if (write(progress, &tick, 1) != 1) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
  _exit(0);
}

TEST_F(LocalPublisherTest, AKillAnywhereBetweenBuyAndGrantEndsWithExactlyOneGrant) {
  const int diamonds = Diamonds();
  for (const int framesBeforeKill : {0, 1, 5, 15, 28, 30, 32, 40}) {
    Testing::TemporaryFolder save;
    int progress[2];
    ASSERT_EQ(::pipe(progress), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(progress[0]);
      setenv(kBuyerSave, save.Path().c_str(), 1);
      setenv(kBuyerPipe, std::to_string(progress[1]).c_str(), 1);
      execl("/proc/self/exe", "app_tests", "--gtest_filter=LocalPublisherTest.DISABLED_BuyerChild",
            "--gtest_also_run_disabled_tests", nullptr);
      _exit(127);
    }
    close(progress[1]);
    bool grantedBeforeKill = false;
    for (int frame = 0; frame < framesBeforeKill; ++frame) {
      char tick = 0;
      if (read(progress[0], &tick, 1) != 1) break;
      grantedBeforeKill = tick == 'g';
    }
    // The child is stopped between two frames or in the middle of one.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(progress[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself after " << framesBeforeKill << " frames";

    settings.saveFolder = save.Path();
    Restart();
    Start();
    Step(2);
    const int granted = Diamonds() - diamonds;
    EXPECT_TRUE(granted == 0 || granted == kEntryDiamonds) << "after " << framesBeforeKill << " frames";
    // Once a frame has ended after the press, the order is the store's: paid, and granted once.
    if (framesBeforeKill >= 1 || grantedBeforeKill) {
      EXPECT_EQ(granted, kEntryDiamonds) << "after " << framesBeforeKill << " frames";
    }
    EXPECT_TRUE(App::LocalPublisher::OpenOrders().empty());
    Restart();
    Start();
    EXPECT_EQ(Diamonds() - diamonds, granted) << "and never twice";
  }
}

}  // namespace

namespace {

// A weekly plan bought in the store is still held after a restart within its week, and counts for nothing
// once the week is over, whether the game ran through its end or was closed.
TEST_F(LocalPublisherTest, AWeeklyMembershipSurvivesARestartAndLapsesAfterItsWeek) {
  constexpr int kWeeklyPoint = 45;
  SetWallClock({.year = 2026, .month = 3, .day = 2, .hour = 10});
  Start();
  ASSERT_EQ(GlobalData::Instance()->MemberIndex(), 0);
  GlobalData::DoCharge(kWeeklyPoint, [] { PurchaseGrants::GrantMembership(kWeeklyPoint); });
  Answer(true);
  StepFor(1);
  EXPECT_EQ(GlobalData::Instance()->MemberIndex(), 1);

  for (const int days : {1, 6}) {
    AdvanceWallClock(days == 1 ? 24 * 3600 : 5 * 24 * 3600);
    Restart();
    Start();
    EXPECT_EQ(GlobalData::Instance()->MemberIndex(), 1) << "day " << days;
  }
  AdvanceWallClock(24 * 3600 + 60);
  Restart();
  Start();
  EXPECT_EQ(GlobalData::Instance()->MemberIndex(), 0);
  EXPECT_EQ(Prefs::GetInt(GlobalData::MemberIndexSaveKey, -1), 0) << "the lapse is saved too";
}

}  // namespace
