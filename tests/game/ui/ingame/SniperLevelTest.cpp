#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/battle/GameScript.h"
#include "game/battle/missions/Mission.h"
#include "game/battle/missions/SceneMissions.h"
#include "game/enemies/Enemy.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/player/Player.h"
#include "game/player/weapons/Weapon.h"
#include "game/ui/ingame/EndOfLevelPages.h"
#include "game/ui/ingame/InGamePage.h"
#include "game/ui/ingame/SnipeUI.h"
#include "support/RunTest.h"

namespace Kestrune {
namespace {

using namespace DataCenter;

constexpr int kSniperLevel = 5;
constexpr int kRifle = 2101;

// Level 1-5 on the hospital roof, played through the HUD as a player plays it: the rifle that the chapter map
// hands out is in the second slot, and the levels before are passed.
class SniperLevelTest : public Testing::RunTest {
 protected:
  GameScene& Open() {
    GlobalData::Instance()->SetFirstShouLei(0);
    for (int id = 1; id < kSniperLevel; ++id)
      CheckpointDataManager::SetCheckpointPassed(CheckpointDataManager::GetCheckpointData(id));
    PlayerDataManager::Equip(EquipmentPosition::Weapon2, kRifle);
    CheckpointDataManager::SelectCheckpoint(CheckpointDataManager::GetCheckpointData(kSniperLevel));
    const std::string scene = CheckpointDataManager::GetScene(kSniperLevel);
    Scenes::Load(scene);
    FindComponent<GameScript>()->DoLoadScene(scene);
    GameScene& level = *GameApp::GetInstance().GetGameScene();
    EXPECT_TRUE(StepUntil([&] { return Sniper().introPage->IsActive(); }, 8));
    return level;
  }

  GameScene& Level() { return *GameApp::GetInstance().GetGameScene(); }
  UiManager& Ui() { return *UiManager::Instance(); }
  InGamePage& Hud() { return *InGamePage::Current(); }
  SnipeUI& Sniper() { return Hud().snipeUI->Require<SnipeUI>(); }
  SnipeScopeUI& Scope() { return *Sniper().snipeScopeUI; }
  bool Shown(PageName name) {
    GamePage* page = Ui().GetPage(name);
    return page && page->Owner().IsActive();
  }
  Object& Find(const std::string& path) {
    Object* found = Hud().Owner().Find(path);
    EXPECT_TRUE(found) << path;
    return *found;
  }

  void Tap(Vec2 at) {
    Input::QueuePointer(Input::PointerAction::Down, 0, at);
    Step();
    Input::QueuePointer(Input::PointerAction::Up, 0, at);
    Step();
  }
  void Tap(const Object& object) { Tap(object.Require<RectTransform>().ScreenRect().Center()); }
  void Tap(const std::string& path, PageName page) {
    Object* found = Ui().GetPage(page)->Owner().Find(path);
    ASSERT_TRUE(found) << path;
    Tap(*found);
  }

  // A finger on the zoom slider at `fraction` of its travel, as a thumb slides it there.
  void Zoom(float fraction) {
    const Rect area = Sniper().fovSlider->Owner().Require<RectTransform>().ScreenRect();
    Tap(Vec2{area.Center().x, area.y + area.height * fraction});
  }

  // Starts the level from its introduction and waits for the radio and the mission.
  void Start() {
    Tap(Find("Sniper/Intro/Panel/Start"));
    ASSERT_TRUE(StepUntil([&] { return Level().sceneMissions()->CurMission() != nullptr; }, 6));
  }

  Weapon& Rifle() { return *Level().GetPlayer()->GetWeapon(); }
};

TEST_F(SniperLevelTest, TheIntroductionHoldsTheLevelUntilThePlayerTakesAim) {
  GameScene& level = Open();
  EXPECT_EQ(Time::Scale(), 0);
  EXPECT_EQ(Sniper().levelIntro->GetText(), GlobalData::GetText("CHECKPOINT_NAME_05"));
  EXPECT_EQ(Rifle().GetWeaponType(), WeaponType::Sniper);
  EXPECT_EQ(Sniper().scope->GetText(), fmt::format("{}X", Rifle().SnipeScope()));
  EXPECT_FALSE(Hud().normalUI->IsActive());
  Start();
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_FALSE(Sniper().introPage->IsActive());
  EXPECT_TRUE(Sniper().SnipeGuideObject->IsActive()) << "the zoom hint comes once, after the introduction";
  EXPECT_EQ(level.PlayingMode(), GamePlayingMode::SnipeMode);
  EXPECT_EQ(Sniper().missionDescription->GetText(), "Clear the yard for Laura: 0/6");
}

TEST_F(SniperLevelTest, TheSliderRaisesTheScopeZoomsAndDropsItAgain) {
  GameScene& level = Open();
  Start();
  BaseCameraScript& camera = *level.GetCamera();
  Zoom(1);
  EXPECT_FALSE(Sniper().SnipeGuideObject->IsActive());
  EXPECT_EQ(Prefs::GetInt(SnipeUI::kGuideRecorder), 1) << "the hint is done for good";
  EXPECT_TRUE(Scope().IsScopeShow);
  EXPECT_FLOAT_EQ(Sniper().targetFOV, Rifle().GetGunSightFOV(Sniper().fovSlider->Value()));
  StepFor(1);
  EXPECT_FLOAT_EQ(camera.GetFieldOfView(), Sniper().targetFOV) << "the view settles exactly on the zoom";
  EXPECT_EQ(Scope().blurValue, 0) << "the view clears once the scope is up";
  EXPECT_FALSE(level.GetPlayer()->IsVisible()) << "the body is out of the way of the lens";

  Zoom(0);
  EXPECT_FALSE(Scope().IsScopeShow);
  EXPECT_EQ(Sniper().targetFOV, SnipeUI::kNormalFOV);
  // The blur jumped to 5 as the finger went down, and clears at 20 a second: 0.25 s in all.
  const float tapped = 2 * Testing::kFrame;
  EXPECT_NEAR(Scope().blurValue, SnipeScopeUI::BLUR_MAX - 20 * tapped, 1e-3f);
  StepFor(0.2f - tapped);
  EXPECT_GT(Scope().blurValue, 0);
  StepFor(0.06f);
  EXPECT_EQ(Scope().blurValue, 0);
  StepFor(1);
  EXPECT_FLOAT_EQ(camera.GetFieldOfView(), SnipeUI::kNormalFOV);
}

}  // namespace
}  // namespace Kestrune

namespace Kestrune {
namespace {

// The sniper post drawn for real: the introduction, the open view over the yard and the scope.
class SniperScreensTest : public SniperLevelTest, public testing::WithParamInterface<LanguageEnum> {
 protected:
  SniperScreensTest() { window = Window::Open({.size = Device().screenSize, .resizable = false}); }

  // Kept where KESTRUNE_KEEP_SCREENSHOTS points, for looking at.
  void Draw(std::string_view name) {
    Step();
    Renderer::DrawFrame(Device().screenSize);
    const auto file = saveFolder.Path() / "shot.png";
    ASSERT_TRUE(Renderer::SaveScreenshot(file));
    if (const char* keep = std::getenv("KESTRUNE_KEEP_SCREENSHOTS")) {
      std::filesystem::copy_file(
          file, std::filesystem::path(keep) / fmt::format("sniper-{}-{}.png", name, EnumName(GetParam())),
          std::filesystem::copy_options::overwrite_existing);
    }
  }

  // Every shown text fits its box at a readable size and shows no raw key.
  static void ExpectReadable(const Object& page) {
    for (Text* text : page.GetAllInChildren<Text>()) {
      if (text->GetText().empty()) continue;
      SCOPED_TRACE(text->Owner().Path() + ": " + text->GetText());
      EXPECT_TRUE(text->Layout().fits);
      EXPECT_GE(text->ShownSize(), 18);
      EXPECT_EQ(text->GetText().find('_'), std::string::npos);
    }
  }

  std::unique_ptr<Window> window;
};

TEST_P(SniperScreensTest, TheIntroductionTheYardAndTheScope) {
  GlobalData::Instance()->SetGameLanguage(GetParam());
  Open();
  StepFor(0.5f);
  Draw("intro");
  ExpectReadable(Sniper().Owner());
  Start();
  StepFor(2);
  Draw("yard");
  ExpectReadable(Sniper().Owner());
  Zoom(0.5f);
  StepFor(1);
  Draw("scope");
}

INSTANTIATE_TEST_SUITE_P(Languages, SniperScreensTest,
                         testing::Values(LanguageEnum::English, LanguageEnum::Chinese),
                         [](const testing::TestParamInfo<LanguageEnum>& info) {
                           return EnumName(info.param);
                         });

}  // namespace
}  // namespace Kestrune
