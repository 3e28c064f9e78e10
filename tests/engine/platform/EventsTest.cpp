/*
 * Pushes hand-made SDL events into SDL's own queue and checks what Input and Device report a frame
 * later. A test queues what belongs to one frame, then PumpAndStep lets the platform layer read
 * the queue and steps the run, so all of it arrives together. The screen is set to 800 by 600,
 * from which the expected positions are worked out. Keys and buttons stay down across frames until
 * a release is pushed.
 */
#include <SDL2/SDL.h>
#include <gmock/gmock.h>

#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "support/RunTest.h"

namespace Engine {
namespace {

// The window system's own events, as it would send them, read by the platform layer into a frame's input.
class EventsTest : public Testing::RunTest {
 protected:
  void SetUp() override {
    // Must come before the event subsystem starts, because that is when SDL installs its signal
    // handlers.
    Platform::KeepSignalsFromLibrary();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    Device().screenSize = {800, 600};
  }
  void TearDown() override {
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    RunTest::TearDown();
  }

  // SDL_PushEvent copies the event and returns 1 when it is queued, 0 when a filter drops it and a
  // negative number on failure, so both of the latter fail here. The caller may reuse its event
  // afterwards.
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  // The last argument names the mouse the event comes from; SDL_TOUCH_MOUSEID marks one that SDL
  // made from a touch.
  static void PushButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.button = {.type = type, .which = which, .button = button, .x = x, .y = y};
    Push(event);
  }

  static void PushKey(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event event{};
    event.key = {.type = type, .repeat = repeat, .keysym = {.scancode = code}};
    Push(event);
  }

  // Pumping first is needed for the step to see the events just pushed.
  void PumpAndStep() {
    Platform::PumpEvents();
    Step();
  }
};

TEST_F(EventsTest, MouseButtonsBecomeFingersCountedFromTheBottomLeft) {
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 40);
  // What the system makes up from a touch screen is not a second finger.
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 50, 60, SDL_TOUCH_MOUSEID);
  PumpAndStep();
  ASSERT_EQ(Input::Touches().size(), 2u);
  // SDL counts y from the top and Input from the bottom: 600 - 20 = 580, and 600 - 40 = 560 for
  // the second.
  EXPECT_EQ(Input::Touches()[0].position, Vec2(10, 580));
  EXPECT_EQ(Input::Touches()[1].position, Vec2(30, 560));

  SDL_Event motion{};
  motion.motion = {.type = SDL_MOUSEMOTION, .x = 100, .y = 0};
  Push(motion);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 0);
  PumpAndStep();
  EXPECT_EQ(Input::MousePosition(), Vec2(100, 600));
  ASSERT_EQ(Input::Touches().size(), 2u);
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(Input::Touches()[0].position, Vec2(100, 600));
  // The right button is still held, so its finger follows the one mouse pointer, while the left
  // one ends where it was released.
  EXPECT_EQ(Input::Touches()[1].phase, TouchPhase::Moved);
}

TEST_F(EventsTest, TouchScreenFingersUseTheWholeScreen) {
  SDL_Event event{};
  event.tfinger = {.type = SDL_FINGERDOWN, .touchId = 1, .fingerId = 42, .x = 0.25f, .y = 0.75f};
  Push(event);
  // A touch made up from the mouse would count the mouse twice.
  event.tfinger = {.type = SDL_FINGERDOWN, .touchId = SDL_MOUSE_TOUCHID, .fingerId = 0, .x = 0.5f, .y = 0.5f};
  Push(event);
  PumpAndStep();
  ASSERT_EQ(Input::Touches().size(), 1u);
  // SDL's id of 42 isn't passed on; fingers get small numbers of their own.
  EXPECT_EQ(Input::Touches()[0].fingerId, 0);
  // SDL gives touches as fractions of the screen from the top left: 0.25 * 800 = 200 across, and
  // (1 - 0.75) * 600 = 150 up.
  EXPECT_EQ(Input::Touches()[0].position, Vec2(200, 150));
}

TEST_F(EventsTest, KeysTextWheelAndQuit) {
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_W);
  // SDL's scancodes put 0 after 9, not before 1, so a mapping that counts up from zero would get
  // this key wrong.
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_0);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_F12);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK);
  SDL_Event event{};
  event.text.type = SDL_TEXTINPUT;
  SDL_strlcpy(event.text.text, "你好", sizeof event.text.text);
  Push(event);
  // The precise value is the one expected, not the whole number, and the flipped direction turns
  // its sign: -1.5 becomes 1.5.
  event.wheel = {.type = SDL_MOUSEWHEEL, .y = -1, .direction = SDL_MOUSEWHEEL_FLIPPED, .preciseY = -1.5f};
  Push(event);
  PumpAndStep();
  EXPECT_TRUE(Input::WasKeyPressed(Key::W));
  EXPECT_TRUE(Input::WasKeyPressed(Key::Digit0));
  EXPECT_TRUE(Input::WasKeyPressed(Key::F12));
  // The back key is reported by WasBackPressed and must not pass for Escape as well.
  EXPECT_FALSE(Input::WasKeyPressed(Key::Escape));
  EXPECT_TRUE(Input::WasBackPressed());
  EXPECT_EQ(Input::TypedText(), "你好");
  EXPECT_FLOAT_EQ(Input::Scroll(), 1.5f);
  EXPECT_FALSE(Device().quitRequested);

  // A key repeat sent by the system: W went down in the frame before and wasn't released, so it
  // counts as held but not as pressed anew.
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_W, 1);
  event = {};
  event.type = SDL_QUIT;
  Push(event);
  PumpAndStep();
  EXPECT_FALSE(Input::WasKeyPressed(Key::W));
  EXPECT_TRUE(Input::IsKeyHeld(Key::W));
  EXPECT_TRUE(Device().quitRequested);
}

}  // namespace
}  // namespace Engine
