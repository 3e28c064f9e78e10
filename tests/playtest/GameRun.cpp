/*
 * Runs the whole game in a real window for a playtest, stepping it by fixed frames and feeding it
 * pointer input. The game's clock follows the frames played rather than the time that passes
 * outside, and it carries on from one run to the next within the process. Errors from the log are
 * gathered until the caller takes them.
 */
#include "playtest/GameRun.h"

#include <csignal>
#include <cstdlib>

#include <fmt/core.h>

#include "app/publisher/LocalPublisher.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace Playtest {

std::filesystem::path MakeSaveFolder() {
  // mkdtemp writes the folder's final name over the six X's, so the string must be writable and
  // holds the real path afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-playtest-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the save");
  return pattern;
}

SaveFolder::~SaveFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

namespace {

// A signal handler may do very little, so it only stores the number here. Step reads it between
// frames and throws from ordinary code.
volatile std::sig_atomic_t stopSignal = 0;

void NoteStop(int signal) { stopSignal = signal; }

int64_t movedOn = 0;
// The system's time when the process first ran the game, and the game time played since, over all runs.
int64_t startedAt = 0;
double playedInAll = 0;

}  // namespace

Stopped::Stopped(int signal)
    : std::runtime_error(fmt::format("stopped by signal {}", signal)), signal(signal) {}

void StopOnSignals() {
  // With a handler of its own in place, the window layer leaves these signals alone instead of turning them
  // into a quit that nothing here reads.
  struct sigaction action {};
  action.sa_handler = NoteStop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

void GameRun::MoveClockOn(int64_t seconds) { movedOn += seconds; }
int64_t GameRun::ClockMovedOn() { return movedOn; }

GameRun::GameRun(const RunOptions& options)
    : options_(options),
      saveFolder_(options.saveFolder.empty() ? MakeSaveFolder() : options.saveFolder),
      ownsSave_(options.saveFolder.empty()) {
  Engine::RuntimeSettings settings;
  settings.contentFolder = KESTRUNE_CONTENT_FOLDER;
  settings.saveFolder = saveFolder_;
  settings.seed = options.seed;
  settings.device.screenSize = options.size;
  runtime_.emplace(settings);
  // Set by the first run only. After 90 seconds of play and a MoveClockOn of 3600, the clock
  // stands 3690000 milliseconds past this point.
  if (startedAt == 0) startedAt = Engine::WallClock::NowMilliseconds();
  Engine::WallClock::SetSource(
      [] { return startedAt + static_cast<int64_t>(playedInAll * 1000) + movedOn * 1000; });
  Engine::Log::Written().Subscribe(*this, [this](Engine::Log::Level level, std::string_view line) {
    if (level == Engine::Log::Level::Error) errors_.emplace_back(line);
  });
  JavaBridge::Install(std::make_unique<App::LocalPublisher>(saveFolder_));
  window_ = Engine::Window::Open({.size = options.size, .resizable = false});
  Engine::Device().screenSize = options.size;
}

GameRun::~GameRun() {
  // The subscription outlives the runtime, so errors logged during shutdown still find `errors_`
  // in place. The save folder goes last, once nothing uses it.
  window_.reset();
  runtime_.reset();
  Engine::Log::Written().Unsubscribe(*this);
  std::error_code ignored;
  if (ownsSave_) std::filesystem::remove_all(saveFolder_, ignored);
}

void GameRun::Step(int frames) {
  for (int frame = 0; frame < frames; ++frame) {
    if (stopSignal != 0) throw Stopped(stopSignal);
    runtime_->Step(kFrame);
    playedInAll += kFrame;
  }
  played_ += frames * kFrame;
}

void GameRun::StepFor(float seconds) {
  for (float passed = 0; passed < seconds; passed += kFrame) Step();
}

bool GameRun::StepUntil(const std::function<bool()>& done, float seconds) {
  for (float passed = 0; passed < seconds; passed += kFrame) {
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frame.
    if (done()) return true;
    Step();
  }
  return done();
}

void GameRun::Tap(Engine::Vec2 at) {
  // Press and release are queued for separate frames, so the game sees the pointer held down in
  // between.
  Engine::Input::QueuePointer(Engine::Input::PointerAction::Down, 0, at);
  Step();
  Engine::Input::QueuePointer(Engine::Input::PointerAction::Up, 0, at);
  Step(2);
}

void GameRun::Tap(const Engine::Object& object) {
  if (const auto* rect = Engine::RectTransform::Of(object)) Tap(rect->ScreenRect().Center());
}

bool GameRun::Shot(const std::filesystem::path& file) {
  Engine::Renderer::DrawFrame(options_.size);
  return Engine::Renderer::SaveScreenshot(file);
}

std::vector<std::string> GameRun::TakeErrors() { return std::exchange(errors_, {}); }

}  // namespace Playtest
