/*
 * Drives the publisher layer from both ends. Calls into VantorSDK and GameLogManager are checked
 * as the lines the recording bridge wrote, and Java's answers are played back with
 * JavaMessages::Post to a receiver, whose name is often cut out of such a line. A posted message
 * is heard only once Step runs, so a test posts, steps and then looks at the result. Tests that
 * use Start mostly call Take straight after it, which drops the start-up lines before the calls
 * under test. Gift code answers are parsed directly, without the fixture.
 */
#include <gmock/gmock.h>

#include "RecordingBridge.h"
#include "engine/scene/Scenes.h"
#include "game/foundation/datacenter/StoreDataManager.h"
#include "game/publisher/GameLogManager.h"
#include "game/publisher/Receivers.h"
#include "game/publisher/VantorSDK.h"
#include "support/RunTest.h"

using namespace Engine;
using testing::ElementsAre;
using Testing::RecordingBridge;

namespace {

// The level reached is 9, the level chosen 7.
class LevelAnswers : public DefaultSDKCallback {
 public:
  int GetGameLevel(bool isMax) override { return isMax ? 9 : 7; }
};

// Holds the recorded calls and a small pay table: item 5 is a single purchase, 45 and 46 are
// monthly plans at 2 and 5.
class VantorSDKTest : public Testing::RunTest {
 protected:
  // The order matters: the bridge has to be in place before Init for the start-up calls to be
  // recorded, and the pay table has to exist because Init sends its product names to the store.
  void Start() {
    JavaBridge::Install(std::make_unique<RecordingBridge>(calls));
    // The &quot; entities put real quotation marks into the display name, so that the charge test
    // can see them escaped again in its JSON.
    Make(R"(<Object name="Pay"><Qv3DPayConfig>
        <GPPayItems>
          <Item chargeId="5" displayName="Gold &quot;Pack&quot;" gpName="gold_5" gpPrice="4.99" miName="mi_gold" />
          <Item chargeId="45" isMonthly="true" displayName="Weekly" gpName="week" gpPrice="2" />
          <Item chargeId="46" isMonthly="true" displayName="Monthly" gpName="month" gpPrice="5" />
        </GPPayItems>
      </Qv3DPayConfig></Object>)");
    VantorSDK::Init(new LevelAnswers);
  }

  // The calls since the last look.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }

  // The installed bridge appends here through a reference. Take moves the lines out and leaves the
  // same vector empty, so recording goes on undisturbed.
  std::vector<std::string> calls;
};

TEST_F(VantorSDKTest, StartsItsServicesInOrderAndOnlyOnce) {
  Start();
  // ElementsAre fixes the order as well as the content: products go out before initAPI. Item 5
  // lands in the first list, the two items marked isMonthly in the second.
  EXPECT_THAT(Take(), ElementsAre("Payment.setProducts([gold_5],[week month])",
                                  "ZQSDK.initAPI(activity,true,getter,JavaCallback11)"));
  ASSERT_NE(FindJavaReceiver("SDKLinkUI"), nullptr);
  ASSERT_NE(FindJavaReceiver("JavaCallback11"), nullptr);
  // A second Init has to stop before it sends anything, even with a null callback.
  VantorSDK::Init(nullptr);
  EXPECT_TRUE(Take().empty());
}

// The first scene carries the pay configuration ahead of the start-up that starts the publisher, so the store
// is told every charge point of the table, the three membership plans as subscriptions.
TEST_F(VantorSDKTest, TheFirstSceneConfiguresTheStoreBeforeThePublisherStarts) {
  // Start is not used here, because the scene brings its own pay table and starts the publisher
  // itself. The bridge still goes in before the load, or the first calls would be missed.
  JavaBridge::Install(std::make_unique<RecordingBridge>(calls));
  std::vector<std::string> warnings;
  Log::Written().Subscribe(*this, [&](Log::Level level, std::string_view line) {
    if (level != Log::Level::Info) warnings.emplace_back(line);
  });
  Scenes::Load("MainScene");
  // The handler writes to a local vector by reference, so it is taken off before the test goes on
  // to its checks and that vector ends.
  Log::Written().Unsubscribe(*this);
  EXPECT_THAT(warnings, testing::IsEmpty());
  ASSERT_NE(Qv3DPayConfig::Instance(), nullptr);
  const auto sent = Take();
  ASSERT_FALSE(sent.empty());
  // Only the first call is compared, as later start-up calls are of no interest here. The space
  // after 9001 shows that the name ends there and another follows.
  EXPECT_THAT(sent.front(), testing::StartsWith("Payment.setProducts([kestrune.store.9001 "));
  EXPECT_THAT(sent.front(),
              testing::EndsWith("],[kestrune.member.week kestrune.member.month kestrune.member.year])"));
  for (const auto& point : DataCenter::StoreDataManager::Charges()) {
    EXPECT_NE(Qv3DPayConfig::GetPayItem(point->ID), nullptr) << point->ID;
  }
}

TEST_F(VantorSDKTest, ChargeSendsThePayItemAndPaysOnceForARepeatedSuccess) {
  Start();
  Take();
  int successes = 0;
  // Adding the bool counts paid answers only: true adds 1, false adds 0.
  VantorSDK::DoCharge(5, true, 0, 0, [&](bool paid) { successes += paid; });
  VantorSDK::DoCharge(5, true, 0, 0, [](bool) {});
  const auto sent = Take();
  ASSERT_EQ(sent.size(), 2u);
  const std::string json = R"({"cId":"5","type":"gp","code":"gold_5","price":"4.99","name":"Gold \"Pack\""})";
  EXPECT_THAT(sent[0], testing::StartsWith("Payment.Buy(" + json + ",false,Qv3DPayCallback_"));
  EXPECT_THAT(sent[0], testing::EndsWith("DoCharge_5)"));
  EXPECT_NE(sent[0], sent[1]) << "two charges answer to two receivers";

  // The receiver is the last argument, so this takes the rest of the line with its closing
  // parenthesis, and the next line cuts that one character off.
  const std::string receiver = sent[0].substr(sent[0].find("Qv3DPayCallback_"), std::string::npos);
  const std::string name = receiver.substr(0, receiver.size() - 1);
  // Two successes are queued before any step and a third is sent after the first was handled, so
  // both a repeat in the same batch and a late one are covered.
  JavaMessages::Post(name, "OnSuccess", "gold_5");
  JavaMessages::Post(name, "OnSuccess", "gold_5");
  EXPECT_EQ(successes, 0) << "nothing is heard inside the call";
  Step();
  Step();
  JavaMessages::Post(name, "OnSuccess", "gold_5");
  Step();
  EXPECT_EQ(successes, 1);
  // One payment of gpPrice 4.99; a repeat that was counted would give 9.98.
  EXPECT_FLOAT_EQ(Payment::TotalPay(), 4.99f);
  // The levels come from LevelAnswers: 7 is the answer for isMax false, 9 the one for isMax true.
  // One log in the list also shows that the repeats were not logged.
  EXPECT_THAT(Take(),
              ElementsAre("LogAPI.initLogT(3)", "LogAPI.setChargeId(5)", "LogAPI.setChargeHeroId(1_0)",
                          "LogAPI.setChargeMoney(4.99f)", "LogAPI.setChargeLevel(7)",
                          "LogAPI.setChargePath(0)", "LogAPI.setChargeMaxLevel(9)", "LogAPI.sendLog(3)"));
}

TEST_F(VantorSDKTest, AChargePointOutsideTheConfigurationSendsNothing) {
  Start();
  Take();
  VantorSDK::DoCharge(99, true, 0, 0, [](bool) { FAIL(); });
  // Item 45, the plan to upgrade from, does exist; the unknown target 99 alone is enough to stop
  // the call.
  VantorSDK::upgardeChargeTo(99, 45, 0, 0, [](bool) { FAIL(); });
  EXPECT_TRUE(Take().empty());
}

TEST_F(VantorSDKTest, UpgradeSendsTheOldItemFirst) {
  Start();
  Take();
  bool upgraded = false;
  // The new item is the first argument and the old one the second. The JSON objects go out the
  // other way round, 45 before 46, while the receiver's name keeps the order of the arguments.
  VantorSDK::upgardeChargeTo(46, 45, 0, 0, [&](bool paid) { upgraded = paid; });
  const auto sent = Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_THAT(sent[0], testing::StartsWith(R"(Payment.upgradeMonthCharge({"cId":"45",)"));
  EXPECT_THAT(sent[0], testing::HasSubstr(R"(},{"cId":"46",)"));
  EXPECT_THAT(sent[0], testing::EndsWith("upgardeChargeTo_46_45)"));
  const auto start = sent[0].find("Qv3DPayCallback_");
  JavaMessages::Post(sent[0].substr(start, sent[0].size() - start - 1), "OnSuccess", "");
  Step();
  EXPECT_TRUE(upgraded);
  // An upgrade counts the difference in price: 5 for the new plan less 2 for the old one is 3.
  EXPECT_FLOAT_EQ(Payment::TotalPay(), 3);
}

TEST_F(VantorSDKTest, EachAdvertMessageGivesItsResult) {
  struct Case {
    std::string method, argument;
    bool shown;
    int type;
    AdPlayResultCode code;
    int value;
  };
  // A plain argument is the advert type. With an underscore it is type and value: "3_12.7" gives
  // type 3 and value 12, the fraction dropped. An OnCD argument that cannot be read falls back to
  // type 0 and the unknown code instead of reporting a cooldown.
  const std::vector<Case> cases = {
      {"OnSuccess", "1", true, 1, AdPlayResultCode::成功, 0},
      {"OnVIPSkip", "1", true, 1, AdPlayResultCode::VIP跳过, 0},
      {"OnFail", "0", false, 0, AdPlayResultCode::未知, 0},
      {"OnNoData", "1", false, 1, AdPlayResultCode::无数据, 0},
      {"OnPlaying", "1", false, 1, AdPlayResultCode::其他广告播放中, 0},
      {"OnLimit", "1", false, 1, AdPlayResultCode::上限, 0},
      {"OnCD", "3_12.7", false, 3, AdPlayResultCode::CD, 12},
      {"OnVantorWallReward", "3_40", true, 3, AdPlayResultCode::成功, 40},
      {"OnCD", "garbage", false, 0, AdPlayResultCode::未知, 0},
  };
  Start();
  for (const Case& expected : cases) {
    Take();
    int answers = 0;
    VantorSDK::ShowAdAndVideo(-4, [&](bool shown, PushType type, AdPlayResultCode code, int value) {
      // The count is needed because the expectations below it would pass unnoticed if the callback
      // never ran.
      ++answers;
      EXPECT_EQ(shown, expected.shown) << expected.method;
      EXPECT_EQ(static_cast<int>(type), expected.type) << expected.method;
      EXPECT_EQ(code, expected.code) << expected.method;
      EXPECT_EQ(value, expected.value) << expected.method;
    });
    const auto sent = Take();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_THAT(sent[0], testing::StartsWith("AdSDKApi.ShowWithCallbackName(-4,AdCallback_"));
    const auto start = sent[0].find("AdCallback_");
    const std::string name = sent[0].substr(start, sent[0].size() - start - 1);
    JavaMessages::Post(name, expected.method, expected.argument);
    // The same message is queued twice before stepping. The first answer uses up the receiver, so
    // the second must find nothing to call.
    JavaMessages::Post(name, expected.method, expected.argument);
    Step(2);
    EXPECT_EQ(answers, 1) << expected.method;
    EXPECT_EQ(FindJavaReceiver(name), nullptr);
  }
}

TEST_F(VantorSDKTest, TheFourLogsCarryTheirFieldsInOrder) {
  Start();
  Take();
  // A start log uses the same fields as a game-over log, filled with fixed values such as -1 and a
  // result of -100; the road name is the chosen level, 7.
  VantorSDK::SendStartGameLog();
  EXPECT_THAT(Take(),
              ElementsAre("LogAPI.initLogT(1)", "LogAPI.setDeathScore(-1)", "LogAPI.setDeathDistance(-1)",
                          "LogAPI.setDeathRoadName(7)", "LogAPI.setDeathRevieveCount(-1)",
                          "LogAPI.setDeathCoinCollection(0)", "LogAPI.setDeathGameTime(0)",
                          "LogAPI.setDeathResult(-100)", "LogAPI.sendLog(1)"));
  // Distance and score are cut, not rounded: 7.9 becomes 7 and 120.6 becomes 120.
  VantorSDK::SendGameOverLog(true, 2, 7.9f, 120.6f, 33, 4);
  EXPECT_THAT(Take(),
              ElementsAre("LogAPI.initLogT(1)", "LogAPI.setDeathScore(120)", "LogAPI.setDeathDistance(7)",
                          "LogAPI.setDeathRoadName(7)", "LogAPI.setDeathRevieveCount(2)",
                          "LogAPI.setDeathCoinCollection(4)", "LogAPI.setDeathGameTime(33)",
                          "LogAPI.setDeathResult(1)", "LogAPI.sendLog(1)"));
  GameLogManager::SendCostLog(2, 30, 2004, 1);
  EXPECT_THAT(Take(),
              ElementsAre("LogAPI.initLogT(2)", "LogAPI.setConsumeHeroId(1_2004)",
                          "LogAPI.setConsumeCardNum(2)", "LogAPI.setConsumeItemId(2004)",
                          "LogAPI.setConsumeDistance(7)", "LogAPI.setConsumeDiamondNum(30)",
                          "LogAPI.setConsumePath(1)", "LogAPI.setConsumeMaxLevel(9)", "LogAPI.sendLog(2)"));
  // The remark counts how often the same pair of pages was sent, and the direction matters: the
  // way back starts again at 1.
  for (int i = 0; i < 3; ++i) GameLogManager::SendPageLog("MainPage", "StorePage");
  GameLogManager::SendPageLog("StorePage", "MainPage");
  const auto sent = Take();
  // Four logs of six lines each. The remark is the fifth line of a log, so index 16 (12 + 4)
  // belongs to the third log and index 22 (18 + 4) to the fourth.
  ASSERT_EQ(sent.size(), 24u);
  EXPECT_THAT(std::vector(sent.begin(), sent.begin() + 6),
              ElementsAre("LogAPI.initLogT(8)", "LogAPI.setPageType(2)", "LogAPI.setPageFrom(MainPage)",
                          "LogAPI.setPageTo(StorePage)", "LogAPI.setPageRemark(1)", "LogAPI.sendLog(8)"));
  EXPECT_EQ(sent[16], "LogAPI.setPageRemark(3)");
  EXPECT_EQ(sent[22], "LogAPI.setPageRemark(1)");
  GameLogManager::SendCheckpointLog(false, 12);
  GameLogManager::SendLotteryLog(2);
  EXPECT_THAT(Take(), ElementsAre("Analystics.sendStreamEvent(Game_Level_Fail,12,0)",
                                  "Analystics.sendStreamEvent(Luck_Spin,2,0)"));

  // The page counts have to survive a restart: two pairs are kept, the first with its count of 3.
  Restart();
  ASSERT_EQ(GameLogManager::logs().size(), 2u);
  EXPECT_EQ(GameLogManager::logs()[0].Count, 3);
}

TEST_F(VantorSDKTest, MissedOrdersWaitForTheFirstHandler) {
  Start();
  JavaMessages::Post("SDKLinkUI", "VantorMissionOrders", "MO45");
  JavaMessages::Post("SDKLinkUI", "VantorMissionOrders", "");
  JavaMessages::Post("SDKLinkUI", "VantorMissionOrders", "MO5");
  // Stepping before a handler exists makes the orders arrive with nobody to hear them, which is
  // the case under test.
  Step();
  std::vector<std::string> heard;
  // Waiting orders are handed over inside this call, in order of arrival and without the empty
  // one; no Step is needed. Later orders reach the handler when they are delivered, and the old
  // ones are not repeated.
  VantorSDK::AddVantorMissOrderHandler(*this, [&](const std::string& order) { heard.push_back(order); });
  EXPECT_THAT(heard, ElementsAre("MO45", "MO5"));
  JavaMessages::Post("SDKLinkUI", "VantorMissionOrders", "MO6");
  Step();
  EXPECT_THAT(heard, ElementsAre("MO45", "MO5", "MO6"));
}

TEST_F(VantorSDKTest, RemoteParametersPreferTheAccountService) {
  Start();
  JavaMessages::Post("JavaCallback11", "onGotPackListData",
                     R"({"param":{"REMOTE":"dyn","STORE_PAGE":"1_5","N":3}})");
  // A message that cannot be parsed must leave the parameters from the one before it in place.
  JavaMessages::Post("JavaCallback11", "onGotPackListData", "not json");
  Step();
  // The bridge answers "remote" for this key, which wins over the posted "dyn". For other keys the
  // bridge returns the default it was given, so the posted value shows, with the number 3 read as
  // text, and the caller's default comes last.
  EXPECT_EQ(VantorSDK::GetServerParamS("REMOTE", "def"), "remote");
  EXPECT_EQ(VantorSDK::GetServerParamS("STORE_PAGE", "1_1"), "1_5");
  EXPECT_EQ(VantorSDK::GetServerParamS("N", ""), "3");
  EXPECT_EQ(VantorSDK::GetServerParamS("UNKNOWN", "def"), "def");
}

TEST(GiftCodeAnswer, ReadsRewardsAndRefusals) {
  // Refused are an empty text, JSON that is not an object, a status of 0 even with data, and a
  // status of 1 without data. The answer accepted below has no status at all, so data alone is
  // enough.
  EXPECT_FALSE(ParseRewardAnswer("").accepted);
  EXPECT_FALSE(ParseRewardAnswer("[1]").accepted);
  EXPECT_FALSE(ParseRewardAnswer(R"({"status":0,"data":["1_2001_3"]})").accepted);
  EXPECT_FALSE(ParseRewardAnswer(R"({"status":1})").accepted);
  // Six elements give five rewards, and dropping "1_2" moves the later ones up: rewards[1] is
  // "3_-1_0". A leading 3 does not settle the type, since "3_7_1" still adds an item while
  // "3_-1_0" opens the levels.
  const auto answer = ParseRewardAnswer(R"({"data":["1_2001_3","1_2","3_-1_0","3_7_1","9_1_1","1_x_2"]})");
  ASSERT_TRUE(answer.accepted);
  ASSERT_EQ(answer.rewards.size(), 5u) << "the element of two fields is skipped";
  EXPECT_EQ(answer.rewards[0].itemId, 2001);
  EXPECT_EQ(answer.rewards[0].count, 3);
  EXPECT_EQ(answer.rewards[0].type, GRewardType::添加物品);
  EXPECT_EQ(answer.rewards[1].type, GRewardType::开启全关卡);
  EXPECT_EQ(answer.rewards[2].type, GRewardType::添加物品);
  EXPECT_EQ(answer.rewards[3].type, GRewardType::类型未知);
  EXPECT_EQ(answer.rewards[4].itemId, -1) << "the page skips what reads negative";
}

}  // namespace
