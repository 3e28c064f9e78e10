/*
 * Sends pointer events through the input queue to a page of overlapping buttons, and checks which
 * button is held and which one clicks. The fixture records each click by button name in the order
 * it happens, so a test taps at a screen position and compares the list. Finger steps a frame
 * after each event; tests that need two events in one frame queue them directly. The last test
 * draws a DevGui button, which is asked anew each frame instead of being subscribed to.
 */
#include <gmock/gmock.h>

#include "engine/platform/Input.h"
#include "engine/ui/Controls.h"
#include "engine/ui/DevGui.h"
#include "engine/ui/Events.h"
#include "engine/ui/RectTransform.h"
#include "support/RunTest.h"

namespace Engine {
namespace {

using Input::PointerAction;

constexpr int64_t kMouse = Input::SourceOf(Input::MouseButton::Left);

// Fingers act through the same queue as the platform layer, and reach controls through real hit testing.
class PointerTest : public Testing::RunTest {
 protected:
  PointerTest() {
    // Later siblings lie on top. On the 1280 by 720 screen Back covers x 440 to 840 and y 160 to
    // 560, with Front over its middle. Left and Right are centred on x 240 and 1040, and Glass on
    // (640, 60).
    page = &Make(R"(
      <Object name="Page">
        <Canvas />
        <Object name="Back"><RectTransform size="400 400" /><Image /><Button /></Object>
        <Object name="Front"><RectTransform size="100 100" /><Image /><Button /></Object>
        <Object name="Left">
          <RectTransform size="100 100" at="-400 0" />
          <Image />
          <Button />
          <Object name="Icon"><RectTransform size="50 50" /><Image /></Object>
        </Object>
        <Object name="Right"><RectTransform size="100 100" at="400 0" /><Image /><Button /></Object>
        <Object name="Glass"><RectTransform size="100 100" at="0 -300" /><Image raycastTarget="false" /></Object>
      </Object>)");
    for (const char* name : {"Back", "Front", "Left", "Right"}) {
      // The name is captured by value, since the loop variable is gone by the time a click
      // arrives. It points to a string literal, which outlives the page.
      page->Find(name)->Require<Button>().clicked.Subscribe(*this, [this, name] { clicks.push_back(name); });
    }
  }

  Button& ButtonOf(std::string_view name) { return page->Find(name)->Require<Button>(); }

  void Finger(PointerAction action, Vec2 at, int64_t source = kMouse) {
    Input::QueuePointer(action, source, at);
    Step();
  }

  void Tap(Vec2 at, int64_t source = kMouse) {
    Finger(PointerAction::Down, at, source);
    Finger(PointerAction::Up, at, source);
  }

  static constexpr Vec2 kCentre{640, 360};
  static constexpr Vec2 kLeft{240, 360};
  static constexpr Vec2 kRight{1040, 360};

  Object* page = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(PointerTest, AClickGoesToTheTopMostGraphicAndUpToItsNearestHandler) {
  Tap(kCentre);
  // Inside Back but outside Front, which covers only x 590 to 690 and y 310 to 410.
  Tap({500, 200});
  // The icon has no handler of its own: its button takes the click.
  Tap(kLeft + Vec2(10, 10));
  // Nothing lies under this corner, so the tap must add no entry to the list.
  Tap({20, 20});
  EXPECT_THAT(clicks, testing::ElementsAre("Front", "Back", "Left"));
}

TEST_F(PointerTest, UpGoesToTheControlThatGotDownAndAClickNeedsBothOverIt) {
  Finger(PointerAction::Down, kLeft);
  EXPECT_TRUE(ButtonOf("Left").IsPressed());
  // The press belongs to the button that got the Down: Left stays pressed while the finger is over
  // Right, and Right does not become pressed.
  Finger(PointerAction::Move, kRight);
  EXPECT_TRUE(ButtonOf("Left").IsPressed());
  EXPECT_FALSE(ButtonOf("Right").IsPressed());
  Finger(PointerAction::Up, kRight);
  EXPECT_FALSE(ButtonOf("Left").IsPressed());
  EXPECT_THAT(clicks, testing::IsEmpty());

  // Sliding off and back on still clicks, as nothing here drags.
  Finger(PointerAction::Down, kLeft);
  Finger(PointerAction::Move, kRight);
  Finger(PointerAction::Move, kLeft);
  Finger(PointerAction::Up, kLeft);
  EXPECT_THAT(clicks, testing::ElementsAre("Left"));
}

TEST_F(PointerTest, FingersPressAndClickEachOnTheirOwn) {
  Finger(PointerAction::Down, kLeft, 0);
  Finger(PointerAction::Down, kRight, 1);
  EXPECT_TRUE(ButtonOf("Left").IsPressed());
  EXPECT_TRUE(ButtonOf("Right").IsPressed());
  // Lifting the second finger clicks Right alone; the first finger still holds Left.
  Finger(PointerAction::Up, kRight, 1);
  EXPECT_THAT(clicks, testing::ElementsAre("Right"));
  EXPECT_TRUE(ButtonOf("Left").IsPressed());
  Finger(PointerAction::Up, kLeft, 0);
  EXPECT_THAT(clicks, testing::ElementsAre("Right", "Left"));
}

TEST_F(PointerTest, AControlSwitchedOffWhileHeldLetsGoAndDoesNotClick) {
  Finger(PointerAction::Down, kLeft);
  EXPECT_TRUE(Pointers::IsHeld(*page->Find("Left")));
  page->Find("Left")->SetActive(false);
  // Let go at once, with no Step in between.
  EXPECT_FALSE(ButtonOf("Left").IsPressed());
  EXPECT_FALSE(Pointers::IsHeld(*page->Find("Left")));
  // Active again before the finger lifts, so the Up does land on the button. It still must not
  // click, because the hold was lost.
  page->Find("Left")->SetActive(true);
  Finger(PointerAction::Up, kLeft);
  EXPECT_THAT(clicks, testing::IsEmpty());

  // A control that is no longer interactable takes no click either.
  Finger(PointerAction::Down, kRight);
  // Locked between Down and Up: having accepted the Down does not earn the click.
  ButtonOf("Right").SetInteractable(false);
  Finger(PointerAction::Up, kRight);
  EXPECT_THAT(clicks, testing::IsEmpty());
}

TEST_F(PointerTest, TheGlobalSwitchIgnoresFingersAndReleasesHeldOnes) {
  Finger(PointerAction::Down, kLeft);
  Pointers::SetEnabled(false);
  EXPECT_FALSE(ButtonOf("Left").IsPressed());
  // This lift and the tap after it come while the switch is off. They are dropped, not saved up:
  // after switching on, the list holds only the new tap.
  Finger(PointerAction::Up, kLeft);
  Tap(kRight);
  EXPECT_THAT(clicks, testing::IsEmpty());
  Pointers::SetEnabled(true);
  Tap(kRight);
  EXPECT_THAT(clicks, testing::ElementsAre("Right"));
}

TEST_F(PointerTest, ThePointIsOverTheInterfaceOnlyWhereAGraphicTakesPointers) {
  EXPECT_TRUE(Pointers::IsOverInterface(kCentre));
  EXPECT_EQ(&Pointers::Raycast(kCentre)->Owner(), page->Find("Front"));
  EXPECT_FALSE(Pointers::IsOverInterface({20, 20}));
  // A graphic that lets pointers through, as a glow over a button, is not hit.
  EXPECT_FALSE(Pointers::IsOverInterface({640, 60}));
  // Nor is a part of the page under a group that lets them through.
  page->Find("Front")->Add<CanvasGroup>().blocksRaycasts = false;
  // The hit passes through Front to the next graphic behind it, not to nothing.
  EXPECT_EQ(&Pointers::Raycast(kCentre)->Owner(), page->Find("Back"));
  page->Find("Back")->SetActive(false);
  EXPECT_FALSE(Pointers::IsOverInterface(kCentre));
}

TEST_F(PointerTest, AGroupThatIsNotInteractableLocksTheControlsUnderIt) {
  // The group sits on the page, two levels of nothing but hierarchy above no button: Right is its
  // direct child and is locked without being changed itself.
  page->Add<CanvasGroup>().interactable = false;
  Tap(kRight);
  EXPECT_FALSE(ButtonOf("Right").AcceptsInput());
  EXPECT_THAT(clicks, testing::IsEmpty());
}

TEST_F(PointerTest, AHandlerMayDestroyItsOwnPageDuringTheClick) {
  // The Ref does not keep the object alive: it turns false once the page is gone, which the check
  // below relies on.
  Ref<Object> held = page;
  // Added after the fixture's own handler, which has therefore already noted "Left" when the page
  // is destroyed.
  ButtonOf("Left").clicked.Subscribe(*this, [this] { page->Destroy(); });
  // Another finger lifts off the same page in the same frame.
  Input::QueuePointer(PointerAction::Down, 0, kLeft);
  Input::QueuePointer(PointerAction::Down, 1, kRight);
  Step();
  Input::QueuePointer(PointerAction::Up, 0, kLeft);
  Input::QueuePointer(PointerAction::Up, 1, kRight);
  Step();
  Step();
  // From here on the plain page pointer must not be used, so the rest works with screen positions
  // only.
  EXPECT_FALSE(held);
  // Only the first entry is checked. Whether the second finger's lift still counts as a click on
  // Right is left open.
  EXPECT_EQ(clicks.front(), "Left");
  Tap(kLeft);
  EXPECT_FALSE(Pointers::IsOverInterface(kLeft));
}

using DevGuiTest = Testing::RunTest;

TEST_F(DevGuiTest, AButtonAnswersInTheFrameItsFingerLifts) {
  const Rect area{100, 100, 200, 60};
  int pressed = 0;
  // Step comes first, so that the button is asked after the frame has taken in the queued event.
  const auto frame = [&] {
    Step();
    if (DevGui::Button(area, "Spawn")) ++pressed;
  };
  Input::QueuePointer(PointerAction::Down, kMouse, {150, 120});
  frame();
  Input::QueuePointer(PointerAction::Up, kMouse, {160, 130});
  frame();
  // One more frame with no input: the press must be reported once, not again.
  frame();
  EXPECT_EQ(pressed, 1);
  // Lifted elsewhere, it is no press.
  Input::QueuePointer(PointerAction::Down, kMouse, {150, 120});
  frame();
  Input::QueuePointer(PointerAction::Up, kMouse, {600, 600});
  frame();
  EXPECT_EQ(pressed, 1);
}

}  // namespace
}  // namespace Engine
