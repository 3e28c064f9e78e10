#include "engine/storage/Prefs.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "game/foundation/UITick.h"
#include "game/foundation/datacenter/BoxDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/ui/progression/AwardPopup.h"
#include "game/ui/progression/BoxPage.h"
#include "game/ui/progression/LobbyRun.h"

namespace {

using namespace DataCenter;

// The box page from the lobby, over a publisher whose adverts are answered when the test says.
class BoxTest : public Testing::LobbyTest {
 protected:
  BoxPage& Open() {
    Ui().ShowPage(PageName::BoxPage);
    StepFor(0.7f);
    return *BoxPage::Instance();
  }
  // Turns every dealt card and counts what they show.
  void TurnAll(BoxPage& page) {
    StepFor(2.5f);
    ASSERT_TRUE(page.CardGo->IsActive());
    for (const Ref<CardItem>& card : page.listCard) {
      ASSERT_TRUE(card);
      Tap(*card->Model);
      StepFor(0.4f);
    }
  }
  static int Openings(int kind) { return BoxDataManager::getAllOpenCount(kind); }
};

TEST_F(BoxTest, AGoldenBoxTakesTheBoxItemBeforeDiamondsAndDealsWhatItGranted) {
  ItemDataManager::SetCurrency(CommonDataType::BOX_GOLDEN, 1);
  const int diamonds = ItemDataManager::GetCurrency(CommonDataType::DIAMOND);
  BoxPage& page = Open();
  Shot("boxes");
  EXPECT_TRUE(page.HaveGo->IsActive());
  Tap(page.Owner().Find("Choice/Golden/Open")->Require<Button>().Owner());
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::BOX_GOLDEN), 0);
  ASSERT_EQ(page.BoxItemList.size(), 4u);
  // The rewards are in hand before a card is turned; the golden box item paid, not diamonds.
  int drawnDiamonds = 0;
  for (const BoxData* row : page.BoxItemList) drawnDiamonds += row->ItemID == 2 ? row->ItemCount : 0;
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::DIAMOND), diamonds + drawnDiamonds);
  EXPECT_EQ(Openings(BoxPage::kGolden), 1);
  // A second tap while the box opens starts nothing.
  Tap(page.Owner().Find("Choice/Golden/Open")->Require<Button>().Owner());
  EXPECT_EQ(Openings(BoxPage::kGolden), 1);
  // Leaving is refused while cards lie face down.
  Back();
  EXPECT_TRUE(page.Owner().IsActive());
  TurnAll(page);
  Shot("box-cards");
  EXPECT_EQ(page.num, 0);
  EXPECT_TRUE(page.ContinueGo->IsActive());
  Tap(*page.ContinueGo);
  StepFor(0.7f);
  ASSERT_NE(BoxPage::Instance(), nullptr);
  EXPECT_NE(BoxPage::Instance(), &page);
  EXPECT_TRUE(BoxPage::Instance()->BoxGo->IsActive());
}

// The diamond advert has no allowance, so no button of the page calls it; called, it pays once an advert.
TEST_F(BoxTest, TheDiamondAdvertPaysTenOncePerWatchedAdvertHoweverOftenItIsAsked) {
  BoxPage& page = Open();
  EXPECT_EQ(page.Owner().Find("Choice/FreeDiamonds"), nullptr);
  const int before = ItemDataManager::GetCurrency(CommonDataType::DIAMOND);
  for (int i = 0; i < 3; ++i) page.OnclickFreeDia();
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::DIAMOND), before);
  auto asked = sent;
  EXPECT_EQ(WatchAll(), 1);
  // The same answer told twice pays once.
  for (const std::string& call : asked) sent.push_back(call);
  WatchAll();
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::DIAMOND), before + BoxPage::kAdvertDiamonds);
  // Once answered, the next call asks for the next advert.
  page.OnclickFreeDia();
  EXPECT_EQ(WatchAll(), 1);
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::DIAMOND), before + 2 * BoxPage::kAdvertDiamonds);
}

TEST_F(BoxTest, ASpentSilverAllowanceShowsTheTimeUntilTomorrowsBox) {
  SetWallClock({.year = 2026, .month = 3, .day = 2, .hour = 22, .minute = 30});
  GlobalData::SetSliverBoxAdvertisement(0);
  BoxPage& page = Open();
  StepFor(1.1f);
  EXPECT_FALSE(page.SilverBoxButton->IsInteractable());
  ASSERT_TRUE(page.TimeSliver->freeLabel->Owner().IsActive());
  EXPECT_EQ(page.TimeSliver->freeLabel->GetText(), "01:30:00");
  Shot("box-silver-spent");
  Tap(page.SilverBoxButton->Owner());
  EXPECT_EQ(WatchAll(), 0) << "a spent allowance asks for no advert";
}

TEST_F(BoxTest, ThreeFreeBoxesACycleThenTwoHoursAndALateAdvertStillPays) {
  Prefs::SetInt(UITick::secFreeBoxNum, 0);
  Open();
  for (int i = 0; i < 3; ++i) {
    // Continue makes the page afresh.
    ASSERT_TRUE(BoxPage::Instance()->FreeBtn->IsInteractable()) << i;
    ASSERT_TRUE(BoxPage::Instance()->Owner().IsActive()) << i;
    ASSERT_TRUE(Ui().IsCurrentPage(PageName::BoxPage)) << i;
    Tap(BoxPage::Instance()->FreeBtn->Owner());
    EXPECT_EQ(WatchAll(), 1);
    EXPECT_EQ(Openings(BoxPage::kWooden), i + 1);
    StepFor(2.5f);
    ASSERT_TRUE(BoxPage::Instance());
    TurnAll(*BoxPage::Instance());
    Tap(*BoxPage::Instance()->ContinueGo);
    StepFor(0.7f);
    // After the first box ever the game asks once for a rating.
    if (Ui().IsCurrentPage(PageName::FiveStartPopup)) Back();
  }
  EXPECT_EQ(Openings(BoxPage::kWooden), 3);
  EXPECT_FALSE(BoxPage::Instance()->FreeBtn->IsInteractable());
  const Text& wait = *BoxPage::Instance()->FreeTime->freeLabel;
  EXPECT_TRUE(wait.Owner().IsActive());
  EXPECT_EQ(wait.GetText(), "02:00:00");
  AdvanceWallClock(BoxPage::kFreePause - 10);
  StepFor(1.1f);
  EXPECT_FALSE(BoxPage::Instance()->FreeBtn->IsInteractable());
  // The count-down ticks on by itself while the page stays open.
  EXPECT_EQ(wait.GetText(), "00:00:10");
  AdvanceWallClock(11);
  Step(2);
  EXPECT_TRUE(BoxPage::Instance()->FreeBtn->IsInteractable());
  EXPECT_FALSE(wait.Owner().IsActive());

  // An advert that comes back after the page was left still opens its box, in the award popup.
  Tap(BoxPage::Instance()->FreeBtn->Owner());
  Back();
  EXPECT_EQ(WatchAll(), 1);
  EXPECT_EQ(Openings(BoxPage::kWooden), 4);
  auto* award = Page<AwardPopup>(PageName::AwardPopup);
  ASSERT_NE(award, nullptr);
  EXPECT_TRUE(award->Owner().IsActive());
  EXPECT_EQ(award->AwardID.size(), 4u);
}
}  // namespace
