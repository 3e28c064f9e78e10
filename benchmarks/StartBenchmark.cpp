#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

// The process's resident memory now and at its highest, in megabytes, as the system counts it.
struct Resident {
  double now = 0, peak = 0;
};
Resident ResidentMemory() {
  Resident memory;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    const auto megabytes = [&] { return std::strtod(line.c_str() + line.find(':') + 1, nullptr) / 1024; };
    if (line.starts_with("VmRSS:")) memory.now = megabytes();
    if (line.starts_with("VmHWM:")) memory.peak = megabytes();
  }
  return memory;
}

// The first levels of the main line loaded in turn in one run, as a campaign plays them, three times over:
// each played for two seconds, then left for the next. An iteration is the whole run. "first_mb" is the
// resident memory after the first level, "settled_mb" after the second round, once every level's models and
// sounds are read, "peak_mb" the highest it reached, and "growth_mb" how much more a level's third visit
// left behind than its second, on average: a run that keeps nothing of a level it left shows about none.
void LevelTurns(benchmark::State& state) {
  constexpr int kLevels = 6, kRounds = 3, kFrames = 120;
  const std::filesystem::path folder = NewFolder();
  double first = 0, settled = 0, growth = 0;
  for (auto _ : state) {
    Engine::Runtime runtime(Settings(folder));
    std::vector<double> after;
    for (int round = 0; round < kRounds; ++round) {
      for (int level = 1; level <= kLevels; ++level) {
        CheckpointDataManager::SelectCheckpoint(CheckpointDataManager::GetCheckpointData(level));
        const std::string scene = CheckpointDataManager::GetScene(level);
        Engine::Scenes::Load(scene);
        Engine::FindComponent<GameScript>()->DoLoadScene(scene);
        for (int i = 0; i < kFrames; ++i) runtime.Step(kFrame);
        if (!GameApp::GetInstance().GetGameScene()) state.SkipWithError("a level did not start");
        after.push_back(ResidentMemory().now);
      }
    }
    first = after.front();
    settled = after[2 * kLevels - 1];
    double grown = 0;
    for (int level = 0; level < kLevels; ++level)
      grown += after[2 * kLevels + level] - after[kLevels + level];
    growth = grown / kLevels;
  }
  state.counters["first_mb"] = first;
  state.counters["settled_mb"] = settled;
  state.counters["growth_mb"] = growth;
  state.counters["peak_mb"] = ResidentMemory().peak;
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(LevelTurns)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace Bench
