#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "engine/content/Content.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Templates.h"
#include "support/Folders.h"

namespace Testing {

inline constexpr float kFrame = 1 / 60.f;

// A windowless run on the shipped content plus tests/content, with its own save and a wall clock that only
// moves when told to. An error in the log fails the test, unless the test takes it with `TakeErrors`.
class RunTest : public testing::Test, public Engine::Referable {
 protected:
  RunTest();
  void TearDown() override;

  // Ends the run and begins another on the same save, with the current `settings`.
  void Restart();

  // Adds or replaces a content file ("Scenes/Room.xml") for this run and later ones.
  void AddFile(std::string path, std::string text);
  // Instantiates a template written in place.
  Engine::Object& Make(std::string_view xml);

  void Step(int frames = 1, float frameTime = kFrame);
  // A finger down on `at` and up again a frame later, as a player taps, then `settle` frames more.
  void Tap(Engine::Vec2 at, int settle = 1);
  // The same on the middle of an interface object's rectangle on screen.
  void Tap(const Engine::Object& object, int settle = 1);
  void StepFor(float seconds, float frameTime = kFrame);
  // False if `done` did not come true within that much time.
  [[nodiscard]] bool StepUntil(const std::function<bool()>& done, float seconds = 10,
                               float frameTime = kFrame);

  void SetWallClock(const Engine::LocalTime& time);
  void AdvanceWallClock(int64_t seconds);

  // The error lines logged since the last call.
  std::vector<std::string> TakeErrors();

  TemporaryFolder saveFolder;
  Engine::RuntimeSettings settings;

 private:
  int64_t wallMilliseconds_ = 0;
  Engine::Content::Files files_;
  std::vector<std::string> errors_;
  std::optional<Engine::Runtime> runtime_;
};

}  // namespace Testing
