/*
 * Renders the foundation pages at several sizes and languages and then inspects the text boxes
 * they laid out. The fixture restarts the game at the size of the current Shot, opens a window to
 * match and sets the language. Each test brings a page into a known state, calls Draw() to step
 * and keep a picture, and then passes the page to ExpectReadable(). The order matters because the
 * layout is checked after the frame that Draw() runs.
 */
#include <memory>
#include <string>

#include "engine/platform/Device.h"
#include "engine/platform/Window.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/FadeAnimationScript.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/LoadingPage.h"
#include "game/foundation/UiManager.h"
#include "support/RunTest.h"
#include "support/Screens.h"

namespace {

// One combination of language and screen size; the whole suite runs once for each.
struct Shot {
  LanguageEnum language;
  Vec2 size;
};

// The loading screen, the fade and the generic popups drawn for real on the offscreen driver, in both
// languages and at the narrowest and widest screens the game must fit.
class FoundationScreensTest : public Testing::RunTest, public testing::WithParamInterface<Shot> {
 protected:
  FoundationScreensTest() {
    // The size must be in the settings before Restart(), so that the game starts with it. The
    // language is set last, on the GlobalData of the restarted game.
    settings.device.screenSize = GetParam().size;
    Restart();
    window = Window::Open({.size = GetParam().size, .resizable = false});
    GlobalData::Instance()->SetGameLanguage(GetParam().language);
  }

  void Draw(std::string_view name) {
    Step();
    // The file name carries page, language and size, so the runs do not overwrite each other's
    // pictures. A failing ASSERT here leaves only Draw(), and the calling test goes on.
    ASSERT_TRUE(::Testing::DrawAndKeep(
        saveFolder.Path(), fmt::format("{}-{}-{}x{}", name, EnumName(GetParam().language), GetParam().size.x,
                                       GetParam().size.y)));
  }

  // Every shown text fits its box at a readable size, shows no raw key, and stays on the screen.
  static void ExpectReadable(const Object& page) {
    const Vec2 screen = Device().screenSize;
    for (Text* text : page.GetAllInChildren<Text>()) {
      if (text->GetText().empty()) continue;
      SCOPED_TRACE(text->Owner().Path() + ": " + text->GetText());
      EXPECT_TRUE(text->Layout().fits);
      EXPECT_GE(text->ShownSize(), 18);
      EXPECT_EQ(text->GetText().find('#'), std::string::npos);
      EXPECT_EQ(text->GetText().find("TIP_"), std::string::npos);
      const Rect on = text->Owner().Require<RectTransform>().ScreenRect();
      // Half a unit of tolerance absorbs rounding at the edges. Only the left and right edges are
      // checked.
      EXPECT_TRUE(on.x >= -0.5f && on.Max().x <= screen.x + 0.5f);
    }
  }

  UiManager& Ui() { return *UiManager::Instance(); }
  LoadingPage& Loading() { return Ui().GetPage(PageName::LoadingPage)->Owner().Require<LoadingPage>(); }

  // Held by the fixture so that the window stays open for the whole test.
  std::unique_ptr<Window> window;
};

TEST_P(FoundationScreensTest, TheLoadingScreenWithATipAndWithARecommendation) {
  Ui().ShowLoadingPage("UI", PageName::MainPage);
  LoadingPage& loading = Loading();
  loading.SetLoadProgress(57);
  Draw("loading-tip");
  ExpectReadable(loading.Owner());
  // Loads again until the log-on award is recommended.
  for (int load = 0; load < 40 && !loading.RecommendPart->IsActiveSelf(); ++load) {
    loading.Owner().SetActive(false);
    loading.Owner().SetActive(true);
  }
  ASSERT_TRUE(loading.RecommendPart->IsActiveSelf());
  loading.SetLoadProgress(83);
  Draw("loading-recommend");
  ExpectReadable(loading.Owner());
  const Rect tip = loading.Tips->Owner().Require<RectTransform>().ScreenRect();
  const Rect recommendation = loading.RecommendTip->Owner().Require<RectTransform>().ScreenRect();
  // The recommendation has to start where the tip's box ends or beyond it, so the two never
  // overlap vertically.
  EXPECT_GE(recommendation.y, tip.Max().y);
}

TEST_P(FoundationScreensTest, TheFadeShowsTheMissionTitle) {
  FadeAnimationScript& fade = *FadeAnimationScript::GetInstance();
  fade.SetColor(FadeAnimationScript::kOpaqueBlack, GlobalData::GetText("CHECKPOINT_MISSION_01"));
  Draw("fade-title");
  ExpectReadable(fade.Owner());
}

TEST_P(FoundationScreensTest, TheMessageAndRemindPopups) {
  // The overlay covers the screen on its first frame; here it has opened.
  FadeAnimationScript::GetInstance();
  Step();
  FadeAnimationScript::GetInstance()->SetColor(FadeAnimationScript::kClearBlack, "");
  Ui().ShowMessage(GlobalData::GetText("TIP_02"), 3);
  Draw("message");
  ExpectReadable(Ui().GetPage(PageName::MessagePopup)->Owner());
  // Closed first, so that it does not appear in the picture of the remind popup.
  Ui().GetPage(PageName::MessagePopup)->Close();
  // This popup is given text keys, whereas ShowMessage() above gets a text already looked up. If
  // TIP_05 were shown untranslated, the search for "TIP_" would find it.
  Ui().ShowRemind(
      "TIP_05", "CONFIRM", [] {}, [] {});
  Draw("remind");
  ExpectReadable(Ui().GetPage(PageName::RemindPopup)->Owner());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FoundationScreensTest,
    testing::Values(Shot{LanguageEnum::English, {1280, 720}}, Shot{LanguageEnum::Chinese, {1280, 720}},
                    Shot{LanguageEnum::English, {1024, 768}}, Shot{LanguageEnum::Chinese, {2520, 1080}}),
    [](const testing::TestParamInfo<Shot>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names and wants them
      // unique. A size with a fraction would bring in a dot, so sizes must be whole numbers.
      return fmt::format("{}_{}x{}", EnumName(info.param.language), info.param.size.x, info.param.size.y);
    });

}  // namespace
