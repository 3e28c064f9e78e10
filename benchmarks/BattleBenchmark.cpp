#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "BattleScene.h"
#include "engine/platform/Device.h"
#include "engine/render/Renderer.h"

namespace Bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDrawnCrowd = 22;

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// The slowest frame but one in a hundred.
double Percentile99(std::vector<double> frames) {
  if (frames.empty()) return 0;
  std::sort(frames.begin(), frames.end());
  return frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
}

// One simulated frame of a real battle, without drawing: the crowd chasing, the player firing and killing,
// the HUD and the save. An iteration is one frame; "p99_ms" is the 99th percentile of them, "kills" how many
// fell to the player while timed, and "playing" the share of frames in which the level was in play.
void BattleFrame(benchmark::State& state) {
  BattleScene battle(static_cast<int>(state.range(0)), false);
  battle.WarmUp();
  const int killsBefore = battle.Kills();
  std::vector<double> frames;
  frames.reserve(1 << 16);
  double playing = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    battle.Frame();
    frames.push_back(Milliseconds(Clock::now() - start));
    playing += battle.Playing() ? 1 : 0;
  }
  state.counters["playing"] = playing / static_cast<double>(frames.size());
  state.counters["p99_ms"] = Percentile99(frames);
  state.counters["alive"] = battle.Alive();
  state.counters["kills"] = battle.Kills() - killsBefore;
}
BENCHMARK(BattleFrame)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond)->MinTime(10);

// Drawing that battle at 1280x720 with the software renderer, to the last pixel: an iteration is one frame's
// drawing, the simulation between two frames left out of the time. "in_view" is the zombies in the view
// on average, "draws" the draw calls of a frame.
void DrawBattle(benchmark::State& state) {
  // Some of the crowd is always behind the player or the walls: this many leaves about fifteen in view.
  BattleScene battle(kDrawnCrowd, true);
  battle.WarmUp();
  double inView = 0, draws = 0;
  for (auto _ : state) {
    state.PauseTiming();
    battle.Frame();
    inView += battle.InView();
    state.ResumeTiming();
    Engine::Renderer::DrawFrame(Engine::Device().screenSize);
    Engine::Renderer::Finish();
    draws += Engine::Renderer::LastFrameDraws();
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["in_view"] = inView / frames;
  state.counters["draws"] = draws / frames;
}
BENCHMARK(DrawBattle)->Unit(benchmark::kMillisecond)->MinTime(10);

}  // namespace
}  // namespace Bench
