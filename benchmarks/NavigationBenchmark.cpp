#include <memory>

#include <benchmark/benchmark.h>

#include "../tests/engine/navigation/AgentRoom.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Runtime.h"

namespace Engine {
namespace {

// One simulated frame of the crowd room: thirty agents chasing a moving target over links, with the
// physics world's steps as well.
// Each iteration is the whole chase, from the start to all gathered round the target; "frame" is the time
// of one frame of it.
void CrowdRoomFrame(benchmark::State& state) {
  constexpr int kFrames = 60 * 12;
  for (auto _ : state) {
    state.PauseTiming();
    auto runtime = std::make_unique<Runtime>(RuntimeSettings{.seed = 1});
    auto room = Testing::MakeAgentRoom();
    Navigation::Build(Testing::CrowdSettings());
    state.ResumeTiming();
    for (int i = 0; i < kFrames; ++i) runtime->Step(1 / 60.f);
    state.PauseTiming();
    runtime.reset();
    state.ResumeTiming();
  }
  state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrames,
                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(CrowdRoomFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Engine
