/*
 * Buys from the store and from the offer pages outside it, and checks that a paid order pays
 * exactly what was shown, once. A tap only puts an order into `sent`; the balance changes when
 * PayAll answers it, which lets the tests tap twice, close the page or repeat the answer in
 * between. After a payment the award popup lies over the page and is taken before the next
 * purchase. The offer tests reuse the store's fixture and run one scenario over several pages.
 */
#include "engine/storage/Prefs.h"
#include "engine/ui/Controls.h"
#include "engine/ui/ScrollRect.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/StoreDataManager.h"
#include "game/ui/progression/AwardPopup.h"
#include "game/ui/progression/LobbyRun.h"
#include "game/ui/progression/StorePage.h"

namespace {

using namespace DataCenter;

int Currency(CommonDataType type) { return ItemDataManager::GetCurrency(type); }

class StoreTest : public Testing::LobbyTest {
 protected:
  // Tab 0 holds the packs, which Card finds, and tabs 1 to 3 hold the currencies, which ShopCard
  // finds.
  StorePage& OpenStore(int tab) {
    Ui().ShowStorePage(tab);
    StepFor(0.5f);
    return *Page<StorePage>(PageName::StorePage);
  }
  StoreItem* Card(StorePage& store, int id) {
    for (const Ref<StoreItem>& card : store.StoreItems) {
      // Hidden cards are passed over even if their data carries the id, so null means that the
      // open tab does not show the entry.
      if (card && card->Owner().IsActive() && card->data && card->data->ID == id) return card.Get();
    }
    return nullptr;
  }
  ShopItem* ShopCard(StorePage& store, int id) {
    for (const Ref<ShopItem>& card : store.ShopItems) {
      if (card && card->Owner().IsActive() && card->Data && card->Data->ID == id) return card.Get();
    }
    return nullptr;
  }
};

TEST_F(StoreTest, EveryPackPaysWhatItShowsOncePerPaidOrder) {
  for (int tab : {1, 2, 3}) {
    StorePage& store = OpenStore(tab);
    SCOPED_TRACE(tab);
    // An empty tab would let the loop below pass without checking a single card.
    ASSERT_FALSE(store.StoreDatas.empty());
    ASSERT_EQ(store.PageIndex, tab);
    ASSERT_TRUE(store.Owner().IsActive());
    if (tab == 2) Shot("store-diamonds");
    for (StoreData* entry : store.StoreDatas) {
      ShopItem* card = ShopCard(store, entry->ID);
      ASSERT_NE(card, nullptr);
      // The cards past the screen's edge are scrolled to, as a player would.
      if (RectTransform::Of(card->Owner())->ScreenRect().x + 230 > Device().screenSize.x) {
        // Position 1 is the far end of the row, and the step lets the cards move there before one
        // is tapped.
        store.scroller->SetHorizontalPosition(1);
        Step();
      }
      const auto type = static_cast<CommonDataType>(entry->ItemID[0]);
      const int before = Currency(type);
      EXPECT_EQ(card->NumCountTxt->GetText(), std::to_string(entry->ItemCount[0]));
      // No currency bonus is held here, so the label for the extra amount stays hidden.
      EXPECT_FALSE(card->AddNumTxt->Owner().IsActive());
      // Two fast taps are one order, which pays once however often the store repeats its answer.
      Tap(card->BuyBtn->Owner());
      Tap(card->BuyBtn->Owner());
      EXPECT_EQ(Currency(type), before);
      // The order is copied before it is answered, then put back so that the second PayAll answers
      // the very same order again. The balance must still have grown by one pack.
      auto orders = sent;
      EXPECT_EQ(PayAll(), 1);
      for (const std::string& call : orders) sent.push_back(call);
      PayAll();
      EXPECT_EQ(Currency(type), before + entry->ItemCount[0]);
      TakeAward();
    }
  }
}

TEST_F(StoreTest, AHeldCurrencyBonusPaysThirtyPercentMoreOnceAndIsUsedUp) {
  // The gold bonus comes in a gift pack; DNA has none held.
  StorePage& store = OpenStore(0);
  Tap(Card(store, 9020)->BuyButton->Owner());
  EXPECT_EQ(PayAll(), 1);
  TakeAward();
  ASSERT_EQ(Currency(CommonDataType::ADDITIONAL_GOLD), 1);
  OpenStore(1);
  ShopItem* gold = ShopCard(store, 9007);
  ASSERT_NE(gold, nullptr);
  EXPECT_TRUE(gold->AddNumTxt->Owner().IsActive());
  EXPECT_EQ(gold->AddNumTxt->GetText(), "+30%" + GlobalData::GetText("ADDITIONAL_GOLD"));
  Shot("store-gold-bonus");
  int before = Currency(CommonDataType::GOLD);
  Tap(gold->BuyBtn->Owner());
  Tap(gold->BuyBtn->Owner());
  EXPECT_EQ(PayAll(), 1);
  // The pack shows 20000, and thirty percent more makes 26000. The popup has to list the raised
  // amount too, not the one on the card.
  EXPECT_EQ(Currency(CommonDataType::GOLD), before + 26000);
  EXPECT_EQ(Page<AwardPopup>(PageName::AwardPopup)->AwardCount, (std::vector<int>{26000}));
  // The bonus was 1 before the purchase, and one order uses it up, which also takes the label off
  // the card.
  EXPECT_LE(Currency(CommonDataType::ADDITIONAL_GOLD), 0);
  TakeAward();
  EXPECT_FALSE(gold->AddNumTxt->Owner().IsActive());
  // The next pack pays what it shows and no more.
  before = Currency(CommonDataType::GOLD);
  Tap(gold->BuyBtn->Owner());
  EXPECT_EQ(PayAll(), 1);
  EXPECT_EQ(Currency(CommonDataType::GOLD), before + 20000);
  TakeAward();
}

TEST_F(StoreTest, TheBackKeyTakesAnAwardAsItsButtonDoes) {
  StorePage& store = OpenStore(2);
  Tap(ShopCard(store, 9001)->BuyBtn->Owner());
  EXPECT_EQ(PayAll(), 1);
  auto* award = Page<AwardPopup>(PageName::AwardPopup);
  ASSERT_NE(award, nullptr);
  ASSERT_TRUE(award->Owner().IsActive());
  Back();
  // The first payment's award is followed by the three golden boxes it earned, taken the same way.
  ASSERT_TRUE(award->Owner().IsActive());
  // The same popup shows both awards in turn, so being active does not tell them apart; the award
  // id does.
  EXPECT_EQ(award->AwardID, (std::vector<int>{403}));
  Back();
  EXPECT_FALSE(award->Owner().IsActive());
  EXPECT_TRUE(Ui().CanBack);
  EXPECT_TRUE(store.Owner().IsActive()) << "a back takes only the award and leaves the store open";
  Back();
  EXPECT_FALSE(store.Owner().IsActive());
}

TEST_F(StoreTest, AOneTimePackSellsOnceEvenWhenTheAnswerComesAfterTheStoreClosed) {
  StorePage& store = OpenStore(0);
  Shot("store-packs");
  StoreItem* card = Card(store, 9011);
  ASSERT_NE(card, nullptr);
  Tap(card->BuyButton->Owner());
  Tap(card->BuyButton->Owner());
  // The store is closed while the order is still out, so the payment has to reach the player
  // without the page that asked for it.
  Back();
  EXPECT_FALSE(store.Owner().IsActive());
  EXPECT_EQ(PayAll(), 1);
  EXPECT_EQ(Currency(CommonDataType::DOUBLE), 1);
  auto* award = Page<AwardPopup>(PageName::AwardPopup);
  ASSERT_NE(award, nullptr);
  EXPECT_EQ(award->AwardID, (std::vector<int>{201}));
  TakeAward();
  OpenStore(0);
  // The card is looked up anew after the store is shown again. A sold pack stays in the list, but
  // with its button off and its price replaced by a text.
  card = Card(store, 9011);
  EXPECT_FALSE(card->BuyButton->IsInteractable());
  EXPECT_EQ(card->Price->GetText(), GlobalData::GetText("ALREADY_BUY"));
}

TEST_F(StoreTest, TheStoreAdvertPaysTenDiamondsWithinTheAllowanceOnly) {
  // With an allowance of one, both adverts are watched but only the first pays, and the allowance
  // ends at 0 instead of going below it.
  GlobalData::SetStorePageAdvertisement(1);
  StorePage& store = OpenStore(2);
  ASSERT_TRUE(store.AdvertisementButton->IsActive());
  const int before = Currency(CommonDataType::DIAMOND);
  Tap(*store.AdvertisementButton);
  Tap(*store.AdvertisementButton);
  EXPECT_EQ(WatchAll(), 2);
  EXPECT_EQ(Currency(CommonDataType::DIAMOND), before + StorePage::kAdvertDiamonds);
  EXPECT_EQ(GlobalData::StorePageAdvertisement(), 0);
  EXPECT_FALSE(store.AdvertisementButton->IsActive());
}
}  // namespace

namespace {

// The offers that stand outside the store, each with a limit: the daily offers once a day, the holiday packs
// once for good.
struct Offer {
  PageName page;
  // The path of the buy button below the page, needed because one page can hold several offers.
  const char* buy;
  int entry;
  // The item whose balance is watched. It has to be among the entry's items, since the search for
  // its position relies on finding it.
  CommonDataType probe;
};

// Each parameter runs as a test of its own with a new fixture, so buying one offer cannot use up
// the limit of another.
class OfferTest : public StoreTest, public testing::WithParamInterface<Offer> {};

TEST_P(OfferTest, PaysWhatItShowsOnceHoweverFastItIsTappedAndHoweverLateTheAnswer) {
  const Offer& offer = GetParam();
  StoreData* entry = StoreDataManager::GetStoreData(offer.entry);
  ASSERT_NE(entry, nullptr);
  // Items and counts are parallel lists. If the probe is the second item, this ends at 1, and the
  // second count is the amount expected.
  size_t shown = 0;
  while (entry->ItemID[shown] != static_cast<int>(offer.probe)) ++shown;
  const int before = Currency(offer.probe);
  Ui().ShowPage(offer.page);
  StepFor(0.7f);
  GamePage& page = *Ui().GetPage(offer.page);
  Tap(offer.buy, page.Owner());
  Tap(offer.buy, page.Owner());
  // The second tap sends nothing while the first order is out. The player leaves before the publisher
  // answers; the order is then answered twice.
  page.Close();
  Step(2);
  auto orders = sent;
  ASSERT_EQ(PayAll(), 1);
  // Restoring the copy makes the next PayAll answer the first order a second time.
  sent = orders;
  PayAll();
  EXPECT_EQ(Currency(offer.probe), before + entry->ItemCount[shown]);
  auto* award = Page<AwardPopup>(PageName::AwardPopup);
  ASSERT_NE(award, nullptr);
  EXPECT_TRUE(award->Owner().IsActive());
  // Only one balance is probed, so the popup's lists are compared in full to cover the pack's
  // other items.
  EXPECT_EQ(award->AwardID, entry->ItemID);
  EXPECT_EQ(award->AwardCount, entry->ItemCount);
  TakeAward();
  EXPECT_FALSE(Ui().IsCurrentPage(PageName::AwardPopup));
  // Shown again, the offer cannot be bought until its limit comes round.
  Ui().ShowPage(offer.page);
  StepFor(0.7f);
  Tap(offer.buy, page.Owner());
  EXPECT_EQ(PayAll(), 0);
  EXPECT_EQ(Currency(offer.probe), before + entry->ItemCount[shown]);
}

// The entry id becomes the test's name, so it has to be different for each offer.
INSTANTIATE_TEST_SUITE_P(
    Offers, OfferTest,
    testing::Values(Offer{PageName::DailyLimitedPage, "Panel/Gifts/G2/Buy", 9052, CommonDataType::GOLD},
                    Offer{PageName::DailyLimitedPage, "Panel/Gifts/G3/Buy", 9053, CommonDataType::BOX_SILVER},
                    Offer{PageName::HallowmasGiftPage, "Panel/Buy", 9041, CommonDataType::DIAMOND}),
    [](const testing::TestParamInfo<Offer>& info) { return std::to_string(info.param.entry); });

}  // namespace
