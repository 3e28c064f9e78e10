/*
 * Plays whole runs of the engine and checks the order of the phases in a frame, the clocks, and
 * what carries over from one run to the next. Components and phase subscribers write to one shared
 * list, so their interleaving can be compared as a sequence. Restart ends the current run and
 * begins another with the fixture's settings, on the same save folder unless a test changes it.
 */
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Frame.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/scene/Component.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Prefs.h"
#include "support/RunTest.h"

namespace Engine {
namespace {

using testing::ElementsAre;

std::vector<std::string> phases;

// Notes the component calls between the phases that other systems hear of.
class PhaseNoter : public Component {
  void OnFirstFrame() override { phases.push_back("first frame"); }
  // Logs the delta seen inside a fixed step, which is the step's 0.02 and not the length of the
  // frame around it.
  void OnFixedStep() override { phases.push_back(fmt::format("fixed step {}", Time::Delta())); }
  void OnFrame() override { phases.push_back("frame"); }
  void OnAfterFrame() override { phases.push_back("after frame"); }
  void OnDestroy() override {
    if (Runtime::IsEnding()) phases.push_back("destroyed as the run ends");
  }
};
REGISTER_COMPONENT(PhaseNoter);

class RuntimeTest : public Testing::RunTest {
 protected:
  RuntimeTest() { phases.clear(); }
};

TEST_F(RuntimeTest, AFrameRunsItsPhasesInOrderWithOneCallPerFixedStepDue) {
  for (const auto& [phase, name] : Enumerators<Phase>()) {
    // The subscriber holds its own string, since it is called long after this loop's binding is
    // gone.
    During(phase).Subscribe(*this, [name = std::string(name)] { phases.push_back(name); });
  }
  Object::Create("Noter").Add<PhaseNoter>();
  // 0.045 s holds two steps of 0.02 and leaves 0.005. The next frame's 0.015 brings that to 0.02,
  // one more step.
  Step(1, 0.045f);
  EXPECT_THAT(phases,
              ElementsAre("Input", "Pointers", "Loading", "first frame", "FirstFrame", "fixed step 0.02",
                          "FixedStep", "Physics", "fixed step 0.02", "FixedStep", "Physics", "frame", "Frame",
                          "Routines", "Tweens", "Navigation", "Animation", "Aim", "Reach", "after frame",
                          "AfterFrame", "Effects", "EndOfFrame", "Destruction", "Commit"));
  phases.clear();
  Step(1, 0.015f);  // With what was left over, this makes a third step.
  EXPECT_EQ(std::count(phases.begin(), phases.end(), "fixed step 0.02"), 1);
}

TEST_F(RuntimeTest, LongFramesAreClampedAndTheScaleSlowsGameTimeOnly) {
  // The clamp also applies to the unscaled clock. The sums below show it: 0.1 + 0.025 = 0.125 of
  // game time, and 0.1 + 0.05 = 0.15 unscaled.
  Step(1, 2.f);
  EXPECT_FLOAT_EQ(Time::Delta(), Time::kLongestFrame);
  Time::SetScale(0.5f);
  EXPECT_FLOAT_EQ(Time::Delta(), Time::kLongestFrame);  // Takes effect with the next frame.
  Step(1, 0.05f);
  EXPECT_FLOAT_EQ(Time::Delta(), 0.025f);
  EXPECT_FLOAT_EQ(Time::UnscaledDelta(), 0.05f);
  EXPECT_NEAR(Time::Now(), 0.125f, 1e-6f);
  EXPECT_NEAR(Time::UnscaledNow(), 0.15f, 1e-6f);
}

TEST_F(RuntimeTest, TheSettingsReachTheRunAndASecondRunOnTheSameSaveSeesTheFirstOnesChanges) {
  settings.seed = 77;
  settings.device.language = "zh_CN";
  Restart();
  const int first = Random().Range(0, 1'000'000);
  EXPECT_EQ(Device().language, "zh_CN");
  EXPECT_EQ(WallClock::NowSeconds(), 1'714'996'800);
  AdvanceWallClock(90);
  EXPECT_EQ(WallClock::NowSeconds(), 1'714'996'890);
  // No frame or commit follows this write, so ending the run has to store it for the next one to
  // read 12.
  Prefs::SetInt("coins", 12);
  Object::Create("Noter").Add<PhaseNoter>();
  Restart();
  EXPECT_THAT(phases, ElementsAre("destroyed as the run ends"));
  EXPECT_FALSE(Runtime::IsEnding());
  EXPECT_EQ(Prefs::GetInt("coins"), 12);
  EXPECT_EQ(Random().Range(0, 1'000'000), first);
  EXPECT_EQ(Stage().ChildCount(), 0);
}

TEST_F(RuntimeTest, ASaveThatCannotBeOpenedStopsTheRunFromStartingAndLeavesNothingBehind) {
  // A plain file stands where a parent folder is needed, so the save folder beneath it cannot be
  // created.
  const std::filesystem::path blocked = saveFolder.Path() / "blocked";
  { std::ofstream(blocked) << "a file where the folder should be"; }
  settings.saveFolder = blocked / "save";
  EXPECT_THROW(Restart(), StoreError);
  settings.saveFolder = saveFolder.Path() / "good";
  Restart();
  Object::Create("Noter").Add<PhaseNoter>();
  Step();
  EXPECT_EQ(Stage().ChildCount(), 1);
}

TEST_F(RuntimeTest, TheSameSeedAndInputGiveTheSameRun) {
  auto run = [this] {
    Restart();
    // Must come after Restart, which makes the previous run's noters log their destruction into
    // this list.
    phases.clear();
    std::vector<int> draws;
    for (int frame = 0; frame < 5; ++frame) {
      Object::Create(fmt::format("Thing {}", frame)).Add<PhaseNoter>();
      Step();
      draws.push_back(Random().Range(0, 1000));
    }
    return draws;
  };
  const std::vector<int> first = run();
  const std::vector<std::string> firstPhases = std::exchange(phases, {});
  EXPECT_EQ(run(), first);
  EXPECT_EQ(phases, firstPhases);
}

}  // namespace
}  // namespace Engine
