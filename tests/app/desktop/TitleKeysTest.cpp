#include "app/desktop/DesktopControls.h"
#include "game/ui/frontend/FrontEndRun.h"

namespace {

using Engine::Key;
using Testing::FrontEndTest;

// Enter or Space on the title goes on to the lobby as a tap does, but not while the title still fades in
// or with the settings open over it.
class TitleKeysTest : public FrontEndTest {
 protected:
  // A key pressed and let go within one frame, then played to the game as the window's loop does.
  void Press(Key key) {
    Engine::Input::QueueKey(key, true);
    Engine::Input::QueueKey(key, false);
    Step();
    controls.Play({});
    Step();
    controls.Play({});
    Step(2);
  }

  // The title's buttons come in after its opening picture each time it shows.
  void ShowTitle() { StepFor(CoverPage::kTitleSeconds + CoverPage::kFadeSeconds + 0.1f); }

  App::DesktopControls controls;
};

TEST_F(TitleKeysTest, EnterOrSpaceOnTheTitleGoesOnAsATapDoes) {
  Press(Key::Enter);
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::CoverPage)) << "the title takes no tap before its buttons show";

  ShowTitle();
  Tap("Content/Buttons/Settings", Page<CoverPage>(PageName::CoverPage)->Owner());
  StepFor(OptionPage::kLanguageWaitSeconds + 0.2f);
  ASSERT_TRUE(Ui().IsCurrentPage(PageName::OptionPage));
  Press(Key::Space);
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::OptionPage)) << "the key taps nothing on the settings";
  Back();
  ASSERT_TRUE(Ui().IsCurrentPage(PageName::CoverPage));

  for (Key key : {Key::Enter, Key::Space}) {
    SCOPED_TRACE(key == Key::Enter ? "Enter" : "Space");
    Press(key);
    EXPECT_TRUE(Ui().IsCurrentPage(PageName::MainPage));
    Back();
    ASSERT_TRUE(Ui().IsCurrentPage(PageName::CoverPage));
    ShowTitle();
  }
}

}  // namespace
