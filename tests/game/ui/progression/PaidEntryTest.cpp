#include <functional>

#include "engine/ui/Controls.h"
#include "engine/ui/ScrollRect.h"
#include "game/foundation/datacenter/AchievementDataManager.h"
#include "game/foundation/datacenter/BoxDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/StoreDataManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "game/ui/hangar/FunctionPage.h"
#include "game/ui/hangar/WeaponPanel.h"
#include "game/ui/progression/BoxPage.h"
#include "game/ui/progression/GiftOfferPages.h"
#include "game/ui/progression/LobbyRun.h"
#include "game/ui/progression/StorePage.h"

namespace {

using namespace DataCenter;

int Currency(CommonDataType type) { return ItemDataManager::GetCurrency(type); }

class PaidEntryTest;

// One thing sold for money: how the player reaches its buy button, and a count of the goods it gives.
struct PaidEntry {
  const char* name;
  std::function<Object*(PaidEntryTest&)> open;
  std::function<int()> goods;
  // Sold once (or once a day): a later tap sends nothing.
  bool limited;
  // What `goods` grows by for one paid order.
  int once;
};

class PaidEntryTest : public Testing::LobbyTest, public testing::WithParamInterface<PaidEntry> {
 public:
  Object* OnPage(PageName name, std::string_view buy) {
    Ui().ShowPage(name);
    StepFor(0.7f);
    GamePage* page = Ui().GetPage(name);
    return page ? page->Owner().Find(buy) : nullptr;
  }
  Object* FromLobby(std::string_view button, PageName name, std::string_view buy) {
    for (int i = 0; i < 4 && !Ui().IsCurrentPage(PageName::MainPage); ++i) {
      Back();
      StepFor(0.6f);
    }
    Tap(button, Page<MainPage>(PageName::MainPage)->Owner());
    StepFor(0.7f);
    GamePage* page = Ui().GetPage(name);
    return page && page->Owner().IsActive() ? page->Owner().Find(buy) : nullptr;
  }
  Object* StoreCard(int tab, int id) {
    Ui().ShowStorePage(tab);
    StepFor(0.5f);
    auto& store = *Page<StorePage>(PageName::StorePage);
    // The gift tab sells through plain cards, the currency tabs through the cards that pay the bonus.
    Object* buy = nullptr;
    for (const Ref<StoreItem>& card : store.StoreItems) {
      if (card && card->Owner().IsActive() && card->data && card->data->ID == id)
        buy = &card->BuyButton->Owner();
    }
    for (const Ref<ShopItem>& card : store.ShopItems) {
      if (card && card->Owner().IsActive() && card->Data && card->Data->ID == id)
        buy = &card->BuyBtn->Owner();
    }
    if (buy && RectTransform::Of(*buy)->ScreenRect().x + 230 > Device().screenSize.x) {
      store.scroller->SetHorizontalPosition(1);
      Step();
    }
    return buy;
  }
  Object* GunInHangar(int id) {
    // A player past the first chapter's guide, which would hold the hangar to its own steps.
    if (GamePage* guide = Ui().GetPage(PageName::UITeachPage)) guide->Close();
    GlobalData::Instance()->SetFirstWeapon(1);
    GlobalData::Instance()->SetFirstTalent(0);
    Ui().ShowPage(PageName::FunctionPage, [](GamePage& page) {
      page.Owner().Require<FunctionPage>().CurrentTag = FunctionPageTag::Weapon;
    });
    StepFor(1);
    auto& guns = Page<FunctionPage>(PageName::FunctionPage)->PageList[0]->Require<WeaponPanel>();
    const auto& all = WeaponDataManager::Weapons();
    for (size_t row = 0; row < all.size(); ++row) {
      if (all[row]->ID == id) guns.SelectWeapon(static_cast<int>(row));
    }
    StepFor(0.6f);
    return &guns.BuyButton->Owner();
  }
  // The membership offered from the energy page, on the page that pushed gifts show on.
  Object* MemberFromEnergyPage() {
    Object* vip = OnPage(PageName::EnergyShortagePage, "Panel/Ways/Vip");
    if (!vip) return nullptr;
    Tap(*vip);
    StepFor(0.7f);
    GamePage* offer = Ui().GetPage(PageName::RecommendGiftPage);
    return offer && offer->Owner().IsActive() ? offer->Owner().Find("Panel/Buy") : nullptr;
  }
  int Orders() {
    int orders = 0;
    for (const std::string& call : sent) orders += !Testing::ReceiverIn(call, "Qv3DPayCallback_").empty();
    return orders;
  }
  // Answers each order twice, as a store may, and puts away what the grant shows.
  void Answer() {
    const auto orders = sent;
    PayAll();
    sent = orders;
    PayAll();
    TakeAward();
    StepFor(0.5f);
  }
};

int Owned(int weapon) {
  const WeaponData* gun = WeaponDataManager::GetWeaponData(weapon);
  return gun && gun->State != WeaponState::未解锁 ? 1 : 0;
}

int PushedPacksBought() {
  int bought = 0;
  for (int id : {9030, 9036, 9037, 9038, 9039}) bought += StoreDataManager::GetStoreData(id)->Purchased;
  return bought;
}

int GunsGained() {
  const AchievementData* gained = AchievementDataManager::GetAchievementData(AchievementType::GAIN_WEAPON);
  return gained ? gained->CurrentValue : 0;
}

// Two fast taps send one order and the goods come once for it, however often the store answers; a tap after
// the answer is a new order, or nothing when the entry is sold out.
TEST_P(PaidEntryTest, TwoFastTapsAreOneOrderAndThePriceIsNeverTakenWithoutItsGoods) {
  const PaidEntry& entry = GetParam();
  const int before = entry.goods();
  Object* buy = entry.open(*this);
  ASSERT_NE(buy, nullptr);
  ASSERT_TRUE(buy->IsActive());
  Tap(*buy);
  Tap(*buy);
  EXPECT_EQ(Orders(), 1);
  Answer();
  const int once = entry.goods() - before;
  EXPECT_EQ(once, entry.once);

  buy = entry.open(*this);
  if (buy && buy->IsActive()) {
    Tap(*buy);
    Tap(*buy);
  }
  EXPECT_EQ(Orders(), entry.limited ? 0 : 1);
  Answer();
  EXPECT_EQ(entry.goods() - before, entry.limited ? once : 2 * once);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, PaidEntryTest,
    testing::Values(
        PaidEntry{"GoldPack", [](PaidEntryTest& t) { return t.StoreCard(1, 9007); },
                  [] { return Currency(CommonDataType::GOLD); }, false, 20000},
        PaidEntry{"DoubleRewardPack", [](PaidEntryTest& t) { return t.StoreCard(0, 9011); },
                  [] { return Currency(CommonDataType::DOUBLE); }, true, 1},
        PaidEntry{"DailyOffer",
                  [](PaidEntryTest& t) {
                    return t.FromLobby("Side/DailyLimit", PageName::DailyLimitedPage, "Panel/Gifts/G2/Buy");
                  },
                  [] { return Currency(CommonDataType::GOLD); }, true, 30000},
        PaidEntry{"HalloweenPack",
                  [](PaidEntryTest& t) { return t.OnPage(PageName::HallowmasGiftPage, "Panel/Buy"); },
                  [] { return Currency(CommonDataType::DIAMOND); }, true, 500},
        PaidEntry{"ChristmasPack",
                  [](PaidEntryTest& t) {
                    return t.FromLobby("Offers/Christmas", PageName::ChristmasGiftPage, "Panel/Buy");
                  },
                  // Each gun is owned, and counted as gained, once.
                  [] { return Owned(2012) + Owned(2102) + 10 * GunsGained(); }, true, 22},
        PaidEntry{"GunPack", [](PaidEntryTest& t) { return t.GunInHangar(2013); },
                  [] { return Owned(2013) + 10 * GunsGained(); }, true, 11},
        PaidEntry{
            "WeeklyMembership",
            [](PaidEntryTest& t) {
              return t.FromLobby("Offers/Member", PageName::SubscriptionMemberPage, "Panel/Plans/Week/Buy");
            },
            [] { return GlobalData::Instance()->MemberIndex() + 10 * Currency(CommonDataType::BOX_SILVER); },
            true, 11},
        // Each tap offers the gun pack a step above the best gun held, so a second order is the next pack.
        PaidEntry{"GreatDeals",
                  [](PaidEntryTest& t) {
                    return t.FromLobby("Offers/GreatDeals", PageName::RecommendGiftPage, "Panel/Buy");
                  },
                  [] { return PushedPacksBought(); }, false, 1},
        PaidEntry{"MembershipFromEnergyPage", [](PaidEntryTest& t) { return t.MemberFromEnergyPage(); },
                  [] { return Currency(CommonDataType::VIP); }, true, 1},
        PaidEntry{"LevelGiftPack",
                  [](PaidEntryTest& t) {
                    return t.FromLobby("Side/LevelAward", PageName::EachLevelGiftPage, "Panel/Buy");
                  },
                  [] { return Currency(CommonDataType::EACH_LEVEL_AWARD_GIFT); }, true, 1}),
    [](const testing::TestParamInfo<PaidEntry>& info) { return std::string(info.param.name); });

// Diamonds are taken in the game, not by the store: two fast taps on the golden box open it once, for its
// price once.
TEST_F(PaidEntryTest, TwoFastTapsOnTheGoldenBoxTakeItsDiamondsOnce) {
  ItemDataManager::SetCurrency(CommonDataType::DIAMOND, 500);
  const int diamonds = Currency(CommonDataType::DIAMOND);
  const int openings = BoxDataManager::getAllOpenCount(BoxPage::kGolden);
  Ui().ShowPage(PageName::BoxPage);
  StepFor(0.7f);
  BoxPage& page = *BoxPage::Instance();
  ASSERT_EQ(Currency(CommonDataType::BOX_GOLDEN), 0);
  Object& open = *page.Owner().Find("Choice/Golden/Open");
  Tap(open);
  Tap(open);
  EXPECT_EQ(BoxDataManager::getAllOpenCount(BoxPage::kGolden), openings + 1);
  int drawn = 0;
  for (const BoxData* row : page.BoxItemList) drawn += row->ItemID == 2 ? row->ItemCount : 0;
  EXPECT_EQ(Currency(CommonDataType::DIAMOND), diamonds - page.GoldCost + drawn);
  EXPECT_EQ(Orders(), 0);
}

}  // namespace
