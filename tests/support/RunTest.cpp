/*
 * Runs the engine inside a test fixture, frame by frame on the test's own thread. The constructor
 * fills the settings and starts a run; the test then adds content, queues input and steps frames,
 * since queued input needs a step to play out. Added files and the wall clock live in the fixture,
 * so they carry over a restart, and logged errors gather there until the test takes them or the
 * teardown reports them.
 */
#include "support/RunTest.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/ui/RectTransform.h"

namespace Testing {
namespace {

// Noon on a Monday in spring, so that neither a day nor a year is about to turn.
constexpr int64_t kStartMilliseconds = 1'714'996'800'000;

constexpr std::string_view kTestLayer = "tests";
constexpr std::string_view kAddedLayer = "added by the test";

Engine::Content::Files ReadFolder(const std::filesystem::path& folder) {
  Engine::Content::Files files;
  if (!std::filesystem::exists(folder)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream stream(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    // Keys are relative to the folder with forward slashes on every platform, in the form that
    // `AddFile` takes.
    files.emplace(std::filesystem::relative(entry.path(), folder).generic_string(), text.str());
  }
  return files;
}

}  // namespace

RunTest::RunTest() : wallMilliseconds_(kStartMilliseconds) {
  settings.contentFolder = ShippedContentFolder();
  settings.saveFolder = saveFolder.Path();
  settings.seed = 1;
  settings.wallClock = [this] { return wallMilliseconds_; };
  Restart();
}

void RunTest::TearDown() {
  // The run ends while the log is still subscribed, so errors logged during its shutdown count
  // too.
  runtime_.reset();
  Engine::Log::Written().Unsubscribe(*this);
  for (const std::string& error : errors_) ADD_FAILURE() << "Logged: " << error;
  errors_.clear();
}

void RunTest::Restart() {
  runtime_.reset();
  runtime_.emplace(settings);
  Engine::Content::Mount(kTestLayer, ReadFolder(TestContentFolder()));
  Engine::Content::Mount(kAddedLayer, files_);
  // Drops the subscription of an earlier run, so that an error is not recorded twice after a
  // restart.
  Engine::Log::Written().Unsubscribe(*this);
  Engine::Log::Written().Subscribe(*this, [this](Engine::Log::Level level, std::string_view line) {
    if (level == Engine::Log::Level::Error) errors_.emplace_back(line);
  });
}

void RunTest::AddFile(std::string path, std::string text) {
  files_.insert_or_assign(std::move(path), std::move(text));
  Engine::Content::Mount(kAddedLayer, files_);
}

Engine::Object& RunTest::Make(std::string_view xml) {
  // The count makes a fresh name, as files are never removed: with two files added, this is
  // Tests/Made/2, and the next call gets 3.
  const std::string path = fmt::format("Tests/Made/{}", files_.size());
  AddFile(path + ".xml", std::string(xml));
  return Engine::Instantiate(path);
}

void RunTest::Step(int frames, float frameTime) {
  for (int frame = 0; frame < frames; ++frame) runtime_->Step(frameTime);
}

void RunTest::Tap(Engine::Vec2 at, int settle) {
  Engine::Input::QueuePointer(Engine::Input::PointerAction::Down, 0, at);
  // Down and up fall in different frames, so a tap with `settle` at 1 takes two frames.
  Step();
  Engine::Input::QueuePointer(Engine::Input::PointerAction::Up, 0, at);
  Step(settle);
}

void RunTest::Tap(const Engine::Object& object, int settle) {
  const Engine::RectTransform* rect = Engine::RectTransform::Of(object);
  ASSERT_TRUE(rect) << object.Path() << " has no place on screen to tap";
  Tap(rect->ScreenRect().Center(), settle);
}

void RunTest::StepFor(float seconds, float frameTime) {
  // Rounds up to whole frames: 0.5 seconds at 0.2 a frame steps three times. `frameTime` must be
  // above zero or the loop never ends.
  for (float passed = 0; passed < seconds; passed += frameTime) runtime_->Step(frameTime);
}

bool RunTest::StepUntil(const std::function<bool()>& done, float seconds, float frameTime) {
  for (float passed = 0; passed < seconds; passed += frameTime) {
    if (done()) return true;
    runtime_->Step(frameTime);
  }
  // Asks once more, so that a condition met by the last frame still counts.
  return done();
}

void RunTest::SetWallClock(const Engine::LocalTime& time) {
  wallMilliseconds_ = Engine::WallClock::ToSeconds(time) * 1000 + time.millisecond;
}

void RunTest::AdvanceWallClock(int64_t seconds) { wallMilliseconds_ += seconds * 1000; }

// Leaves the list empty, so the teardown does not report what the test has taken.
std::vector<std::string> RunTest::TakeErrors() { return std::exchange(errors_, {}); }

}  // namespace Testing
