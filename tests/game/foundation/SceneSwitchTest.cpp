/*
 * Follows scene changes made through UiManager::ShowLoadingPage, and the black fade of
 * FadeAnimationScript. A change puts up the loading page and locks the back key, passes through
 * the "loading" scene, loads the scene asked for and then opens the requested page. A scene that
 * cannot be loaded must still end on the main page. The fixture supplies a main page, a nearly
 * empty front end and levels with nothing in them but a GameScript.
 */
#include "engine/scene/Scenes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/battle/GameScript.h"
#include "game/foundation/AssetBundleManager.h"
#include "game/foundation/FadeAnimationScript.h"
#include "game/foundation/LoadingPage.h"
#include "game/foundation/UiManager.h"
#include "support/RunTest.h"

namespace {

using Testing::RunTest;

class SceneSwitchTest : public RunTest {
 protected:
  SceneSwitchTest() {
    AddFile(
        "UI/MainPage.xml",
        R"(<Object name="MainPage"><RectTransform /><GamePage Name="MainPage" Type="Normal" /></Object>)");
    AddFile("Scenes/UI.xml", R"(<Scene><Object name="Lobby" /></Scene>)");
    AddFile("Scenes/Ward.xml", R"(<Scene><Object name="Level"><GameScript /></Object></Scene>)");
  }

  UiManager& Ui() { return *UiManager::Instance(); }
  // Gives nullptr as long as UiManager holds no loading page, so tests call this after
  // ShowLoadingPage.
  LoadingPage* Loading() {
    GamePage* page = Ui().GetPage(PageName::LoadingPage);
    return page ? page->Owner().Get<LoadingPage>() : nullptr;
  }
};

TEST_F(SceneSwitchTest, FrontEndOpensItsPageThroughTheLoadingScreen) {
  std::vector<std::string> loaded;
  // Subscribed before the change begins, or the passage through "loading" would be missed.
  Scenes::Loaded().Subscribe(*this, [&](const std::string& scene) { loaded.push_back(scene); });
  Ui().ShowLoadingPage("UI", PageName::MainPage);
  LoadingPage* loading = Loading();
  ASSERT_NE(loading, nullptr);
  EXPECT_TRUE(loading->Owner().IsActive());
  EXPECT_FALSE(Ui().CanBack);
  EXPECT_EQ(loading->LoadingValue->GetText(), "0%");
  ASSERT_TRUE(StepUntil([&] { return Scenes::ActiveName() == "UI"; }, 5));
  EXPECT_EQ(loaded, (std::vector<std::string>{"loading", "UI"}));
  EXPECT_FALSE(loading->Owner().IsActive());
  EXPECT_TRUE(Ui().CanBack);
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::MainPage));
  // The loading page is on no stack, so the back key never reaches it.
  EXPECT_EQ(Ui().PageStack.size(), 1u);
  EXPECT_TRUE(Ui().PopupStack.empty());
}

TEST_F(SceneSwitchTest, ProgressShowsAWholePercentage) {
  Ui().ShowLoadingPage("UI", PageName::MainPage);
  LoadingPage* loading = Loading();
  // Progress is given in percent, while the slider fills from 0 to 1: 57 becomes 0.57.
  loading->SetLoadProgress(57);
  EXPECT_EQ(loading->LoadingValue->GetText(), "57%");
  EXPECT_FLOAT_EQ(loading->LoadingSlider->FillAmount(), 0.57f);
}

TEST_F(SceneSwitchTest, ALevelWithPackagesIsHandedToItsScript) {
  // With no resource server every package is already there, and the level still builds from its scene.
  AddFile("Scenes/Demo_YiYuan.xml", R"(<Scene><Object name="Level"><GameScript /></Object></Scene>)");
  Ui().ShowLoadingPage("Demo_YiYuan", PageName::MainPage);
  ASSERT_TRUE(StepUntil([&] { return Scenes::ActiveName() == "Demo_YiYuan"; }, 5));
  // The script got the level: this bare scene lacks the level's parts, and the script says so.
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Demo_YiYuan cannot run level")));
  auto* bundles = AssetBundleManager::Instance();
  // The package names are recorded even though nothing had to be fetched; CurSceneLoadFromAB tells
  // that the scene itself did not come from one.
  EXPECT_EQ(bundles->mainBundle, "main");
  EXPECT_EQ(bundles->commonBundle, "common");
  EXPECT_EQ(bundles->sceneBundle, "yiyuan_scene_1_3");
  EXPECT_FALSE(bundles->CurSceneLoadFromAB());
  // Back to the front end the packages are let go.
  Ui().ShowLoadingPage("UI", PageName::MainPage);
  ASSERT_TRUE(StepUntil([&] { return Scenes::ActiveName() == "UI"; }, 5));
  EXPECT_EQ(bundles->sceneBundle, "");
  EXPECT_EQ(bundles->mainBundle, "");
}

TEST_F(SceneSwitchTest, AMissingSceneIsNamedAndThePlayerTakenToTheMainPage) {
  // InGamePage is asked for, but without its scene that page would have no level behind it, so the
  // player ends on the main page.
  Ui().ShowLoadingPage("NoSuchLevel", PageName::InGamePage);
  StepFor(2);
  EXPECT_EQ(Scenes::ActiveName(), "UI");
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::MainPage));
  EXPECT_FALSE(Loading()->Owner().IsActive());
  // ElementsAre allows exactly one error: the missing file is reported once and the way back to
  // the front end adds none.
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Scenes/NoSuchLevel.xml")));
}

class FadeTest : public RunTest {
 protected:
  // The step lets the newly made script start up before a test uses it.
  FadeAnimationScript& Fade() {
    FadeAnimationScript& fade = *FadeAnimationScript::GetInstance();
    Step();
    return fade;
  }
};

TEST_F(FadeTest, StartsCoveredAndFadingInWhenCoveredCallsBackAtOnce) {
  FadeAnimationScript& fade = Fade();
  EXPECT_TRUE(fade.FadeInComplete());
  int calls = 0;
  // The screen is already black, so the callback runs inside this very call, without a step, and
  // no animation is begun.
  fade.FadeInBlack(0.5f, [&] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(fade.enableAlphaAnimation);
}

TEST_F(FadeTest, FadeEndsExactlyAndCallsBackOnce) {
  FadeAnimationScript& fade = Fade();
  int outs = 0;
  fade.FadeOutBlack(0.5f, [&] { ++outs; });
  // Twenty frames fall inside the half second and twenty more go past its end.
  Step(20);
  EXPECT_GT(fade.MatColor().a, 0.f);
  EXPECT_EQ(outs, 0);
  Step(20);
  EXPECT_TRUE(fade.FadeOutComplete());
  EXPECT_EQ(outs, 1);
  Step(30);
  EXPECT_EQ(outs, 1);

  // The callback may start the next fade.
  int ins = 0;
  fade.FadeInBlack(0.5f, [&] {
    ++ins;
    // The finished fade has to be put away before its callback runs; clearing it afterwards would
    // wipe out the fade started here.
    fade.FadeOutBlack(0.25f, [&] { ++outs; });
  });
  ASSERT_TRUE(StepUntil([&] { return ins == 1; }, 2));
  // Exactly 1, with no rounding left over: the wait stops at the callback, before the new fade has
  // moved the alpha.
  EXPECT_EQ(fade.MatColor().a, 1.f);
  ASSERT_TRUE(StepUntil([&] { return outs == 2; }, 2));
  EXPECT_EQ(fade.MatColor().a, 0.f);
}

TEST_F(FadeTest, SetColorShowsTheTitle) {
  FadeAnimationScript& fade = Fade();
  fade.SetColor(0, 0, 0, 1, "CHAPTER ONE");
  EXPECT_EQ(fade.sceneTitle->GetText(), "CHAPTER ONE");
  // An empty callback is allowed; the fade then simply ends, and takes the title with it.
  fade.FadeOutBlack(0.2f, {});
  StepFor(0.5f);
  EXPECT_EQ(fade.sceneTitle->GetText(), "");
}

}  // namespace
