/*
 * Drives toggles, sliders, scrolling lists and input fields as a user would, with queued pointer,
 * wheel, text and key events, and also through their setters. Pages are built from markup and
 * checked through component state and the change events that subscribers record. Queued input
 * takes effect only when a frame is stepped, which Finger does itself and the other events need
 * done by hand. Screen points assume that a page's centre is at (640, 360) and that y grows
 * upwards.
 */
#include <gmock/gmock.h>

#include "engine/platform/Input.h"
#include "engine/ui/Controls.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "support/RunTest.h"

namespace Engine {
namespace {

using Input::PointerAction;

// Down, move and up share this one source, so they belong to the same press.
constexpr int64_t kMouse = Input::SourceOf(Input::MouseButton::Left);

class ControlsTest : public Testing::RunTest {
 protected:
  // Stepping after each event gives it a frame of its own, so a test can check the result right
  // after the call.
  void Finger(PointerAction action, Vec2 at) {
    Input::QueuePointer(action, kMouse, at);
    Step();
  }

  // Down, a move to each point in turn, one a frame, and up at the last.
  void Drag(const std::vector<Vec2>& points) {
    Finger(PointerAction::Down, points.front());
    // The first move repeats the point of the press, so the finger rests for one frame before it
    // travels.
    for (const Vec2& point : points) Finger(PointerAction::Move, point);
    Finger(PointerAction::Up, points.back());
  }

  // Collects the changes in the order they are announced, so a test can check the sequence as well
  // as the set.
  std::vector<std::string> heard;
};

TEST_F(ControlsTest, TogglesTellTheirListenersOfEveryChangeAlsoFromCode) {
  Object& page = Make(R"(
    <Object name="Page">
      <Canvas />
      <Object name="Tabs">
        <RectTransform size="600 100" />
        <ToggleGroup />
        <HorizontalLayout />
        <Repeat each="A, B, C" as="name">
          <Object name="$name"><RectTransform size="200 100" /><Image /><Toggle /></Object>
        </Repeat>
      </Object>
      <Object name="Alone"><RectTransform size="100 100" at="0 -250" /><Image /><Toggle isOn="true" /></Object>
    </Object>)");
  for (const char* name : {"Tabs/A", "Tabs/B", "Tabs/C", "Alone"}) {
    page.Find(name)->Require<Toggle>().changed.Subscribe(
        *this, [this, name](bool on) { heard.push_back(fmt::format("{} {}", name, on ? "on" : "off")); });
  }
  auto& a = page.Find("Tabs/A")->Require<Toggle>();
  auto& b = page.Find("Tabs/B")->Require<Toggle>();
  auto& alone = page.Find("Alone")->Require<Toggle>();
  auto& group = page.Find("Tabs")->Require<ToggleGroup>();

  // The toggles under the group joined it by themselves.
  EXPECT_EQ(a.Group(), &group);
  a.SetIsOn(true);
  a.SetIsOn(true);
  // The repeated call on A was silent because nothing changed. Turning B on first turns A off, and
  // A's change is announced before B's.
  b.SetIsOn(true);
  EXPECT_THAT(heard, testing::ElementsAre("Tabs/A on", "Tabs/A off", "Tabs/B on"));
  EXPECT_EQ(group.ActiveToggle(), &b);
  heard.clear();

  // A click on the tab that is on keeps it on; a click on another moves the choice.
  Finger(PointerAction::Down, {640, 360});
  Finger(PointerAction::Up, {640, 360});
  EXPECT_TRUE(b.IsOn());
  Finger(PointerAction::Down, {840, 360});
  Finger(PointerAction::Up, {840, 360});
  EXPECT_THAT(heard, testing::ElementsAre("Tabs/B off", "Tabs/C on"));
  heard.clear();

  alone.SetIsOnQuietly(false);
  EXPECT_THAT(heard, testing::IsEmpty());
  // The lone toggle sits 250 below the centre, at 360 - 250 = 110. With no group to keep one
  // toggle on, a second click turns it off again.
  Finger(PointerAction::Down, {640, 110});
  Finger(PointerAction::Up, {640, 110});
  Finger(PointerAction::Down, {640, 110});
  Finger(PointerAction::Up, {640, 110});
  EXPECT_THAT(heard, testing::ElementsAre("Alone on", "Alone off"));
}

TEST_F(ControlsTest, SlidersClampWhenTheValueIsSetAndFollowTheFinger) {
  Object& page = Make(R"(
    <Object name="Page">
      <Canvas />
      <Object name="RangeFirst"><RectTransform size="400 40" /><Image /><Slider minValue="0" maxValue="10" value="5" /></Object>
      <Object name="ValueFirst"><RectTransform size="400 40" at="0 -200" /><Image /><Slider value="5" maxValue="10" /></Object>
    </Object>)");
  auto& slider = page.Find("RangeFirst")->Require<Slider>();
  EXPECT_FLOAT_EQ(slider.Value(), 5);
  // Written before its range, the value was held to the default range of 0 to 1.
  EXPECT_FLOAT_EQ(page.Find("ValueFirst")->Require<Slider>().Value(), 1);

  std::vector<float> values;
  slider.changed.Subscribe(*this, [&](float value) { values.push_back(value); });
  // 15 is held to 10. Then 12 is held to 10 as well, which changes nothing and is not announced,
  // and -3 is held to 0.
  slider.SetValue(15);
  slider.SetValue(12);
  slider.SetValue(-3);
  EXPECT_THAT(values, testing::ElementsAre(10, 0));
  // Raising the minimum above the current value of 0 pulls the value up with it.
  slider.SetMinValue(2);
  EXPECT_FLOAT_EQ(slider.Value(), 2);
  EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0);
  slider.wholeNumbers = true;
  slider.SetValue(6.6f);
  EXPECT_FLOAT_EQ(slider.Value(), 7);

  // The track runs from 440 to 840 on the screen; a finger at three quarters and dragged past the end.
  slider.wholeNumbers = false;
  Finger(PointerAction::Down, {740, 360});
  // The range is now 2 to 10. The finger is (740 - 440) / 400 = 0.75 along the track, so the value
  // is 2 + 0.75 * 8 = 8.
  EXPECT_FLOAT_EQ(slider.Value(), 8);
  // Both points lie beyond the track's end at 840; the slider keeps following the press and stops
  // at its maximum.
  Finger(PointerAction::Move, {900, 360});
  Finger(PointerAction::Move, {1000, 370});
  EXPECT_FLOAT_EQ(slider.Value(), 10);
  Finger(PointerAction::Up, {1000, 370});
}

// Twenty rows of 100 make a content of 2000 in a view of 300. The content hangs from the view's
// top edge, so its anchored y is 0 at the top and 1700 at the bottom.
constexpr std::string_view kList = R"(
  <Object name="Page">
    <Canvas />
    <Object name="List">
      <RectTransform size="400 300" />
      <Image />
      <ScrollRect content="@Content" />
      <RectClip />
      <Object name="Content">
        <RectTransform anchorMin="0 1" anchorMax="1 1" pivot="0.5 1" size="0 0" />
        <VerticalLayout controlChildWidth="true" />
        <ContentSizeFitter fitHeight="true" />
        <Repeat count="20" index="i">
          <Object name="Row$i"><RectTransform size="0 100" /><Image /><Button /></Object>
        </Repeat>
      </Object>
    </Object>
  </Object>)";

TEST_F(ControlsTest, ADragOnACellScrollsTheListCancelsTheClickAndGlidesOn) {
  Object& page = Make(kList);
  auto& scroll = page.Find("List")->Require<ScrollRect>();
  auto& content = page.Find("List/Content")->Require<RectTransform>();
  int clicks = 0;
  page.Find("List/Content/Row1")->Require<Button>().clicked.Subscribe(*this, [&] { ++clicks; });
  EXPECT_FLOAT_EQ(scroll.VerticalPosition(), 1);

  // Row 1 sits under (640, 360). A flick upwards.
  Drag({{640, 360}, {640, 380}, {640, 420}, {640, 460}, {640, 500}});
  // The row travels with the finger, so the release can still land on it; the drag itself has to
  // cancel the click.
  EXPECT_EQ(clicks, 0);
  const float released = content.AnchoredPosition().y;
  EXPECT_GT(released, 100);
  EXPECT_GT(scroll.Velocity().y, 0);
  Step(10);
  const float gliding = content.AnchoredPosition().y;
  EXPECT_GT(gliding, released);
  StepFor(5);
  // The glide must come to a full stop, not merely become slow, hence the exact comparison.
  EXPECT_EQ(scroll.Velocity(), Vec2(0));
  const float stopped = content.AnchoredPosition().y;
  EXPECT_GT(stopped, gliding);
  EXPECT_LT(scroll.VerticalPosition(), 1);
  EXPECT_GE(scroll.VerticalPosition(), 0);

  // A tap with no movement still clicks.
  Object* visible = nullptr;
  // How far the glide goes is not fixed, so a row is searched for whose centre lies well inside
  // the view, which spans 210 to 510.
  for (int i = 0; i < 20 && !visible; ++i) {
    Object* row = page.Find(fmt::format("List/Content/Row{}", i));
    const Vec2 centre = row->Require<RectTransform>().ScreenRect().Center();
    if (centre.y > 250 && centre.y < 470) visible = row;
  }
  ASSERT_NE(visible, nullptr);
  const Vec2 row = visible->Require<RectTransform>().ScreenRect().Center();
  // This row adds ten and row 1 adds one, so the total tells which handler ran.
  visible->Require<Button>().clicked.Subscribe(*this, [&] { clicks += 10; });
  Finger(PointerAction::Down, row);
  Finger(PointerAction::Up, row);
  EXPECT_EQ(clicks, 10);
}

TEST_F(ControlsTest, ContentPulledPastAnEndSpringsBack) {
  Object& page = Make(kList);
  auto& content = page.Find("List/Content")->Require<RectTransform>();
  auto& scroll = page.Find("List")->Require<ScrollRect>();
  Drag({{640, 400}, {640, 380}, {640, 340}, {640, 300}, {640, 260}});
  // Pulled down from the top, the content follows the finger less than all the way.
  const float pulled = content.AnchoredPosition().y;
  EXPECT_LT(pulled, 0);
  // The finger went 140 down, from 400 to 260.
  EXPECT_GT(pulled, -140);
  StepFor(2);
  EXPECT_NEAR(content.AnchoredPosition().y, 0, 0.01f);

  // The wheel and the normalised position stop at the ends.
  scroll.SetVerticalPosition(0);
  EXPECT_NEAR(content.AnchoredPosition().y, 2000 - 300, 0.01f);
  Input::QueueScroll(-3);
  Step();
  EXPECT_NEAR(content.AnchoredPosition().y, 2000 - 300, 0.01f);
  // Two notches back towards the top move the content by 80, so one notch is worth 40.
  Input::QueueScroll(2);
  Step();
  EXPECT_NEAR(content.AnchoredPosition().y, 2000 - 300 - 80, 0.01f);
}

TEST_F(ControlsTest, AnInputFieldTakesTextAfterATap) {
  Object& page = Make(R"(
    <Object name="Page">
      <Canvas />
      <Object name="Field">
        <RectTransform size="300 60" />
        <Image />
        <InputField textView="@Text" placeholder="@Hint" characterLimit="6" />
        <Object name="Hint"><RectTransform stretch="0" /><Text text="Name" /></Object>
        <Object name="Text"><RectTransform stretch="0" /><Text /></Object>
      </Object>
    </Object>)");
  auto& field = page.Find("Field")->Require<InputField>();
  // Nothing has the focus yet, so this text must be lost and not saved up for the field.
  Input::QueueText("ignored");
  Step();
  EXPECT_EQ(field.GetText(), "");
  Finger(PointerAction::Down, {640, 360});
  Finger(PointerAction::Up, {640, 360});
  EXPECT_TRUE(field.IsFocused());
  // Seven characters against a limit of six. The limit counts characters, not bytes: the six that
  // are kept take ten bytes in UTF-8.
  Input::QueueText("Rook补给站");
  Step();
  EXPECT_EQ(field.GetText(), "Rook补给");
  EXPECT_FALSE(page.Find("Field/Hint")->IsActiveSelf());
  // Backspace must remove a whole character, though this one is three bytes long. The key is
  // released in the next frame.
  Input::QueueKey(Key::Backspace, true);
  Step();
  Input::QueueKey(Key::Backspace, false);
  Step();
  EXPECT_EQ(page.Find("Field/Text")->Require<Text>().GetText(), "Rook补");
  // A tap elsewhere takes the keyboard away.
  Finger(PointerAction::Down, {20, 20});
  // The press alone moves the focus; no release is needed.
  EXPECT_FALSE(field.IsFocused());
}

TEST_F(ControlsTest, ACopyOfALiveControlKeepsItsStateAndStillCallsOutOfItself) {
  Object& page = Make(R"(
    <Object name="Page">
      <Canvas />
      <Object name="Status"><RectTransform /><Text text="" /></Object>
      <Object name="Card">
        <RectTransform size="200 100" />
        <Image />
        <Toggle checkmark="@Check" change="@Status:Text.SetText" />
        <Object name="Check"><RectTransform /><Image /></Object>
      </Object>
    </Object>)");
  auto& original = page.Find("Card")->Require<Toggle>();
  original.SetIsOn(true);
  original.SetInteractable(false);
  // The copy is made after the state was changed from code, so it must take over the live values
  // and not the authored ones.
  auto& copy = Instantiate(original, &page);
  EXPECT_TRUE(copy.IsOn());
  EXPECT_FALSE(copy.IsInteractable());
  // Its check mark is its own; its handler is still the page's.
  EXPECT_EQ(copy.checkmark.Get(), copy.Owner().Find("Check"));
  // SetIsOn works although the copy is not interactable; that setting does not bind code.
  copy.SetIsOn(false);
  EXPECT_FALSE(copy.Owner().Find("Check")->IsActiveSelf());
  EXPECT_TRUE(page.Find("Card/Check")->IsActiveSelf());
  // The copy's change reaches the text outside the card, and the toggle's bool arrives there as
  // the word "false".
  EXPECT_EQ(page.Find("Status")->Require<Text>().GetText(), "false");
}

}  // namespace
}  // namespace Engine
