#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/platform/Window.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"

namespace Playtest {

struct RunOptions {
  Engine::Vec2 size{1280, 720};
  uint64_t seed = 1;
  // The save to play on, kept afterwards; empty for a fresh one that goes with the run.
  std::filesystem::path saveFolder;
};

// A new empty folder for a save that outlives one run.
std::filesystem::path MakeSaveFolder();

// A save folder of its own for a case, made at once and cleared away when the case ends, however it ends.
class SaveFolder {
 public:
  SaveFolder() : path_(MakeSaveFolder()) {}
  ~SaveFolder();
  SaveFolder(const SaveFolder&) = delete;
  SaveFolder& operator=(const SaveFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Thrown by a step once the process has been asked to stop by SIGINT or SIGTERM, so that a run in the middle
// of a level ends at once and clears its saves away on the way out.
struct Stopped : std::runtime_error {
  explicit Stopped(int signal);
  int signal;
};

// Makes SIGINT and SIGTERM stop the runs of this process at their next step. Called once, before the first
// run opens its window.
void StopOnSignals();

// The real game on a fresh save of its own, drawn offscreen when asked, stepped as fast as the machine goes.
// It remembers the errors that the game logs.
class GameRun : public Engine::Referable {
 public:
  static constexpr float kFrame = 1 / 30.f;

  explicit GameRun(const RunOptions& options);
  ~GameRun();

  void Step(int frames = 1);
  void StepFor(float seconds);
  // False if `done` did not come true within that much game time.
  bool StepUntil(const std::function<bool()>& done, float seconds);

  // A finger down and up at a point of the screen, as a player taps.
  void Tap(Engine::Vec2 at);
  void Tap(const Engine::Object& object);

  bool Shot(const std::filesystem::path& file);

  Engine::Vec2 ScreenSize() const { return options_.size; }
  const std::filesystem::path& SaveFolder() const { return saveFolder_; }
  // Game time stepped since the run began.
  float Played() const { return played_; }
  // The error lines logged since the last call.
  std::vector<std::string> TakeErrors();

  // The device's clock runs with the game's time, from the moment the run began; a player who puts the
  // game down for a while is played by moving it on. What was moved on is kept for the whole process, so
  // that the game started again finds the same date.
  static void MoveClockOn(int64_t seconds);
  static int64_t ClockMovedOn();

 private:
  RunOptions options_;
  std::filesystem::path saveFolder_;
  bool ownsSave_ = false;
  float played_ = 0;
  std::vector<std::string> errors_;
  std::optional<Engine::Runtime> runtime_;
  std::unique_ptr<Engine::Window> window_;
};

}  // namespace Playtest
