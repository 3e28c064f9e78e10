/*
 * Follows adverts, shares and purchases from the game's request to the reward, with a recording
 * bridge in place of the platform services. Outgoing calls land in a list that the tests take and
 * inspect; answers are posted back as messages under the receiver name found in the recorded call
 * and are heard when a frame is stepped. Late orders arrive by the same message route, while the
 * store listener is called directly. The tests then compare currencies, unlock states, saved
 * preferences and the message on screen with their values before.
 */
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include "RecordingBridge.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UITick.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/DailyMissionSystem.h"
#include "game/foundation/datacenter/EquipmentDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/StoreDataManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "game/publisher/Advertisement.h"
#include "game/publisher/IAPMAnagers.h"
#include "game/publisher/VantorSDK.h"
#include "game/ui/frontend/MessagePopup.h"
#include "support/RunTest.h"

using namespace Engine;
using namespace DataCenter;
using Testing::ReceiverIn;
using Testing::RecordingBridge;

namespace {

// Charge points of this run's own: one sells weapon 2013, the other equipment 3001, and no store entry sells
// either.
constexpr int kWeaponPoint = 60, kEquipmentPoint = 61;
constexpr int kWeapon = 2013, kEquipment = 3001;

// A file that cannot be opened gives an empty text, which then shows up as a failed search in
// ReplaceOnce.
std::string Shipped(const std::string& path) {
  std::ifstream file(Testing::ShippedContentFolder() / path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Changes the first match alone. A missing `from` fails the test but returns the text unchanged,
// so the fixture goes on; a fatal assertion is not possible in a function that returns a value.
std::string ReplaceOnce(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

int Currency(CommonDataType type) { return ItemDataManager::GetCurrency(type); }

// The game on the shipped tables, speaking to a bridge that writes down every call and answers none.
class FunnelTest : public Testing::RunTest {
 protected:
  // The edited tables are added before Restart so that the game starts up on them. The bridge goes
  // in after the restart and the list is emptied last, which keeps start-up calls out of what the
  // tests count.
  FunnelTest() {
    AddFile("DataConfig/DailyMission.xml", R"(<DailyMissions>
  <DailyMission ID="3" Describe="DAILY_MISSION_03" Type="3" TargetValue="9" LevelRange="0,1000" AwardID="3" AwardCount="30" />
</DailyMissions>)");
    AddFile("DataConfig/ChargePoint.xml",
            ReplaceOnce(Shipped("DataConfig/ChargePoint.xml"), "</ChargePoints>",
                        R"(  <ChargePoint ID="60" Name="test.weapon" Price="3.99" />
  <ChargePoint ID="61" Name="test.equipment" Price="1.99" />
</ChargePoints>)"));
    // With UnlockType 1 the UnlockPrice holds a charge point's ID, not an amount. Pointing it at
    // 60 here, and at 61 for the equipment below, ties each item to a point of this run.
    AddFile("DataConfig/WeaponData.xml",
            ReplaceOnce(Shipped("DataConfig/WeaponData.xml"), R"(UnlockType="1" UnlockPrice="38")",
                        R"(UnlockType="1" UnlockPrice="60")"));
    AddFile("DataConfig/EquipmentData.xml",
            ReplaceOnce(Shipped("DataConfig/EquipmentData.xml"), R"(UnlockType="2" UnlockPrice="600")",
                        R"(UnlockType="1" UnlockPrice="61")"));
    Restart();
    JavaBridge::Install(std::make_unique<RecordingBridge>(calls));
    Instantiate("Qv3DPayConfig");
    GlobalData::Instance()->SetGameLanguage(LanguageEnum::English);
    GlobalData::CheckMissOrder();
    // The game's own start-up logs go by.
    StepFor(1);
    calls.clear();
  }

  // Hands the recorded calls over and leaves the list empty, so each use sees just what was sent
  // since the one before.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }

  // The message on screen, or nothing.
  std::string Message() {
    UiManager* ui = UiManager::FindInstance();
    GamePage* page = ui ? ui->GetPage(PageName::MessagePopup) : nullptr;
    // A popup page that exists but is not active counts as no message.
    if (!page || !page->Owner().IsActive()) return {};
    return page->Owner().Require<MessagePopup>().Message->GetText();
  }

  // Gives -1 when no video mission is running, which keeps a missing mission apart from one that
  // stands at zero.
  int WatchedVideos() {
    for (const DailyMission* mission : DailyMissionSystem::GetCurrentMissions()) {
      if (mission->Type == DailyMissionType::WATCH_VIDEO) return mission->CurrentValue;
    }
    return -1;
  }

  // The order is only posted here; the step is what delivers it, so every order gets a frame of
  // its own.
  void LateOrder(std::string_view order) {
    JavaMessages::Post("SDKLinkUI", "VantorMissionOrders", std::string(order));
    Step();
  }

  std::vector<std::string> calls;
};

TEST_F(FunnelTest, EachAdvertAnswerRunsOneCallbackAndTellsThePlayerWhy) {
  struct Case {
    std::string method, argument;
    bool watched;
    std::string message;
  };
  // The arguments keep the shape the service uses: in "1_12" the part after the underscore is the
  // number of seconds to wait, shown as 12s. An empty message means that no popup may appear.
  const std::vector<Case> cases = {
      {"OnSuccess", "1", true, ""},
      {"OnVIPSkip", "1", true, ""},
      {"OnVantorWallReward", "3_40", true, ""},
      {"OnCD", "1_12", false, "The video could not play\nPlease wait 12s"},
      {"OnLimit", "1", false, "No more videos today\nPlease come back tomorrow"},
      {"OnFail", "0", false, "The video could not play"},
      {"OnNoData", "1", false, "The video could not play"},
      {"OnPlaying", "1", false, "The video could not play"},
  };
  int videos = WatchedVideos();
  ASSERT_EQ(videos, 0);
  for (const Case& expected : cases) {
    SCOPED_TRACE(expected.method);
    StepFor(1);  // the last message is gone
    int watched = 0, missed = 0;
    GlobalData::ShowAdvertisement(
        static_cast<int>(GAME_AD_POSITION::STORE_PAGE), [&] { ++watched; }, [&] { ++missed; });
    const auto sent = Take();
    ASSERT_EQ(sent.size(), 1u);
    // The name to answer to is read out of the recorded call, so the answer reaches the callbacks
    // of this very request.
    const std::string receiver = ReceiverIn(sent[0], "AdCallback_");
    EXPECT_THAT(sent[0], testing::StartsWith("AdSDKApi.ShowWithCallbackName(-4,"));
    EXPECT_EQ(watched + missed, 0) << "nothing is heard inside the call";
    JavaMessages::Post(receiver, expected.method, expected.argument);
    Step();
    EXPECT_EQ(watched, expected.watched ? 1 : 0);
    EXPECT_EQ(missed, expected.watched ? 0 : 1);
    // The daily mission moves on for watched videos only. Three of the eight answers count, so it
    // ends at 3, short of its target of 9.
    videos += expected.watched ? 1 : 0;
    EXPECT_EQ(WatchedVideos(), videos);
    EXPECT_EQ(Message(), expected.message);
  }
}

// Both callbacks raise the same counter, so zero shows that neither the success nor the failure
// one ran. A caller that waits for an answer at such a position gets none. The store page, by
// contrast, goes out as -4.
TEST_F(FunnelTest, PositionsFromZeroUpShowNothingAndCallNothingBack) {
  int answers = 0;
  for (const int pos : {0, 1, 12, 1000}) {
    GlobalData::ShowAdvertisement(
        pos, [&] { ++answers; }, [&] { ++answers; });
  }
  StepFor(1);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(answers, 0);
  EXPECT_EQ(Message(), "");
}

TEST_F(FunnelTest, ShareOnceADayAndOneShareAtATime) {
  int shared = 0;
  GlobalData::FacebookShare([&] { ++shared; });
  // Sent while the first share is still open, so it is dropped together with its callback: one
  // answer later raises `shared` to 1, not 2.
  GlobalData::FacebookShare([&] { ++shared; });
  auto sent = Take();
  ASSERT_EQ(sent.size(), 1u) << "a second tap before the answer sends nothing";
  EXPECT_THAT(sent[0], testing::StartsWith("ZQSDK.shareFBWithCallback("));
  // ReceiverIn returns the name with the bracket it was searched by, and substr(1) takes that off.
  const std::string receiver = ReceiverIn(sent[0], "(").substr(1);
  JavaMessages::Post(receiver, "OnResult", "1");
  // A repeated answer must not reward the player twice.
  JavaMessages::Post(receiver, "OnResult", "1");
  Step(2);
  EXPECT_EQ(shared, 1);
  EXPECT_EQ(Prefs::GetString("SHARE_FACEBOOK"), "false");

  GlobalData::FacebookShare([&] { ++shared; });
  EXPECT_TRUE(Take().empty()) << "the service is not asked again today";
  Step();
  EXPECT_EQ(Message(), "You have already shared today");
  EXPECT_EQ(shared, 1);
}

TEST_F(FunnelTest, AFailedShareStaysOpenForTheDay) {
  int shared = 0;
  GlobalData::FacebookShare([&] { ++shared; });
  auto sent = Take();
  ASSERT_EQ(sent.size(), 1u);
  JavaMessages::Post(ReceiverIn(sent[0], "(").substr(1), "OnResult", "0");
  Step();
  EXPECT_EQ(shared, 0);
  EXPECT_EQ(Message(), "Sharing failed");
  // The default matters: a key that was never written counts as "true", the value that leaves
  // today's share open.
  EXPECT_EQ(Prefs::GetString("SHARE_FACEBOOK", "true"), "true");
  GlobalData::FacebookShare([&] { ++shared; });
  EXPECT_EQ(Take().size(), 1u);
}

// An order is "LS" followed by a charge point's number. Nothing may pass through the bridge, since
// the payment has already been made, and no popup may open; the checks at the end cover both.
TEST_F(FunnelTest, LateOrdersGrantWhatTheLivePurchaseGrantsWithoutAPopup) {
  const int boxes = Currency(CommonDataType::BOX_SILVER);
  const int diamonds = Currency(CommonDataType::DIAMOND);
  const int golden = Currency(CommonDataType::BOX_GOLDEN);
  ASSERT_EQ(WeaponDataManager::GetWeaponData(2004)->State, WeaponState::未解锁);

  LateOrder("LS43");
  EXPECT_EQ(Currency(CommonDataType::EACH_LEVEL_AWARD_GIFT), 1);

  LateOrder("LS45");
  EXPECT_EQ(GlobalData::Instance()->MemberIndex(), 1);
  EXPECT_EQ(GlobalData::BecomeMemberDays(), 1);
  EXPECT_EQ(Currency(CommonDataType::BOX_SILVER), boxes + 1);
  EXPECT_NE(WeaponDataManager::GetWeaponData(2004)->State, WeaponState::未解锁) << "the members' weapon";
  LateOrder("LS47");
  EXPECT_EQ(GlobalData::Instance()->MemberIndex(), 3);
  EXPECT_EQ(GlobalData::BecomeMemberDays(), 2);
  EXPECT_EQ(Currency(CommonDataType::BOX_SILVER), boxes + 2);
  // The latest membership order sets the index even when it is lower than the present one: 47 gave
  // 3, and 46 now brings it down to 2.
  LateOrder("LS46");
  EXPECT_EQ(GlobalData::Instance()->MemberIndex(), 2);

  ASSERT_EQ(WeaponDataManager::GetWeaponData(kWeapon)->State, WeaponState::未解锁);
  LateOrder(fmt::format("LS{}", kWeaponPoint));
  EXPECT_NE(WeaponDataManager::GetWeaponData(kWeapon)->State, WeaponState::未解锁);
  ASSERT_EQ(EquipmentDataManager::GetEquipmentData(kEquipment)->State, EquipmentState::未解锁);
  LateOrder(fmt::format("LS{}", kEquipmentPoint));
  EXPECT_NE(EquipmentDataManager::GetEquipmentData(kEquipment)->State, EquipmentState::未解锁);

  // A point with a store entry grants the entry; the membership entry starts its clock.
  GlobalData::Instance()->SetTodayVIPReward(1);
  LateOrder("LS5");
  EXPECT_EQ(Currency(CommonDataType::DIAMOND), diamonds + 4000);
  ASSERT_FALSE(Prefs::HasKey(UITick::secVIPGift));
  LateOrder("LS10");
  EXPECT_FALSE(Prefs::GetString(UITick::secVIPGift).empty()) << "the membership clock starts";
  EXPECT_EQ(GlobalData::Instance()->TodayVIPReward(), 0);

  EXPECT_EQ(Currency(CommonDataType::BOX_GOLDEN), golden) << "late orders carry no first-payment bonus";
  EXPECT_TRUE(Take().empty()) << "nothing is charged";
  UiManager* ui = UiManager::FindInstance();
  // Having no UI manager at all also passes, as then no popup can have been opened.
  EXPECT_TRUE(!ui || (ui->PopupStack.empty() && !ui->GetPage(PageName::AwardPopup)));
}

TEST_F(FunnelTest, UnknownOrMalformedLateOrdersAreSkipped) {
  const int diamonds = Currency(CommonDataType::DIAMOND);
  // The whole rest after "LS" has to be a valid number. If "LS5x" were read as 5 it would grant
  // 4000 diamonds and break the exact count of 330 below.
  for (const char* order : {"LS999", "LS", "L", "", "LSfive", "LS5x", "LS-5"}) LateOrder(order);
  LateOrder("LS2");
  EXPECT_EQ(Currency(CommonDataType::DIAMOND), diamonds + 330) << "the queue goes on after bad orders";
  EXPECT_EQ(Currency(CommonDataType::EACH_LEVEL_AWARD_GIFT), 0);
  EXPECT_EQ(GlobalData::Instance()->MemberIndex(), 0);
}

class StoreListenerTest : public FunnelTest {
 protected:
  // Builds the store object with fields pack1 to pack35 holding "product1" to "product35", so a
  // product's number in these tests is also the number of its field.
  IAPMAnagers& Listener() {
    std::string fields;
    for (int i = 1; i <= 35; ++i) fields += fmt::format(R"( pack{0}="product{0}")", i);
    return Make(fmt::format(R"(<Object name="Store"><IAPMAnagers{} /></Object>)", fields))
        .Require<IAPMAnagers>();
  }

  // Whether the interface sound now playing is the shared confirm sound.
  static bool Confirmed() {
    // All the conditions are needed: the clip may still be set on the source after the sound has
    // stopped.
    GameAudioManager* audio = GameAudioManager::FindInstance();
    return audio && audio->SoundSource && audio->SoundSource->clip == audio->ConfirmClip &&
           audio->SoundSource->IsPlaying();
  }
};

TEST_F(StoreListenerTest, ACompletedPurchaseIsGrantedAndNeverChargedAgain) {
  IAPMAnagers& store = Listener();
  EXPECT_EQ(IAPMAnagers::_instance(), &store);
  const int golden = Currency(CommonDataType::BOX_GOLDEN);
  const int diamonds = Currency(CommonDataType::DIAMOND);

  store.OnProductPurchaseSuccess("product8");
  // No frame is stepped between the purchase and this check, so a grant put off to the next frame
  // would fail.
  EXPECT_EQ(Currency(CommonDataType::DIAMOND), diamonds + 330) << "granted in the same frame";
  EXPECT_EQ(Currency(CommonDataType::BOX_GOLDEN), golden + 3) << "the first payment's bonus";
  store.OnProductPurchaseSuccess("product12");
  EXPECT_EQ(Currency(CommonDataType::DIAMOND), diamonds + 660) << "8 and 12 both sell 9002";
  EXPECT_EQ(Currency(CommonDataType::BOX_GOLDEN), golden + 3) << "the bonus comes once";

  store.OnProductPurchaseSuccess("product31");
  // The sum so far is 330 + 330 + 4000 = 4660.
  EXPECT_EQ(Currency(CommonDataType::DIAMOND), diamonds + 4660) << "charge point 5 sells 9005";

  // Every product is completed once more, followed by an unknown one, an empty one and a failed
  // one. The step afterwards gives a delayed charge the chance to be recorded as well. Other
  // bridge calls are allowed; only those containing "Payment." fail.
  for (int i = 1; i <= 35; ++i) store.OnProductPurchaseSuccess(fmt::format("product{}", i));
  store.OnProductPurchaseSuccess("unknown");
  store.OnProductPurchaseSuccess("");
  store.OnProductPurchaseFailed("product1", "UserCancelled");
  Step();
  for (const std::string& call : Take())
    EXPECT_THAT(call, testing::Not(testing::HasSubstr("Payment."))) << call;
}

TEST_F(StoreListenerTest, TheOffersThatPagesSellAreGrantedWithoutThePages) {
  IAPMAnagers& store = Listener();
  GlobalData::Instance()->SetTodayVIPReward(1);
  ASSERT_FALSE(Prefs::HasKey(UITick::secVIPGift));
  store.OnProductPurchaseSuccess("product9");
  EXPECT_FALSE(Prefs::GetString(UITick::secVIPGift).empty()) << "9010 starts the membership clock";
  EXPECT_EQ(GlobalData::Instance()->TodayVIPReward(), 0);

  ASSERT_FALSE(Prefs::HasKey("buygift"));
  store.OnProductPurchaseSuccess("product25");
  EXPECT_EQ(Currency(CommonDataType::EACH_LEVEL_AWARD_GIFT), 1);
  EXPECT_EQ(Prefs::GetInt("buygift"), 1);

  const auto offers = StoreDataManager::GetCountLimitGifts();
  ASSERT_EQ(offers.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // Read through the same pointer before and after, so the purchase has to change the offer that
    // the store itself holds. Products 28, 29 and 30 match the three offers in order.
    const int before = offers[i]->Count;
    store.OnProductPurchaseSuccess(fmt::format("product{}", 28 + i));
    EXPECT_EQ(offers[i]->Count, before + 1) << "daily offer " << i;
  }
}

TEST_F(StoreListenerTest, SomeRowsStartWithTheConfirmSound) {
  IAPMAnagers& store = Listener();
  // Confirmed only looks for the audio manager and reports false without one, so its presence is
  // made sure of first.
  ASSERT_NE(GameAudioManager::Instance(), nullptr);
  for (int field = 1; field <= 35; ++field) {
    // Silences the sound of the row before; otherwise field 28, which has none, could be heard as
    // confirmed because of field 27.
    GameAudioManager::Instance()->StopSound();
    store.OnProductPurchaseSuccess(fmt::format("product{}", field));
    // Seven of the 35 fields play it: 26, 27 and 31 to 35.
    const bool expected = field == 26 || field == 27 || field >= 31;
    EXPECT_EQ(Confirmed(), expected) << "pack" << field;
  }
}

}  // namespace
