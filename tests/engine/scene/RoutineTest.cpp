/*
 * Runs coroutines on a component and compares the lines they log, with their frame numbers, to the
 * expected order. A routine starts inside Run or StartRoutine, goes on to its first wait, and is
 * then resumed by the frames that Step plays. The returned task handle tests false once the
 * routine has ended, whether by finishing, failing, being stopped or losing its object. Delayed
 * calls are checked beside them, because they follow the destruction of their owner but not its
 * deactivation.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "support/RunTest.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Shared by the tests in this file, so the fixture's constructor empties it before each one.
std::vector<std::string> steps;

class Walker : public Component {
 public:
  Routine Walk(float seconds) {
    steps.push_back(fmt::format("start {}", Time::FrameCount()));
    co_await Seconds(seconds);
    steps.push_back(fmt::format("waited {}", Time::FrameCount()));
    co_await NextFrame();
    steps.push_back(fmt::format("next {}", Time::FrameCount()));
    co_await EndOfFrame();
    steps.push_back(fmt::format("end of frame {}", Time::FrameCount()));
  }

  Routine Outer() {
    steps.push_back("outer begins");
    co_await Inner();
    steps.push_back(fmt::format("outer ends {}", Time::FrameCount()));
  }

  Routine Inner() {
    steps.push_back("inner begins");
    co_await NextFrame();
    steps.push_back(fmt::format("inner ends {}", Time::FrameCount()));
  }

  // Closes its own object in the middle of a step, as a page's close button does.
  Routine CloseThenOpen() {
    Owner().SetActive(false);
    steps.push_back("still running after closing");
    co_await NextFrame();
    steps.push_back("never");
  }

  Routine Fail() {
    // The wait moves the throw out of Run and into a later frame, where no caller of the test's
    // could catch it.
    co_await NextFrame();
    throw std::runtime_error("the bridge is out");
  }

  Routine Forever() {
    for (;;) {
      steps.push_back(fmt::format("tick {}", Time::FrameCount()));
      co_await NextFrame();
    }
  }
};
REGISTER_COMPONENT(Walker);

class RoutineTest : public Testing::RunTest {
 protected:
  RoutineTest() : walker(Object::Create("Walker").Add<Walker>()) { steps.clear(); }

  Walker& walker;
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenWaitsInGameTime) {
  Ref<Task> task = walker.Run(walker.Walk(0.5f));
  EXPECT_THAT(steps, ElementsAre("start 0"));
  EXPECT_TRUE(task);
  // Each frame of 1/60 s now adds 1/120 s of game time, so the wait of 0.5 s needs 60 frames:
  // after 59 it stands at about 0.492. NextFrame then resumes in frame 61, and EndOfFrame later in
  // that same frame.
  Time::SetScale(0.5f);
  Step(59, 1 / 60.f);  // Half a second of game time is one second of frames.
  EXPECT_THAT(steps, ElementsAre("start 0"));
  Step(1, 1 / 60.f);
  Step(1, 1 / 60.f);
  EXPECT_THAT(steps, ElementsAre("start 0", "waited 60", "next 61", "end of frame 61"));
  EXPECT_FALSE(task);
}

TEST_F(RoutineTest, AwaitsANestedRoutineToItsEnd) {
  walker.Run(walker.Outer());
  EXPECT_THAT(steps, ElementsAre("outer begins", "inner begins"));
  // Inner's end and Outer's continuation share frame 1: returning from a nested routine costs no
  // extra frame.
  Step();
  EXPECT_THAT(steps, ElementsAre("outer begins", "inner begins", "inner ends 1", "outer ends 1"));
}

TEST_F(RoutineTest, StopsWithItsObjectButFinishesTheRunningStep) {
  Ref<Task> task = walker.Run(walker.CloseThenOpen());
  EXPECT_THAT(steps, ElementsAre("still running after closing"));
  EXPECT_FALSE(task);
  // Activating the object again does not revive a routine that its deactivation ended.
  walker.Owner().SetActive(true);
  Step(3);
  EXPECT_THAT(steps, ElementsAre("still running after closing"));
}

TEST_F(RoutineTest, DoesNotStartOnAnInactiveObjectAndDiesWithADestroyedOne) {
  walker.Owner().SetActive(false);
  // The refused routine does not run even its first step, or "tick 0" would appear twice in the
  // list below.
  EXPECT_FALSE(walker.Run(walker.Forever()));
  walker.Owner().SetActive(true);
  Ref<Task> task = walker.Run(walker.Forever());
  Step();
  walker.Owner().Destroy();
  Step(3);
  // Destruction comes at the end of the frame, after the routines.
  EXPECT_THAT(steps, ElementsAre("tick 0", "tick 1", "tick 2"));
  EXPECT_FALSE(task);
}

TEST_F(RoutineTest, StopsByHandleAndWithItsOwnerWhenNotAComponentsRoutine) {
  Ref<Task> stopped = walker.Run(walker.Forever());
  Stop(stopped);
  Object& holder = Object::Create("Holder");
  // The routine's body belongs to the walker, which stays active; it is the holder's deactivation
  // that ends it before "waited" is logged.
  StartRoutine(holder, walker.Walk(1));
  holder.SetActive(false);
  holder.SetActive(true);
  Step(80);
  EXPECT_THAT(steps, ElementsAre("tick 0", "start 0"));
}

TEST_F(RoutineTest, AFailureIsLoggedWithTheOwnersPathAndEndsTheRoutine) {
  Ref<Task> task = walker.Run(walker.Fail());
  Step();
  EXPECT_FALSE(task);
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], testing::HasSubstr("Walker"));
  EXPECT_THAT(errors[0], testing::HasSubstr("the bridge is out"));
}

TEST_F(RoutineTest, DelayedCallsFireInGameTimeEvenOnAnInactiveObjectButNotAfterItsDestruction) {
  std::vector<float> fired;
  walker.Delay(0.25f, [&] { fired.push_back(Time::Now()); });
  // The values -1 and -2 mark calls that must not happen; either one would make the list longer
  // than one entry.
  Ref<Task> cancelled = walker.Delay(0.1f, [&] { fired.push_back(-1); });
  Stop(cancelled);
  walker.Owner().SetActive(false);
  Object& other = Object::Create("Other");
  StartDelay(other, 0.1f, [&] { fired.push_back(-2); });
  other.DestroyNow();
  // Ten frames of 0.05 s: the remaining call is due at the fifth, when game time reaches 0.25.
  StepFor(0.5f, 0.05f);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_NEAR(fired[0], 0.25f, 1e-4f);
}

TEST_F(RoutineTest, AtTimeScaleZeroFramesGoOnButWaitsDoNot) {
  walker.Run(walker.Walk(0.1f));
  Time::SetScale(0);
  Step(30);
  EXPECT_THAT(steps, ElementsAre("start 0"));
  EXPECT_EQ(Time::Delta(), 0);
  EXPECT_EQ(Time::FrameCount(), 30);
  Time::SetScale(1);
  StepFor(0.2f);
  EXPECT_THAT(steps, testing::SizeIs(4));
}

}  // namespace
}  // namespace Engine
