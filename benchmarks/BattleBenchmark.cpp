#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "BattleScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Device.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/player/Player.h"
#include "game/player/weapons/Weapon.h"
#include "game/ui/ingame/InGamePage.h"
#include "game/ui/ingame/PausePage.h"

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

// A fresh level's firsts, from the first frame after the scene is loaded: the first zombie to appear, the
// first shot, the first sound to start after the level's own, and the first page opened in play (the pause
// page, opened and closed). Each is the slowest of the frames from two before the one where it shows to two
// after; a tap counts in the frame that handles it. The level's first zombies come as it is switched on,
// under the black of the opening; "spawn_in_play_ms" is the first to come once the level is in play.
// "play_ms" is the median frame of play, for scale. An
// iteration is a level loaded anew; its time is the worst of the four firsts.
class FirstFrames {
 public:
  explicit FirstFrames(BattleScene& battle) : battle_(battle) {}

  // One frame, `before` run inside its time.
  template <class Before>
  void Frame(Before before) {
    const auto start = Clock::now();
    before();
    battle_.Frame();
    Record record{Milliseconds(Clock::now() - start)};
    Kestrune::GameScene* level = Kestrune::GameApp::GetInstance().GetGameScene();
    record.enemies = level ? static_cast<int>(level->GetEnemies().size()) : 0;
    const Kestrune::Weapon* gun = level && level->GetPlayer() ? level->GetPlayer()->GetWeapon() : nullptr;
    record.rounds = gun ? gun->BulletCount() : 0;
    if (!frames_.empty() && record.rounds < frames_.back().rounds) ++shots_;
    record.shots = shots_;
    record.voices = Engine::Audio::PlayingVoiceCount();
    record.playing = battle_.Playing();
    frames_.push_back(record);
  }
  void Frame() {
    Frame([] {});
  }
  int Count() const { return static_cast<int>(frames_.size()); }
  int Shots() const { return shots_; }

  struct Record {
    double ms = 0;
    int enemies = 0;
    int rounds = 0;
    int shots = 0;
    int voices = 0;
    bool playing = false;
  };

  // The slowest frame round the first from `from` on where `happened(frame, frame before)` holds, from
  // `before` frames ahead of it to two after; 0 when there is none.
  template <class Happened>
  double Around(int from, Happened happened, int before = 2) const {
    for (int i = std::max(1, from); i < Count(); ++i) {
      if (!happened(frames_[i], frames_[i - 1])) continue;
      double slowest = 0;
      for (int j = std::max(0, i - before); j <= std::min(Count() - 1, i + 2); ++j)
        slowest = std::max(slowest, frames_[j].ms);
      return slowest;
    }
    return 0;
  }

  double MedianOfPlay() const {
    std::vector<double> play;
    for (const Record& frame : frames_)
      if (frame.playing) play.push_back(frame.ms);
    if (play.empty()) return 0;
    std::nth_element(play.begin(), play.begin() + play.size() / 2, play.end());
    return play[play.size() / 2];
  }

 private:
  BattleScene& battle_;
  std::vector<Record> frames_;
  int shots_ = 0;
};

void FirstTimes(benchmark::State& state) {
  double spawn = 0, spawnInPlay = 0, shot = 0, sound = 0, page = 0, play = 0;
  for (auto _ : state) {
    BattleScene battle(0, false, false);
    battle.SetAiming(false);
    FirstFrames firsts(battle);
    for (int i = 0; i < 600 && !battle.Playing(); ++i) firsts.Frame();
    const int playFrom = firsts.Count();
    // The level as it starts, then a zombie brought in and fired at.
    for (int i = 0; i < 120; ++i) firsts.Frame();
    // The level's own are asleep out of sight: three more come for the player.
    battle.SetCrowd(battle.Alive() + 3);
    battle.SetAiming(true);
    const int shotsBefore = firsts.Shots();
    const int aimFrom = firsts.Count();
    for (int i = 0; i < 600 && firsts.Shots() == shotsBefore; ++i) firsts.Frame();
    for (int i = 0; i < 5; ++i) firsts.Frame();
    battle.SetAiming(false);
    const int pageFrom = firsts.Count();
    auto* hud = dynamic_cast<Kestrune::InGamePage*>(battle.Level().GameUI());
    firsts.Frame([&] {
      if (hud) hud->OnclickPause();
    });
    for (int i = 0; i < 30; ++i) firsts.Frame();
    firsts.Frame([] {
      if (auto* pause = Engine::FindComponent<Kestrune::PausePage>()) pause->OnContinueClick();
    });
    for (int i = 0; i < 5; ++i) firsts.Frame();

    using Record = const FirstFrames::Record&;
    const auto appeared = [](Record now, Record before) { return now.enemies > before.enemies; };
    const double spawned = firsts.Around(0, appeared);
    const double fired =
        firsts.Around(aimFrom, [](Record now, Record before) { return now.shots > before.shots; });
    const double heard =
        firsts.Around(playFrom, [](Record now, Record before) { return now.voices > before.voices; });
    const auto tap = [](Record, Record) { return true; };
    const double opened = std::max(firsts.Around(pageFrom, tap, 0), firsts.Around(pageFrom + 31, tap, 0));
    spawn = std::max(spawn, spawned);
    spawnInPlay = std::max(spawnInPlay, firsts.Around(playFrom, appeared));
    shot = std::max(shot, fired);
    sound = std::max(sound, heard);
    page = std::max(page, opened);
    play = std::max(play, firsts.MedianOfPlay());
    state.SetIterationTime(std::max({spawned, fired, heard, opened}) / 1000);
  }
  state.counters["spawn_ms"] = spawn;
  state.counters["spawn_in_play_ms"] = spawnInPlay;
  state.counters["shot_ms"] = shot;
  state.counters["sound_ms"] = sound;
  state.counters["page_ms"] = page;
  state.counters["play_ms"] = play;
}
BENCHMARK(FirstTimes)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Bench
