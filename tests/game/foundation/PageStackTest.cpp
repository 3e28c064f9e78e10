/*
 * Checks how UiManager keeps track of open pages. Normal pages go on PageStack and Popup pages on
 * PopupStack, each kind under its own root object, while a Fixed page goes on neither stack and
 * never becomes the current page. Showing, closing, removing, the back key and the end of a level
 * all have to leave the stacks and CurrentPage in agreement. The pages are bare GamePage objects,
 * so what happens comes from the manager and not from a page's own script.
 */
#include "engine/platform/Input.h"
#include "game/foundation/UiManager.h"
#include "support/RunTest.h"

namespace {

using Testing::RunTest;

// Bare pages of each kind, under the names the framework opens them by.
class PageStackTest : public RunTest {
 protected:
  PageStackTest() {
    AddPage("InGamePage", "Normal");
    AddPage("MainPage", "Normal");
    AddPage("BoxPage", "Normal");
    AddPage("PausePage", "Popup");
    AddPage("FailedNoticePage", "Popup");
    AddPage("GameOverPage", "Normal");
    AddPage("AwardPopup", "Popup");
    AddPage("TopBar", "Fixed");
  }

  // The name goes into the file name, the object and the page alike, so a page can be found by any
  // of them.
  void AddPage(const std::string& name, const std::string& type) {
    AddFile("UI/" + name + ".xml",
            fmt::format(R"(<Object name="{0}"><RectTransform /><GamePage Name="{0}" Type="{1}" /></Object>)",
                        name, type));
  }

  UiManager& Ui() { return *UiManager::Instance(); }
  GamePage& Show(PageName name) { return Ui().ShowPage(name); }
  // No test here shows LoadingPage, so that name can stand for "no current page".
  PageName Current() { return Ui().CurrentPage ? Ui().CurrentPage->Name : PageName::LoadingPage; }
};

TEST_F(PageStackTest, PopupOverPageIsCurrentUntilClosed) {
  GamePage& main = Show(PageName::MainPage);
  GamePage& pause = Show(PageName::PausePage);
  EXPECT_EQ(Current(), PageName::PausePage);
  EXPECT_EQ(pause.Owner().Parent(), Ui().PopupRoot.Get());
  EXPECT_EQ(main.Owner().Parent(), Ui().PageRoot.Get());
  pause.Close();
  EXPECT_EQ(Current(), PageName::MainPage);
  // Closing only deactivates the page. The object lives on, which is why the reference may still
  // be used.
  EXPECT_FALSE(pause.Owner().IsActive());
  EXPECT_TRUE(main.Owner().IsActive());
}

TEST_F(PageStackTest, FixedPageLeavesCurrentPageAndStacksAlone) {
  Show(PageName::MainPage);
  GamePage& bar = Show(PageName::TopBar);
  EXPECT_EQ(Current(), PageName::MainPage);
  EXPECT_EQ(bar.Owner().Parent(), Ui().FixedRoot.Get());
  EXPECT_TRUE(Ui().PopupStack.empty());
  EXPECT_EQ(Ui().PageStack.size(), 1u);
}

TEST_F(PageStackTest, ShowingAStackedPageAgainKeepsItsPlace) {
  GamePage& main = Show(PageName::MainPage);
  Show(PageName::BoxPage);
  main.Show();
  ASSERT_EQ(Ui().PageStack.size(), 2u);
  // The order stays MainPage, BoxPage: showing a stacked page again neither adds a second entry
  // nor moves it to the top.
  EXPECT_EQ(Ui().PageStack.back()->Name, PageName::BoxPage);
}

TEST_F(PageStackTest, ClosingAPopupUnderAnotherTakesOnlyItself) {
  Show(PageName::MainPage);
  GamePage& pause = Show(PageName::PausePage);
  GamePage& award = Show(PageName::AwardPopup);
  // Takes the lower of two popups out of the stack, so popping the top entry would remove the
  // wrong one.
  pause.Close();
  ASSERT_EQ(Ui().PopupStack.size(), 1u);
  EXPECT_EQ(Ui().PopupStack.back().Get(), &award);
  EXPECT_EQ(Current(), PageName::AwardPopup);
  // Closing it twice, or a page on no stack, pops nothing.
  pause.Close();
  EXPECT_EQ(Ui().PopupStack.size(), 1u);
  EXPECT_EQ(Ui().PageStack.size(), 1u);
}

TEST_F(PageStackTest, RemovedPageLeavesTheStacksAndCurrentPage) {
  Show(PageName::MainPage);
  Show(PageName::InGamePage);
  Ui().RemovePage(PageName::InGamePage);
  EXPECT_EQ(Ui().GetPage(PageName::InGamePage), nullptr);
  EXPECT_EQ(Ui().PageStack.size(), 1u);
  EXPECT_EQ(Current(), PageName::MainPage);
  // A fresh one is made the next time.
  GamePage& again = Show(PageName::InGamePage);
  EXPECT_EQ(Current(), PageName::InGamePage);
  again.Close();
  EXPECT_EQ(Current(), PageName::MainPage);
  // PausePage was never opened here; removing it must change nothing.
  Ui().RemovePage(PageName::PausePage);
  EXPECT_EQ(Current(), PageName::MainPage);
}

TEST_F(PageStackTest, BackOnAPopupShowsTheHiddenPageBeneath) {
  GamePage& main = Show(PageName::MainPage);
  Show(PageName::PausePage);
  // Hide leaves the page on its stack, merely inactive, so going back has to activate it again as
  // well as make it current.
  main.Hide();
  // The key press is only queued here; the next step acts on it.
  Input::QueueBack();
  Step();
  EXPECT_EQ(Current(), PageName::MainPage);
  EXPECT_TRUE(main.Owner().IsActive());
}

TEST_F(PageStackTest, BackDoesNothingWhenLockedOrWithNoPage) {
  Input::QueueBack();
  Step();
  EXPECT_EQ(Ui().CurrentPage.Get(), nullptr);
  GamePage& pause = Show(PageName::PausePage);
  Ui().CanBack = false;
  Input::QueueBack();
  Step();
  EXPECT_TRUE(pause.Owner().IsActive());
}

TEST_F(PageStackTest, ClosePageAndLevelFinishWithNoCurrentPage) {
  // Nothing is open, so this meets an empty stack and the call after it a null CurrentPage.
  Ui().ClosePage(PageType::Normal);
  Ui().SetLevelFinish(false);
  // GameSuccess is 1 for a level won and -1 for one lost. A loss leads to FailedNoticePage, a win
  // to GameOverPage.
  EXPECT_EQ(Ui().GameSuccess, -1);
  EXPECT_EQ(Current(), PageName::FailedNoticePage);
}

TEST_F(PageStackTest, LevelFinishClosesTheHudAndOpensTheResult) {
  GamePage& hud = Show(PageName::InGamePage);
  Ui().SetLevelFinish(true);
  EXPECT_EQ(Ui().GameSuccess, 1);
  EXPECT_FALSE(hud.Owner().IsActive());
  EXPECT_EQ(Current(), PageName::GameOverPage);
  // The result page alone: the HUD has left the stack and was not just hidden under it.
  EXPECT_EQ(Ui().PageStack.size(), 1u);
}

TEST_F(PageStackTest, FlyingCurrencyCounts) {
  struct Case {
    int golds, diamonds, dnas;
    UiManager::EarnPieces pieces;
  };
  // Small amounts of diamonds and dnas fly one piece each, 3 as 3 and 7 as 7, but 30 diamonds are
  // held at 25. Gold is scaled down: 100 gives 6 pieces, 1500 gives 12 and 5000 gives 25. An
  // amount of 0 sends none.
  for (const Case& c : {Case{100, 30, 0, {6, 25, 0}}, Case{5000, 0, 0, {25, 0, 0}}, Case{0, 3, 7, {0, 3, 7}},
                        Case{1500, 0, 0, {12, 0, 0}}}) {
    const auto pieces = UiManager::CountEarnPieces(c.golds, c.diamonds, c.dnas);
    EXPECT_EQ(pieces.gold, c.pieces.gold) << c.golds;
    EXPECT_EQ(pieces.diamond, c.pieces.diamond) << c.diamonds;
    EXPECT_EQ(pieces.dna, c.pieces.dna) << c.dnas;
  }
}

TEST_F(PageStackTest, MissingIconIsNone) {
  EXPECT_NE(Ui().GetSprite("Gold"), nullptr);
  EXPECT_EQ(Ui().GetSprite("NoSuchIcon"), nullptr);
}

}  // namespace
