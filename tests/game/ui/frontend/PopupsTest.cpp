/*
 * Opens popups over the lobby and checks their texts, buttons and callbacks, and which page is
 * current once they close. Most tests start on the main page, open a popup by a tap or a UiManager
 * call, step past its opening, then read its controls. Page pointers are kept and read after
 * closing, so a closed page is expected to be inactive, not gone. Later tests follow flying icons
 * and the picture frozen behind a popup, and the last one goes through six popups in English and
 * Chinese.
 */
#include "FrontEndRun.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/PropDataManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "game/ui/frontend/EarnMoneyEffectPage.h"
#include "game/ui/frontend/EnergyShortagePage.h"
#include "game/ui/frontend/FiveStartPopup.h"
#include "game/ui/frontend/FrostedGlassEffect.h"
#include "game/ui/frontend/ItemCells.h"
#include "game/ui/frontend/ItemPopup.h"
#include "game/ui/frontend/LackOfMeterialPopup.h"
#include "game/ui/frontend/MessagePopup.h"
#include "game/ui/frontend/RemindPopup.h"
#include "game/ui/hangar/NewWeaponPage.h"

namespace {

using DataCenter::CommonDataType;
using DataCenter::ItemDataManager;
using Testing::FrontEndTest;

// The lobby, reached from the title by a tap.
class LobbyTest : public FrontEndTest {
 protected:
  // The base constructor has already brought the game to the cover page, so this only waits out
  // the title and taps Start. A constructor cannot hold an ASSERT, hence the EXPECT.
  LobbyTest() {
    StepFor(CoverPage::kTitleSeconds + 1);
    Tap("Content/Start", Page<CoverPage>(PageName::CoverPage)->Owner());
    EXPECT_TRUE(Ui().IsCurrentPage(PageName::MainPage));
    StepFor(1);
  }

  TopBarPage& Bar() { return *Ui().TopBar; }
  GlobalData& Global() { return *GlobalData::Instance(); }
  bool IsOpen(PageName name) {
    GamePage* page = Ui().GetPage(name);
    return page && page->Owner().IsActive();
  }
};

TEST_F(LobbyTest, TheEnergyPageCountsDownAndCloses) {
  Global().SetEnergy(-3);
  AdvanceWallClock(10);
  Bar().Refresh();
  Tap(Bar().EnergyButton->Owner());
  auto* energy = Page<EnergyShortagePage>(PageName::EnergyShortagePage);
  ASSERT_NE(energy, nullptr);
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::EnergyShortagePage));
  StepFor(0.6f);
  EXPECT_TRUE(energy->VedioButton->IsActive());
  ASSERT_TRUE(energy->TimerText->Owner().IsActive());
  EXPECT_EQ(energy->EnergyCountText->GetText(), std::to_string(Global().GetEnergy()));
  EXPECT_EQ(energy->DescribeText->GetText(), GlobalData::GetText("ENERGY_SHORTAGE_TIP1"));
  const std::string before = energy->TimerText->GetText();
  // The clock shows whole seconds, so a wait of 1.1 is sure to cross at least one change of the
  // text: 65.0 reads 01:05 and 63.9 reads 01:03.
  StepFor(1.1f);
  EXPECT_NE(energy->TimerText->GetText(), before);
  Shot("energy");

  Tap("Panel/Close", energy->Owner());
  EXPECT_FALSE(energy->Owner().IsActive());
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::MainPage));

  // At the cap there is nothing to wait for and nothing to watch.
  Global().EnergyBackToFull();
  // The same page object is shown again, so the pointer found at the first opening reads the new
  // state.
  Tap(Bar().EnergyButton->Owner());
  EXPECT_FALSE(energy->VedioButton->IsActive());
  EXPECT_FALSE(energy->TimerText->Owner().IsActive());
  EXPECT_EQ(energy->timer, 0);
  EXPECT_EQ(energy->DescribeText->GetText(), GlobalData::GetText("ENERGY_SHORTAGE_TIP2"));
  Back();
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::MainPage));
}

// Fractions are dropped, not rounded: 899.7 counts as 899, which is 14 minutes and 59 seconds, not
// 15:00. Anything below zero shows as 00:00, so a wait that has run over never prints a minus
// sign.
TEST(EnergyClock, ShowsWholeMinutesAndSeconds) {
  EXPECT_EQ(EnergyShortagePage::FormatClock(65), "01:05");
  EXPECT_EQ(EnergyShortagePage::FormatClock(899.7f), "14:59");
  EXPECT_EQ(EnergyShortagePage::FormatClock(-1), "00:00");
}

TEST_F(LobbyTest, TheRemindMarksAnAdvertAndRunsTheChosenCallback) {
  // Both callbacks capture these counters by reference, so a callback that ran twice, or the wrong
  // one running, would show in the numbers.
  int confirmed = 0, cancelled = 0;
  Ui().ShowRemind(
      "ENERGY_TIP", "WATCH", [&] { ++confirmed; }, [&] { ++cancelled; });
  auto* remind = Page<RemindPopup>(PageName::RemindPopup);
  ASSERT_NE(remind, nullptr);
  StepFor(0.6f);
  EXPECT_TRUE(remind->VedioImage->IsActive());
  EXPECT_EQ(remind->Describe->GetText(), GlobalData::GetText("ENERGY_TIP"));
  EXPECT_EQ(remind->ConfirmName->GetText(), GlobalData::GetText("WATCH"));
  Shot("remind");
  Tap(*remind->ConfirmButton);
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_FALSE(remind->Owner().IsActive());

  // The label decides the advert mark: WATCH showed it above, CONFIRM hides it. The cancel
  // callback is empty here, and the Cancel button must still close the popup without touching the
  // confirm count.
  Ui().ShowRemind("ENERGY_TIP", "CONFIRM", [&] { ++confirmed; }, {});
  StepFor(0.6f);
  EXPECT_FALSE(remind->VedioImage->IsActive());
  Tap("Panel/Cancel", remind->Owner());
  EXPECT_EQ(confirmed, 1);
  EXPECT_FALSE(remind->Owner().IsActive());
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::MainPage));
}

TEST_F(LobbyTest, AMessageClosesItselfAndLeavesANewerPopupInPlace) {
  Ui().ShowMessage("Saved", 0.5f);
  auto* message = Page<MessagePopup>(PageName::MessagePopup);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->Message->GetText(), "Saved");
  Back();
  // The back key's two frames and this 0.3 stay within the message's 0.5, so it is still up, which
  // also shows that the back key does not close it. The 0.2 further down takes the total past 0.5.
  StepFor(0.3f);
  EXPECT_TRUE(message->Owner().IsActive());
  Shot("message");
  // A popup that opens while the message is up keeps its place when the message goes.
  Ui().ShowRemind("ENERGY_TIP", "CONFIRM", [] {}, {});
  StepFor(0.2f);
  EXPECT_FALSE(message->Owner().IsActive());
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::RemindPopup));
  // The message lies under the reminder when its time ends, so it has to take out its own entry.
  // Taking the top entry instead would close the reminder and leave the message on the stack.
  ASSERT_EQ(Ui().PopupStack.size(), 1u);
  Back();
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::MainPage));
}

TEST_F(LobbyTest, TheMaterialPopupShowsItsWaysAndKeepsTheBoxForLater) {
  Ui().ShowPage<LackOfMeterialPopup>(PageName::LackOfMeterialPopup, [](LackOfMeterialPopup& popup) {
    // The numbers are indexes into Btns: with 0 and 2 given, the first and third buttons show and
    // the middle one stays hidden.
    popup.DropWay = {0, 2};
  });
  auto* popup = Page<LackOfMeterialPopup>(PageName::LackOfMeterialPopup);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->Btns.size(), 3u);
  EXPECT_TRUE(popup->Btns[0]->IsActive());
  EXPECT_FALSE(popup->Btns[1]->IsActive());
  EXPECT_TRUE(popup->Btns[2]->IsActive());
  EXPECT_EQ(popup->DesTxt->GetText(), GlobalData::GetText("METERIAL_NOENOUGH"));
  StepFor(0.5f);
  Shot("material");

  // Before the fourth checkpoint the box is only a tip.
  Tap(*popup->Btns[2]);
  EXPECT_TRUE(popup->Owner().IsActive());
  auto* message = Page<MessagePopup>(PageName::MessagePopup);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->Message->GetText(), GlobalData::GetText("TIPBOX"));
  StepFor(0.6f);
  Tap("Panel/Close", popup->Owner());
  EXPECT_FALSE(popup->Owner().IsActive());
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::MainPage));
}

TEST_F(LobbyTest, TheRatingPopupReachesThePublisher) {
  Ui().ShowPage(PageName::FiveStartPopup);
  auto* rating = Page<FiveStartPopup>(PageName::FiveStartPopup);
  ASSERT_NE(rating, nullptr);
  StepFor(0.5f);
  EXPECT_EQ(rating->DesTxt->GetText(), GlobalData::GetText("FIVESTAR"));
  Shot("rating");
  Tap("Panel/Yes", rating->Owner());
  // The list holds every method asked for since the fixture began, so the check looks for the name
  // anywhere in it, not at the end. The popup stays open after this call, and the next button is
  // tapped on it.
  EXPECT_THAT(calls, testing::Contains("jumpToGP"));
  Tap("Panel/Advice", rating->Owner());
  EXPECT_THAT(calls, testing::Contains("showActivityDialog"));
  Tap("Panel/Close", rating->Owner());
  EXPECT_FALSE(rating->Owner().IsActive());
}

TEST_F(LobbyTest, TheNewWeaponPageNamesTheWeaponAndItsPower) {
  DataCenter::WeaponData* weapon = DataCenter::WeaponDataManager::GetWeaponData(2002);
  ASSERT_NE(weapon, nullptr);
  Ui().ShowNewWeapon(weapon);
  auto* page = Page<NewWeaponPage>(PageName::NewWeaponPage);
  ASSERT_NE(page, nullptr);
  // The weapon's Name is a text key, not the shown name, so the expected value goes through
  // GetText as well.
  EXPECT_EQ(page->WeaponName->GetText(), GlobalData::GetText(weapon->Name));
  EXPECT_EQ(page->WeaponType->GetText(), GlobalData::GetText("SUBMACHINE_GUN"));
  EXPECT_EQ(page->BasicFighting->GetText(),
            GlobalData::GetText("BASIC_FIGHTING") +
                std::to_string(DataCenter::WeaponDataManager::GetInitFightingStrength(weapon)));
  StepFor(0.6f);
  Shot("new-weapon");
  Tap("Panel/Confirm", page->Owner());
  EXPECT_FALSE(page->Owner().IsActive());
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::MainPage));
}

TEST_F(LobbyTest, TheTopBarFollowsCurrenciesAndTheEnergyClock) {
  ItemDataManager::SetCurrency(CommonDataType::GOLD, 1234);
  Ui().RefreshTopBar();
  EXPECT_EQ(Bar().GoldText->GetText(), std::to_string(ItemDataManager::GetCurrency(CommonDataType::GOLD)));

  // At the cap the bar keeps still.
  Global().EnergyBackToFull();
  Bar().Refresh();
  EXPECT_FALSE(Bar().isTiming);

  // A little of the wait is left.
  // A currency opens the store on its first tab; on the store it does nothing more.
  Tap(Bar().DiamondButton->Owner());
  ASSERT_TRUE(Ui().IsCurrentPage(PageName::StorePage));
  EXPECT_FALSE(MainPage::instance()->Owner().IsActive());
  // The depth of the stack is compared as well as the current page, since a second store pushed on
  // top would also pass as the current page.
  const size_t pages = Ui().PageStack.size();
  Tap(Bar().GoldButton->Owner());
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::StorePage));
  EXPECT_EQ(Ui().PageStack.size(), pages);
  Tap(Bar().BackButton->Owner());
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::MainPage));

  Global().SetEnergy(-1);
  // Most of the recovery time is skipped on the wall clock, so that only a short wait is left to
  // step through in frames.
  AdvanceWallClock(GlobalData::EnergyRecoveryTime - 5);
  Bar().Refresh();
  // The energy is read back after the refresh and not assumed, so the last check only needs it to
  // grow by one.
  const int low = Global().GetEnergy();
  EXPECT_EQ(Bar().EnergyCount->GetText(), std::to_string(low));
  ASSERT_TRUE(Bar().isTiming);
  const float wait = Bar().timer;
  ASSERT_GT(wait, 0);
  // Two clocks have to move: the wall clock, by whole seconds, and the bar's own timer, by frames.
  // With a wait of 4.6 the cast gives 4 and the added one makes 5, so the wall clock is past the
  // wait; the frames then run for 4.8.
  AdvanceWallClock(static_cast<int64_t>(wait) + 1);
  StepFor(wait + 0.2f, 0.1f);
  EXPECT_EQ(Bar().EnergyCount->GetText(), std::to_string(low + 1));
}

TEST_F(LobbyTest, GrantedCurrencyFliesIntoTheTopBar) {
  Ui().ShowEarnMoneyEffect(1000, 10, 0);
  auto* effect = Page<EarnMoneyEffectPage>(PageName::EarnMoneyEffect);
  ASSERT_NE(effect, nullptr);
  auto flying = [](const std::vector<Ref<EarnMoneyEffectChild>>& pieces) {
    return std::count_if(pieces.begin(), pieces.end(),
                         [](const auto& piece) { return piece->Owner().IsActive(); });
  };
  // The number of pieces is not always the amount granted: 1000 gold sends 9 pieces, 10 diamonds
  // send 10, and an amount of zero sends none.
  EXPECT_EQ(flying(effect->GoldEffect), 9);
  EXPECT_EQ(flying(effect->DiamondEffect), 10);
  EXPECT_EQ(flying(effect->DNAEffect), 0);
  EXPECT_FALSE(Bar().GoldButton->IsInteractable());
  // The bar does not take a tap while they fly.
  Tap(Bar().EnergyButton->Owner());
  EXPECT_FALSE(IsOpen(PageName::EnergyShortagePage));

  // Each lands on its counter before it goes.
  EarnMoneyEffectChild& piece = *effect->DiamondEffect[0];
  StepFor(0.6f);
  Shot("flying-currency");
  Vec3 last = piece.Owner().Position();
  while (piece.Owner().IsActive()) {
    // The position is taken before each step, so when the loop ends it holds the last place where
    // the piece was still active. The small step of 0.05 keeps that place near the counter, within
    // the 2 allowed below.
    last = piece.Owner().Position();
    Step(1, 0.05f);
  }
  const Vec3 counter = Bar().DiamondRoot->Position();
  EXPECT_NEAR(last.x, counter.x, 2);
  EXPECT_NEAR(last.y, counter.y, 2);
  StepFor(1);
  EXPECT_FALSE(effect->Owner().IsActive());
  EXPECT_TRUE(Bar().GoldButton->IsInteractable());
  Tap(Bar().EnergyButton->Owner());
  EXPECT_TRUE(IsOpen(PageName::EnergyShortagePage));
}

TEST_F(LobbyTest, ACellCollectsItsItemAndSendsItsIconFlying) {
  DataCenter::PropData* prop = DataCenter::PropDataManager::GetPropData(4001);
  ASSERT_NE(prop, nullptr);
  const int before = prop->Count;
  MainPage* main = MainPage::instance();
  Object& made = Instantiate("UI/ItemNew", &main->Owner());
  auto& cell = made.Require<ItemNew>();
  cell.propData = prop;
  cell.count = prop->FabricateNumber;
  // The cell is already active when Instantiate returns, before its fields are set. Switching it
  // off and on makes it become active again with the prop and count in place, and the two texts
  // are checked after that.
  made.SetActive(false);
  made.SetActive(true);
  EXPECT_EQ(cell.countTxt->GetText(), std::to_string(prop->FabricateNumber));
  EXPECT_EQ(cell.nameTxt->GetText(), GlobalData::GetText(prop->Name));
  Tap(made);
  // The tap adds the count held by the cell, not one: a prop at 3 with a FabricateNumber of 5 ends
  // at 8.
  EXPECT_EQ(prop->Count, before + prop->FabricateNumber);
  ItemPopup* flying = main->Owner().GetInChildren<ItemPopup>();
  ASSERT_NE(flying, nullptr);
  EXPECT_EQ(flying->iconName, prop->Icon);
  StepFor(ItemPopup::kFlightSeconds + 0.2f);
  // The icon is looked up under the main page again instead of through the old pointer, because it
  // is gone once its flight is over.
  EXPECT_EQ(main->Owner().GetInChildren<ItemPopup>(), nullptr);
}

TEST_F(LobbyTest, ATipRunsItsAdvertOrOpensTheStore) {
  int watched = 0;
  Object& made = Instantiate("UI/UITip", Ui().PopupRoot.Get());
  made.Require<UITip>().SetContent("Out of grenades", [&] { ++watched; });
  Step();
  EXPECT_EQ(made.Require<UITip>().content->GetText(), "Out of grenades");
  Tap("Video", made);
  EXPECT_EQ(watched, 1);

  Object& again = Instantiate("UI/UITip", Ui().PopupRoot.Get());
  // The tap on Shop destroys the tip, after which the plain reference must not be used. The Ref
  // reads as null then, and that is what the check relies on.
  Ref<Object> tip = &again;
  Step();
  Tap("Shop", again);
  EXPECT_EQ(tip.Get(), nullptr);
  EXPECT_TRUE(IsOpen(PageName::StorePage));
}

TEST_F(LobbyTest, NoCurrencyFliesWithoutTheTopBar) {
  // The counters that the pieces fly to belong to the top bar, so with the bar hidden the effect
  // page must not open at all.
  Ui().ShowTopBar(false);
  Ui().ShowEarnMoneyEffect(1000, 10, 0);
  EXPECT_FALSE(IsOpen(PageName::EarnMoneyEffect));
}

TEST_F(LobbyTest, APopupFreezesTheWorldBehindItInOnePicture) {
  Camera* camera = Camera::Main();
  ASSERT_NE(camera, nullptr);
  // Drawn every frame, as on a screen, so that the frame the popup opens in is the one it holds.
  auto drawnTap = [&](const Object& button) {
    // The point is worked out once, before the press, so press and release land on the same spot
    // even if the popup has begun to cover the button.
    const Vec2 at = RectTransform::Of(button)->ScreenRect().Center();
    Input::QueuePointer(Input::PointerAction::Down, 0, at);
    Step();
    Renderer::DrawFrame(Device().screenSize);
    Input::QueuePointer(Input::PointerAction::Up, 0, at);
    for (int frame = 0; frame < 40; ++frame) {
      Step();
      Renderer::DrawFrame(Device().screenSize);
    }
  };
  drawnTap(Bar().EnergyButton->Owner());
  auto* energy = Page<EnergyShortagePage>(PageName::EnergyShortagePage);
  ASSERT_TRUE(energy && energy->Owner().IsActive());
  auto* glass = energy->Owner().GetInChildren<FrostedGlassEffect>();
  ASSERT_NE(glass, nullptr);
  // The picture is kept here to be compared with the one after the second opening: the same
  // pointer means that the glass reused its texture.
  const auto picture = glass->Picture();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(camera->targetTexture, nullptr);
  // The room was drawn into it: not one flat colour.
  const std::vector<uint8_t> pixels = picture->ReadPixels();
  // An empty range would make minmax_element return the end twice, which must not be dereferenced,
  // so this check has to stop the test first.
  ASSERT_FALSE(pixels.empty());
  const auto [darkest, lightest] = std::minmax_element(pixels.begin(), pixels.end());
  EXPECT_GT(*lightest - *darkest, 40);
  Shot("energy-frozen");

  Tap(*energy->Owner().Find("Panel/Close"));
  drawnTap(Bar().EnergyButton->Owner());
  // Taken again into the same picture, and the camera draws to the screen once more.
  EXPECT_EQ(glass->Picture(), picture);
  EXPECT_EQ(camera->targetTexture, nullptr);
}

}  // namespace

namespace {

// Every popup, in each language: no text shows a raw key, and a picture of each is kept.
class PopupLanguageTest : public LobbyTest, public testing::WithParamInterface<LanguageEnum> {};

TEST_P(PopupLanguageTest, EveryPopupSpeaksThePlayersLanguage) {
  // The language is set before the first popup opens, so each one is filled in the language under
  // test.
  GlobalData::Instance()->SetGameLanguage(GetParam());
  const std::string language = GetParam() == LanguageEnum::Chinese ? "zh" : "en";
  Global().SetEnergy(-2);
  AdvanceWallClock(100);
  struct Opening {
    const char* name;
    PageName page;
    std::function<void()> open;
  };
  // The openers are only stored here and run one by one in the loop, each after the popup before
  // it has been closed.
  const std::vector<Opening> openings = {
      {"energy", PageName::EnergyShortagePage, [&] { Tap(Bar().EnergyButton->Owner()); }},
      {"remind", PageName::RemindPopup, [&] { Ui().ShowRemind("ENERGY_TIP", "WATCH", [] {}, {}); }},
      {"material", PageName::LackOfMeterialPopup,
       [&] {
         Ui().ShowPage<LackOfMeterialPopup>(PageName::LackOfMeterialPopup, [](LackOfMeterialPopup& popup) {
           popup.DropWay = {0, 1, 2};
         });
       }},
      {"rating", PageName::FiveStartPopup, [&] { Ui().ShowPage(PageName::FiveStartPopup); }},
      {"new-weapon", PageName::NewWeaponPage,
       [&] { Ui().ShowNewWeapon(DataCenter::WeaponDataManager::GetWeaponData(2002)); }},
      {"message", PageName::MessagePopup, [&] { Ui().ShowMessage(GlobalData::GetText("TIPBOX"), 3); }},
  };
  for (const Opening& opening : openings) {
    SCOPED_TRACE(opening.name);
    opening.open();
    StepFor(0.7f);
    GamePage* page = Ui().GetPage(opening.page);
    ASSERT_TRUE(page && page->Owner().IsActive());
    for (const Text* text : page->Owner().GetAllInChildren<Text>()) {
      const std::string shown = text->GetText();
      if (!shown.empty()) {
        // GetText returns a text it does not know unchanged. A label that showed TIPBOX itself
        // would come back as the tip's wording and differ, while finished wording comes back the
        // same.
        EXPECT_EQ(GlobalData::GetText(shown), shown) << "a raw key";
      }
      // A key with no entry would pass the check above, since it comes back unchanged too; the
      // underscore in a name such as ENERGY_TIP gives it away.
      EXPECT_EQ(shown.find('_'), std::string::npos) << shown;
    }
    // The language is part of the name, so the second run does not write over the pictures of the
    // first.
    Shot(fmt::format("{}-{}", opening.name, language));
    // Each popup is closed before the next opens; the energy page, for one, is opened by a tap on
    // the top bar, which needs the lobby to be free.
    page->Close();
    Step();
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, PopupLanguageTest,
                         testing::Values(LanguageEnum::English, LanguageEnum::Chinese));

}  // namespace
