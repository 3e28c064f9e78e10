#include <cstdlib>
#include <filesystem>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/publisher/JavaBridge.h"
#include "game/ui/frontend/CoverPage.h"
#include "game/ui/frontend/MainPage.h"
#include "game/ui/frontend/OptionPage.h"
#include "game/ui/frontend/TopBarPage.h"
#include "support/RunTest.h"

namespace {

using DataCenter::ChapterEnum;
using DataCenter::CheckpointDataManager;

// Answers every publisher call with nothing and remembers the methods asked for.
class QuietBridge : public JavaBridge {
 public:
  explicit QuietBridge(std::vector<std::string>& calls) : calls_(calls) {}
  bool FindClass(std::string_view) override { return true; }
  JavaValue CallStatic(std::string_view, std::string_view method, std::vector<JavaValue> arguments) override {
    calls_.emplace_back(method);
    if (method == "getRemoteStringParam" && arguments.size() > 1) return arguments[1];
    if (method == "getUid") return std::string();
    return {};
  }

 private:
  std::vector<std::string>& calls_;
};

// The real game from its first scene, on a save that has passed the two first levels, drawn offscreen.
class FrontEndTest : public Testing::RunTest {
 protected:
  FrontEndTest() {
    Restart();
    PassFirstLevels();
    Restart();
    window = Window::Open({.size = Device().screenSize, .resizable = false});
    Begin();
  }

  void PassFirstLevels() {
    Scenes::Load("MainScene");
    Step(2);
    CheckpointDataManager::SetCheckpointPassed(ChapterEnum::CHAPTERNAME_01, 1);
    CheckpointDataManager::SetCheckpointPassed(ChapterEnum::CHAPTERNAME_01, 2);
    Step();
  }

  void Begin() {
    JavaBridge::Install(std::make_unique<QuietBridge>(calls));
    Scenes::Load("MainScene");
    ASSERT_TRUE(StepUntil([&] { return Ui().IsCurrentPage(PageName::CoverPage); }, 10));
  }

  UiManager& Ui() { return *UiManager::Instance(); }

  template <class T>
  T* Page(PageName name) {
    GamePage* page = Ui().GetPage(name);
    return page ? page->Owner().Get<T>() : nullptr;
  }

  // A real tap at the middle of `object` on screen.
  void Tap(const Object& object) {
    const Vec2 at = RectTransform::Of(object)->ScreenRect().Center();
    Input::QueuePointer(Input::PointerAction::Down, 0, at);
    Step();
    Input::QueuePointer(Input::PointerAction::Up, 0, at);
    Step(2);
  }
  void Tap(std::string_view path, const Object& under) {
    const Object* found = under.Find(path);
    ASSERT_NE(found, nullptr) << path;
    Tap(*found);
  }

  void Back() {
    Input::QueueBack();
    Step(2);
  }

  // Kept where KESTRUNE_KEEP_SCREENSHOTS points, for looking at.
  void Shot(std::string_view name) {
    Renderer::DrawFrame(Device().screenSize);
    const auto file = saveFolder.Path() / "shot.png";
    ASSERT_TRUE(Renderer::SaveScreenshot(file));
    if (const char* keep = std::getenv("KESTRUNE_KEEP_SCREENSHOTS")) {
      std::filesystem::copy_file(file, std::filesystem::path(keep) / fmt::format("{}.png", name),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }

  std::vector<std::string> calls;
  std::unique_ptr<Window> window;
};

TEST_F(FrontEndTest, TheTitleStartsTheLobbyAndEscapeOnTheTitleQuits) {
  auto* cover = Page<CoverPage>(PageName::CoverPage);
  ASSERT_NE(cover, nullptr);
  EXPECT_FALSE(cover->Content->Owner().IsActiveSelf());
  StepFor(CoverPage::kTitleSeconds + CoverPage::kFadeSeconds + 0.1f);
  EXPECT_TRUE(cover->Content->Owner().IsActive());
  EXPECT_EQ(cover->TipText->GetText(), GlobalData::GetText("START_TIP"));
  EXPECT_NE(cover->TipText->GetText(), "START_TIP");
  Shot("title");

  Back();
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
  Page<OptionPage>(PageName::OptionPage)->OnClickClose();
  Step();
  EXPECT_TRUE(Ui().PopupStack.empty());
  EXPECT_FALSE(Ui().GetPage(PageName::WaitingPopup)->Owner().IsActive());
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::CoverPage));
}

}  // namespace
