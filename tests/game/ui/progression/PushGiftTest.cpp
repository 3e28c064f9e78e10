#include "game/foundation/UITick.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/StoreDataManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "game/ui/progression/AwardPopup.h"
#include "game/ui/progression/GiftOfferPages.h"
#include "game/ui/progression/LobbyRun.h"

namespace {

using namespace DataCenter;

class PushGiftTest : public Testing::LobbyTest {
 protected:
  PushGiftTest() { OpenLobby(); }

  MainPage& Lobby() { return *Page<MainPage>(PageName::MainPage); }
  RecommendGiftPage* Offer() {
    auto* page = Page<RecommendGiftPage>(PageName::RecommendGiftPage);
    return page && page->Owner().IsActive() ? page : nullptr;
  }
  // Away to the chapter map and back, as after a level: the lobby runs its pushes again.
  void ComeBack() {
    Tap("Map", Lobby().Owner());
    StepFor(1);
    ASSERT_TRUE(Ui().IsCurrentPage(PageName::MapsPage));
    Back();
    StepFor(1);
  }
  static bool Owns(int weapon) {
    return WeaponDataManager::GetWeaponData(weapon)->State != WeaponState::未解锁;
  }
};

// After a lost level the lobby offers the weapon pack a step above the player's best gun, and keeps it on the
// push button with its clock; the button opens the same pack again, and once it is bought the button goes.
TEST_F(PushGiftTest, ALostLevelPushesTheNextGunPackAndThePushButtonKeepsItUntilBought) {
  const StoreData* expected = StoreDataManager::GetPushGift();
  ASSERT_NE(expected, nullptr);
  ASSERT_EQ(expected->ID, 9030);  // the first gun pack is never swapped for a later one
  EXPECT_FALSE(Lobby().PushBtn->IsActive());

  CheckpointDataManager::SelectCheckpoint(CheckpointDataManager::GetCurrentCheckpoint());
  Ui().GameSuccess = -1;
  ComeBack();
  RecommendGiftPage* offer = Offer();
  ASSERT_NE(offer, nullptr);
  ASSERT_TRUE(Ui().IsCurrentPage(PageName::RecommendGiftPage));
  EXPECT_EQ(offer->Id, 9030);
  EXPECT_EQ(Ui().GameSuccess, 0);
  // The pack's gun and gold, each in a cell of its own, and its discount.
  EXPECT_TRUE(offer->Contents[0]->Owner().IsActive());
  EXPECT_TRUE(offer->Contents[1]->Owner().IsActive());
  EXPECT_FALSE(offer->Contents[2]->Owner().IsActive());
  EXPECT_EQ(offer->Discount->GetText(), "-40%");
  EXPECT_THAT(offer->BuyName->GetText(), testing::StartsWith("$ "));
  Shot("push-gift");

  Tap("Panel/Close", offer->Owner());
  StepFor(0.5f);
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::MainPage));
  Object& push = *Lobby().Owner().Find("Offers/Push");
  ASSERT_TRUE(push.IsActive());
  EXPECT_THAT(push.Find("Label")->Get<Text>()->GetText(), testing::MatchesRegex("00:(30:00|29:[0-5][0-9])"));

  Tap(push);
  StepFor(0.5f);
  offer = Offer();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->Id, 9030);
  Tap("Panel/Buy", offer->Owner());
  PayAll();
  EXPECT_TRUE(Owns(2005));
  EXPECT_EQ(Offer(), nullptr);
  TakeAward();
  StepFor(0.5f);
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::MainPage));
  EXPECT_FALSE(push.IsActive());
}

// A won level that is not one of the push levels offers nothing; once the clock has run out, the push
// button is gone and opens nothing.
TEST_F(PushGiftTest, AWinOffTheListPushesNothingAndARunOutClockHidesTheButton) {
  CheckpointDataManager::SelectCheckpoint(CheckpointDataManager::GetCurrentCheckpoint());
  Ui().GameSuccess = 1;
  ComeBack();
  EXPECT_EQ(Offer(), nullptr);
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::MainPage));

  UITick::setPushGiftSec(9030, 1);
  Lobby().Refresh();
  Step();
  EXPECT_TRUE(Lobby().PushBtn->IsActive());
  Prefs::SetInt(UITick::secPushGift, UITick::getNowSec() - UITick::pushGiftNeedSec - 1);
  Step();
  EXPECT_FALSE(Lobby().PushBtn->IsActive());
  EXPECT_EQ(UITick::getPushGiftType(), 0);
}

}  // namespace
