#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include <benchmark/benchmark.h>

#include "app/publisher/LocalPublisher.h"
#include "engine/navigation/NavMesh.h"
#include "engine/platform/Device.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scenes.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/battle/GameScript.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"

namespace Bench {
namespace {

using namespace Kestrune;
using DataCenter::CheckpointDataManager;

constexpr Engine::Vec2 kScreen{1280, 720};
constexpr float kFrame = 1 / 60.f;
// The first subway level, in the largest scene.
constexpr int kLargestSceneLevel = 11;

std::filesystem::path NewFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the save");
  return pattern;
}

Engine::RuntimeSettings Settings(const std::filesystem::path& saveFolder) {
  Engine::RuntimeSettings settings;
  settings.contentFolder = KESTRUNE_CONTENT_FOLDER;
  settings.saveFolder = saveFolder;
  settings.seed = 1;
  settings.device.screenSize = kScreen;
  return settings;
}

// A save past the first two levels, where a launch opens on the title page.
class ReturningPlayer {
 public:
  ReturningPlayer() : folder_(NewFolder()) {
    Engine::Runtime runtime(Settings(folder_));
    Engine::Scenes::Load("MainScene");
    for (int i = 0; i < 2; ++i) runtime.Step(kFrame);
    CheckpointDataManager::SetCheckpointPassed(DataCenter::ChapterEnum::CHAPTERNAME_01, 1);
    CheckpointDataManager::SetCheckpointPassed(DataCenter::ChapterEnum::CHAPTERNAME_01, 2);
    runtime.Step(kFrame);
  }
  ~ReturningPlayer() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // A copy of the save, in a folder of its own.
  std::filesystem::path Copy() const {
    const std::filesystem::path copy = NewFolder();
    std::filesystem::copy(folder_, copy, std::filesystem::copy_options::recursive);
    return copy;
  }

 private:
  std::filesystem::path folder_;
};

// From nothing to the title page drawn, as the program starts: the save opened, the publisher's service,
// the window and the first scene, stepped as fast as it goes until the title page is up and drawn. Waiting
// out the title's own fixed times costs nothing here; "frames" is how many frames that took.
void ColdStart(benchmark::State& state) {
  const ReturningPlayer save;
  double frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::filesystem::path folder = save.Copy();
    state.ResumeTiming();
    {
      Engine::Runtime runtime(Settings(folder));
      JavaBridge::Install(std::make_unique<App::LocalPublisher>(folder));
      auto window = Engine::Window::Open({.size = kScreen, .resizable = false});
      Engine::Device().screenSize = kScreen;
      Engine::Scenes::Load("MainScene");
      for (int i = 0; i < 600; ++i) {
        runtime.Step(kFrame);
        ++frames;
        if (UiManager::Instance() && UiManager::Instance()->IsCurrentPage(PageName::CoverPage)) break;
      }
      Engine::Renderer::DrawFrame(kScreen);
      Engine::Renderer::Finish();
      state.PauseTiming();
      if (!UiManager::Instance()->IsCurrentPage(PageName::CoverPage)) state.SkipWithError("no title page");
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    state.ResumeTiming();
  }
  state.counters["frames"] = frames / static_cast<double>(state.iterations());
}
BENCHMARK(ColdStart)->Unit(benchmark::kMillisecond)->MinTime(5);

// The largest scene loaded as a level, up to its first frame with the navigation mesh built.
void LevelLoad(benchmark::State& state) {
  const std::filesystem::path folder = NewFolder();
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<Engine::Runtime> runtime(Settings(folder));
    CheckpointDataManager::SelectCheckpoint(CheckpointDataManager::GetCheckpointData(kLargestSceneLevel));
    const std::string scene = CheckpointDataManager::GetScene(kLargestSceneLevel);
    state.ResumeTiming();
    Engine::Scenes::Load(scene);
    Engine::FindComponent<GameScript>()->DoLoadScene(scene);
    runtime->Step(kFrame);
    state.PauseTiming();
    GameScene* level = GameApp::GetInstance().GetGameScene();
    if (!level || !level->IsReady() || !Engine::Navigation::HasMesh())
      state.SkipWithError("the level is not up");
    runtime.reset();
    state.ResumeTiming();
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(LevelLoad)->Unit(benchmark::kMillisecond)->MinTime(5);

}  // namespace
}  // namespace Bench
