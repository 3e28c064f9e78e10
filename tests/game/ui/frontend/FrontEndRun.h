#pragma once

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
#include "support/Screens.h"

namespace Testing {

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

  // Past the title to the lobby's main page, with what the lobby pushes on arrival (the day's log-on
  // award, the lucky spin) put away.
  void OpenLobby() {
    StepFor(CoverPage::kTitleSeconds + 1);
    Tap("Content/Start", Page<CoverPage>(PageName::CoverPage)->Owner());
    StepFor(1);
    for (int i = 0; i < 6 && !Ui().IsCurrentPage(PageName::MainPage); ++i) {
      Back();
      StepFor(0.6f);
    }
    ASSERT_TRUE(Ui().IsCurrentPage(PageName::MainPage));
  }
  UiManager& Ui() { return *UiManager::Instance(); }

  template <class T>
  T* Page(PageName name) {
    GamePage* page = Ui().GetPage(name);
    return page ? page->Owner().Get<T>() : nullptr;
  }

  // A real tap at the middle of `object` on screen.
  // Pages here take a frame more to answer a tap.
  void Tap(const Object& object) { RunTest::Tap(object, 2); }
  void Tap(std::string_view path, const Object& under) {
    const Object* found = under.Find(path);
    ASSERT_NE(found, nullptr) << path;
    Tap(*found);
  }

  void Back() {
    Input::QueueBack();
    Step(2);
  }

  void Shot(std::string_view name) { ASSERT_TRUE(Testing::DrawAndKeep(saveFolder.Path(), name)); }

  std::vector<std::string> calls;
  std::unique_ptr<Window> window;
};

}  // namespace Testing
