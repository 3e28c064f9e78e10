/*
 * Walks the title and the settings page with taps and back keys, and follows the changed settings
 * through a restart. A language switch runs behind the waiting popup, so checks on the settings
 * page first step past that wait, while the last test closes the page inside it.
 */
#include "FrontEndRun.h"

namespace {

using Testing::FrontEndTest;

TEST_F(FrontEndTest, TheTitleStartsTheLobbyAndEscapeOnTheTitleQuits) {
  auto* cover = Page<CoverPage>(PageName::CoverPage);
  ASSERT_NE(cover, nullptr);
  EXPECT_FALSE(cover->Content->Owner().IsActiveSelf());
  // The title needs its own time and then the fade before its content shows; the extra 0.1 keeps
  // the check off the exact end of the fade.
  StepFor(CoverPage::kTitleSeconds + CoverPage::kFadeSeconds + 0.1f);
  EXPECT_TRUE(cover->Content->Owner().IsActive());
  EXPECT_EQ(cover->TipText->GetText(), GlobalData::GetText("START_TIP"));
  // If GetText gave a missing key back unchanged, the comparison above would still pass; this one
  // proves that the key has a text.
  EXPECT_NE(cover->TipText->GetText(), "START_TIP");
  Shot("title");

  Back();
  // The bridge only notes the method name and ends nothing, so the same title can still be tapped
  // below.
  EXPECT_THAT(calls, testing::Contains("exitGame"));

  Tap("Content/Start", cover->Owner());
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::MainPage));
  ASSERT_NE(Ui().TopBar.Get(), nullptr);
  EXPECT_TRUE(Ui().TopBar->Owner().IsActive());
  StepFor(1);
  Shot("lobby");

  // Back from the main page leads to the title again, and the bar goes.
  Back();
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::CoverPage));
  EXPECT_FALSE(Ui().TopBar->Owner().IsActive());
}

TEST_F(FrontEndTest, SettingsTakeEffectAtOnceAndSurviveARestart) {
  StepFor(CoverPage::kTitleSeconds + 1);
  auto* cover = Page<CoverPage>(PageName::CoverPage);
  Tap("Content/Buttons/Settings", cover->Owner());
  auto* options = Page<OptionPage>(PageName::OptionPage);
  ASSERT_NE(options, nullptr);
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::OptionPage) || Ui().IsCurrentPage(PageName::WaitingPopup));
  // Building the language list switches to the current language once, behind a spinner that then closes.
  StepFor(OptionPage::kLanguageWaitSeconds + 0.2f);
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::OptionPage));
  Shot("settings");

  Tap(options->SoundToggle->Owner());
  EXPECT_FALSE(GameAudioManager::Instance()->sound);
  Tap(options->MusicToggle->Owner());
  EXPECT_FALSE(GameAudioManager::Instance()->music);
  Tap("Panel/Firing/Modes/Manual", options->Owner());
  EXPECT_EQ(GlobalData::Instance()->ShootingMode(), 1);
  EXPECT_TRUE(options->ManualTag->IsActive());
  EXPECT_FALSE(options->AutoTag->IsActive());

  // The language: English to Chinese, and every text of the page follows.
  const std::string englishTitle = options->TitleText->GetText();
  Tap(options->LanguageButtonText->Owner());
  ASSERT_TRUE(options->LanguageRoot->IsActive());
  Tap("Language1", *options->LanguageLayer);
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::WaitingPopup));
  StepFor(OptionPage::kLanguageWaitSeconds + 0.2f);
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::OptionPage));
  EXPECT_EQ(options->TitleText->GetText(), "设置");
  EXPECT_EQ(options->LanguageButtonText->GetText(), "简体中文");
  EXPECT_EQ(cover->TipText->GetText(), "点击开始");
  Shot("settings-zh");

  // Escape closes the settings and only them.
  Back();
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::CoverPage));
  EXPECT_TRUE(Ui().PopupStack.empty());

  // Begin installs a fresh bridge that writes to the same list of calls. After the restart the
  // checks ask the singletons again and no longer use cover and options, which belong to the run
  // before.
  JavaBridge::Install(nullptr);
  Restart();
  Begin();
  EXPECT_FALSE(GameAudioManager::Instance()->sound);
  EXPECT_FALSE(GameAudioManager::Instance()->music);
  EXPECT_EQ(GlobalData::Instance()->ShootingMode(), 1);
  EXPECT_EQ(GlobalData::Instance()->CurrentLanguage, LanguageEnum::Chinese);
}

TEST_F(FrontEndTest, ClosingTheSettingsDuringALanguageSwitchEndsItsSpinner) {
  StepFor(CoverPage::kTitleSeconds + 1);
  Tap("Content/Buttons/Settings", Page<CoverPage>(PageName::CoverPage)->Owner());
  // Still within the wait of the first language switch.
  ASSERT_TRUE(Ui().IsCurrentPage(PageName::WaitingPopup));
  // The close handler is called directly because the spinner, not the settings page, is the
  // current page at this moment.
  Page<OptionPage>(PageName::OptionPage)->OnClickClose();
  Step();
  EXPECT_TRUE(Ui().PopupStack.empty());
  // A closed popup is still found by GetPage, so closing shows as an inactive owner and not as a
  // null page.
  EXPECT_FALSE(Ui().GetPage(PageName::WaitingPopup)->Owner().IsActive());
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::CoverPage));
}

}  // namespace
