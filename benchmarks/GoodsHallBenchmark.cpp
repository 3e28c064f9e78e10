#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <benchmark/benchmark.h>

#include "../tests/engine/room/GoodsHall.h"
#include "engine/content/Content.h"
#include "engine/scene/Runtime.h"

namespace Engine {
namespace {

Content::Files TestContent() {
  Content::Files files;
  const std::filesystem::path folder = KESTRUNE_TEST_CONTENT_FOLDER;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream stream(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    files.emplace(std::filesystem::relative(entry.path(), folder).generic_string(), text.str());
  }
  return files;
}

// One simulated frame of the goods hall, without drawing: thirty zombies animated, their 330 hit colliders
// following the pose, the physics steps, and their agents chasing the target over the jump links. Each
// iteration is the first eight seconds of the chase, when all are on the move; "frame" is one frame of it.
void GoodsHallFrame(benchmark::State& state) {
  constexpr int kFrames = 60 * 8;
  const Content::Files files = TestContent();
  for (auto _ : state) {
    state.PauseTiming();
    auto runtime =
        std::make_unique<Runtime>(RuntimeSettings{.contentFolder = KESTRUNE_CONTENT_FOLDER, .seed = 1});
    Content::Mount("tests", files);
    Scenes::Load("GoodsHall");
    state.ResumeTiming();
    for (int i = 0; i < kFrames; ++i) runtime->Step(1 / 60.f);
    state.PauseTiming();
    runtime.reset();
    state.ResumeTiming();
  }
  state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrames,
                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(GoodsHallFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Engine
