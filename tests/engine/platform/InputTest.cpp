/*
 * Checks how queued input becomes the state that a frame shows: events are queued, Step runs a
 * frame, and the test then reads what Input reports. The touch cases are tables of frames, and
 * TouchTest replays them in order through one body, so a finger put down in one frame is still
 * down in the next. The remaining tests cover keys, back presses, text, the wheel, the mouse
 * position and a restart of the run.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/Names.h"
#include "engine/platform/Input.h"
#include "support/RunTest.h"

namespace Engine {
namespace {

using Input::PointerAction;
using Input::SourceOf;
using enum TouchPhase;

// Mouse buttons are given source numbers of the same type as finger ids, so a row can pass either
// to QueuePointer.
constexpr int64_t kLeft = SourceOf(Input::MouseButton::Left);
constexpr int64_t kRight = SourceOf(Input::MouseButton::Right);
// Stands for `QueueMouseMove` in the tables below.
constexpr int64_t kMouseMoved = INT64_MIN;

// One event to queue. With kMouseMoved as the source, the action is ignored and the position alone
// is used.
struct Queued {
  PointerAction action;
  int64_t source;
  Vec2 at;
};

Queued Down(int64_t source, Vec2 at) { return {PointerAction::Down, source, at}; }
Queued Move(int64_t source, Vec2 at) { return {PointerAction::Move, source, at}; }
Queued Up(int64_t source, Vec2 at) { return {PointerAction::Up, source, at}; }
Queued Cancel(int64_t source, Vec2 at) { return {PointerAction::Cancel, source, at}; }
Queued MouseMove(Vec2 at) { return {PointerAction::Move, kMouseMoved, at}; }

// What a row expects of one touch. The finger is the number Input reports, not the source it was
// queued with: source 7, when it is the first one down, is expected as finger 0.
struct Seen {
  int finger;
  TouchPhase phase;
  Vec2 at;
  // A row that leaves this out expects a delta of zero, so it also checks that no movement is
  // reported.
  Vec2 delta{};

  bool operator==(const Seen&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    return out << "finger " << seen.finger << " " << EnumName(seen.phase) << " at (" << seen.at.x << ", "
               << seen.at.y << ") moved (" << seen.delta.x << ", " << seen.delta.y << ")";
  }
};

// What is queued before a frame, and the touches that frame shows.
struct Frame {
  std::vector<Queued> queued;
  std::vector<Seen> seen;
};

struct TouchCase {
  std::string name;
  std::vector<Frame> frames;
};

// GoogleTest prints a case with this, so a failure shows its name instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const TouchCase& touchCase) { return out << touchCase.name; }

// The points differ from each other on both axes, so a touch reported at the wrong one does not
// match.
const Vec2 kA{10, 20}, kB{300, 40}, kC{640, 360}, kD{5, 700};

// A press has a frame to itself, and later events of that source wait. Down and Up of source 7
// queued together show Began, then Ended, then nothing, and a double tap takes four frames. Once
// the finger is down, a frame's moves and lift merge: from kB (300, 40), moves to kC and kD with a
// lift at kD show one Ended at (5, 700) with a delta of (-295, 660). A mouse move shifts the
// buttons that are held, and touches nothing when none is.
const TouchCase kTouchCases[] = {
    {"TapWithinOneFrameSpansTwo",
     {{{Down(7, kA), Up(7, kA)}, {{0, Began, kA}}}, {{}, {{0, Ended, kA}}}, {{}, {}}}},
    {"HeldFingerIsStationaryUntilItMoves",
     {{{Down(7, kA)}, {{0, Began, kA}}},
      {{}, {{0, Stationary, kA}}},
      {{Move(7, kB)}, {{0, Moved, kB, kB - kA}}},
      {{Move(7, kB)}, {{0, Stationary, kB}}},
      {{Move(7, kC), Move(7, kD), Up(7, kD)}, {{0, Ended, kD, kD - kB}}},
      {{}, {}}}},
    {"MovesAndLiftQueuedWithTheDownWaitForTheNextFrame",
     {{{Down(7, kA), Move(7, kB), Up(7, kC)}, {{0, Began, kA}}}, {{}, {{0, Ended, kC, kC - kA}}}, {{}, {}}}},
    {"DoubleTapQueuedTogetherTakesFourFrames",
     {{{Down(7, kA), Up(7, kA), Down(7, kB), Up(7, kB)}, {{0, Began, kA}}},
      {{}, {{0, Ended, kA}}},
      {{}, {{0, Began, kB}}},
      {{}, {{0, Ended, kB}}}}},
    {"TwoFingersGoTheirOwnWays",
     {{{Down(5, kA), Down(9, kB)}, {{0, Began, kA}, {1, Began, kB}}},
      {{Move(9, kC), Up(5, kA)}, {{0, Ended, kA}, {1, Moved, kC, kC - kB}}},
      {{}, {{1, Stationary, kC}}}}},
    {"NewFingerTakesTheLowestFreeNumber",
     {{{Down(5, kA), Down(6, kB), Down(7, kC)}, {{0, Began, kA}, {1, Began, kB}, {2, Began, kC}}},
      // A finger keeps its number through the frame that shows it ending.
      {{Up(6, kB), Down(8, kD)}, {{0, Stationary, kA}, {1, Ended, kB}, {2, Stationary, kC}, {3, Began, kD}}},
      {{Down(9, kB)}, {{0, Stationary, kA}, {1, Began, kB}, {2, Stationary, kC}, {3, Stationary, kD}}}}},
    {"MouseButtonsActAsFingers",
     {{{MouseMove(kA), Down(kLeft, kA), MouseMove(kB)}, {{0, Began, kA}}},
      {{Down(kRight, kB)}, {{0, Moved, kB, kB - kA}, {1, Began, kB}}},
      {{MouseMove(kC)}, {{0, Moved, kC, kC - kB}, {1, Moved, kC, kC - kB}}},
      {{Up(kLeft, kC), MouseMove(kD)}, {{0, Ended, kC}, {1, Moved, kD, kD - kC}}},
      {{Up(kRight, kD)}, {{1, Ended, kD}}},
      {{MouseMove(kA)}, {}}}},
    {"CancelEndsTheTouchWithoutALift",
     {{{Down(3, kA)}, {{0, Began, kA}}},
      {{Cancel(3, kB), Cancel(4, kB)}, {{0, Canceled, kB, kB - kA}}},
      {{Move(3, kC), Up(3, kC)}, {}}}},
};

class TouchTest : public Testing::RunTest, public testing::WithParamInterface<TouchCase> {};

TEST_P(TouchTest, ShowsEachFrame) {
  int frame = 0;
  for (const auto& [queued, seen] : GetParam().frames) {
    for (const auto& [action, source, at] : queued) {
      // This marker is no real source, so it has to be caught before it reaches QueuePointer.
      if (source == kMouseMoved) {
        Input::QueueMouseMove(at);
      } else {
        Input::QueuePointer(action, source, at);
      }
    }
    // One step for the whole batch: the touches read below are what a single frame makes of all
    // the events together.
    Step();
    std::vector<Seen> touches;
    for (const Touch& touch : Input::Touches()) {
      touches.push_back({touch.fingerId, touch.phase, touch.position, touch.deltaPosition});
      // Compares addresses, so the lookup has to give the list's own element and not an equal
      // copy.
      EXPECT_EQ(Input::FindTouch(touch.fingerId), &touch);
    }
    // The matcher checks count and order too, so an extra touch fails, and so does one out of the
    // row's order.
    EXPECT_THAT(touches, testing::ElementsAreArray(seen)) << "frame " << frame;
    ++frame;
  }
}

// The case name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Input, TouchTest, testing::ValuesIn(kTouchCases),
                         [](const auto& info) { return info.param.name; });

class InputTest : public Testing::RunTest {};

TEST_F(InputTest, EventsTakeEffectAtTheNextFrame) {
  Input::QueuePointer(PointerAction::Down, 1, kA);
  Input::QueueKey(Key::Space, true);
  EXPECT_TRUE(Input::Touches().empty());
  EXPECT_FALSE(Input::IsKeyHeld(Key::Space));
  Step();
  EXPECT_EQ(Input::Touches().size(), 1u);
  EXPECT_TRUE(Input::IsKeyHeld(Key::Space));
}

// A release queued with its own press is held back one frame, so that a quick tap is not lost. W
// is pressed and held in the first frame and released in the second. A, queued after W's release,
// still shows in the first frame, so the wait does not hold up other keys.
TEST_F(InputTest, KeyPressedAndReleasedTogetherShowsBoth) {
  Input::QueueKey(Key::W, true);
  Input::QueueKey(Key::W, false);
  Input::QueueKey(Key::A, true);
  Step();
  EXPECT_TRUE(Input::WasKeyPressed(Key::W));
  EXPECT_TRUE(Input::IsKeyHeld(Key::W));
  EXPECT_FALSE(Input::WasKeyReleased(Key::W));
  EXPECT_TRUE(Input::WasKeyPressed(Key::A));

  Input::QueueKey(Key::A, true);  // The system's repeat.
  Step();
  EXPECT_FALSE(Input::WasKeyPressed(Key::W));
  EXPECT_TRUE(Input::WasKeyReleased(Key::W));
  EXPECT_FALSE(Input::IsKeyHeld(Key::W));
  EXPECT_FALSE(Input::WasKeyPressed(Key::A));
  EXPECT_TRUE(Input::IsKeyHeld(Key::A));

  // With nothing more queued, the release has been shown for its one frame and is gone.
  Step();
  EXPECT_FALSE(Input::WasKeyReleased(Key::W));
}

TEST_F(InputTest, EscapeAndThePhonesBackButtonAreBack) {
  Input::QueueKey(Key::Escape, true);
  Step();
  EXPECT_TRUE(Input::WasBackPressed());
  // Letting Escape go is not a second back press.
  Input::QueueKey(Key::Escape, false);
  Step();
  EXPECT_FALSE(Input::WasBackPressed());
  // This press has no release to pair with: it shows for one frame and the next step clears it.
  Input::QueueBack();
  Step();
  EXPECT_TRUE(Input::WasBackPressed());
  Step();
  EXPECT_FALSE(Input::WasBackPressed());
}

TEST_F(InputTest, TheBackPressTakenIsSeenByNoOneElseThatFrame) {
  Input::QueueBack();
  Step();
  // Taking the press answers true once and uses it up, so both later questions in this frame get
  // false.
  EXPECT_TRUE(Input::TakeBack());
  EXPECT_FALSE(Input::WasBackPressed());
  EXPECT_FALSE(Input::TakeBack());
  Input::QueueBack();
  Step();
  EXPECT_TRUE(Input::WasBackPressed()) << "the next press comes through";
}

// Text is joined in the order queued and wheel steps are summed: 1 - 0.25 = 0.75. A frame with
// nothing queued starts again from empty text and zero.
TEST_F(InputTest, TextAndWheelAddUpWithinAFrame) {
  Input::QueueText("Ke");
  Input::QueueText("斯");
  Input::QueueScroll(1);
  Input::QueueScroll(-0.25f);
  Step();
  EXPECT_EQ(Input::TypedText(), "Ke斯");
  EXPECT_FLOAT_EQ(Input::Scroll(), 0.75f);
  Step();
  EXPECT_EQ(Input::TypedText(), "");
  EXPECT_EQ(Input::Scroll(), 0);
}

TEST_F(InputTest, MousePositionFollowsWithoutAButton) {
  Input::QueueMouseMove(kB);
  Step();
  EXPECT_EQ(Input::MousePosition(), kB);
  EXPECT_TRUE(Input::Touches().empty());
}

// No release is queued for the finger or the key, so the restart itself has to let go of them. The
// step after it shows that nothing left over comes through later.
TEST_F(InputTest, ANewRunStartsWithNothingHeld) {
  Input::QueuePointer(PointerAction::Down, 1, kA);
  Input::QueueKey(Key::Space, true);
  Step();
  Restart();
  Step();
  EXPECT_TRUE(Input::Touches().empty());
  EXPECT_FALSE(Input::IsKeyHeld(Key::Space));
}

}  // namespace
}  // namespace Engine
