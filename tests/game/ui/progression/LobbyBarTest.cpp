/*
 * Compares the three currency texts of the top bar with the stored balances, first around opening
 * and closing the membership page, then after the balances are set directly. Both sides are read
 * as string arrays, so one comparison covers all three currencies.
 */
#include "engine/ui/Text.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/ui/frontend/FrontEndRun.h"

namespace {

using namespace DataCenter;

class LobbyBarTest : public Testing::FrontEndTest {
 protected:
  std::array<std::string, 3> Shown() {
    TopBarPage& bar = *Ui().TopBar;
    return {bar.GoldText->GetText(), bar.DiamondText->GetText(), bar.DnaText->GetText()};
  }
  // Same order as in `Shown`, gold, diamonds, DNA, and plain digits: 20000 has to appear on the
  // bar as "20000", with no separator or short form.
  static std::array<std::string, 3> Held() {
    return {std::to_string(ItemDataManager::GetCurrency(CommonDataType::GOLD)),
            std::to_string(ItemDataManager::GetCurrency(CommonDataType::DIAMOND)),
            std::to_string(ItemDataManager::GetCurrency(CommonDataType::DNA))};
  }
};

// Closing the membership page pays nothing, and the bar shows what is held even after a grant that did not
// ask it to refresh.
TEST_F(LobbyBarTest, TheTopBarShowsWhatIsHeldAndClosingTheMembershipPagePaysNothing) {
  OpenLobby();
  const auto before = Held();
  EXPECT_EQ(Shown(), before);
  Tap("Offers/Member", Page<MainPage>(PageName::MainPage)->Owner());
  StepFor(0.7f);
  ASSERT_TRUE(Ui().IsCurrentPage(PageName::SubscriptionMemberPage));
  Tap("Panel/Close", Ui().GetPage(PageName::SubscriptionMemberPage)->Owner());
  StepFor(0.7f);
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::MainPage));
  EXPECT_EQ(Held(), before);
  EXPECT_EQ(Shown(), before);

  ItemDataManager::SetCurrency(CommonDataType::GOLD, 20000);
  ItemDataManager::SetCurrency(CommonDataType::DIAMOND, 500);
  ItemDataManager::SetCurrency(CommonDataType::DNA, 300);
  Step();
  EXPECT_EQ(Shown(), Held());
  // Shows that the new balances differ from the first ones, so the match above cannot come from a
  // bar that never changed.
  EXPECT_NE(Shown(), before);
}

}  // namespace
