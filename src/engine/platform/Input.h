#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A finger on the screen during one frame, in pixels from the bottom left.
struct Touch {
  // The lowest number no other finger holds, kept while the finger is down.
  int fingerId = 0;
  Vec2 position;
  // Since the last frame.
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

enum class Key {
  Escape,
  Enter,
  Space,
  Tab,
  Backspace,
  Delete,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  LeftShift,
  RightShift,
  LeftControl,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

// What the player does, as the game reads it each frame. Queued events take effect at the next frame's input
// stage, so a press and release queued together still show as a began and an ended touch.
namespace Input {

// In a stable order: by finger number. A touch shows `Began` and `Ended` for one frame each, even a tap
// that starts and ends between two frames; a finger that did not move shows `Stationary`.
std::span<const Touch> Touches();
const Touch* FindTouch(int fingerId);

bool IsKeyHeld(Key key);
bool WasKeyPressed(Key key);
bool WasKeyReleased(Key key);
// The back button of a phone, or Escape, this frame.
bool WasBackPressed();
// As `WasBackPressed`, and takes the press: it is not seen again this frame. For a dialog over everything,
// which answers the back key itself, reading it before the pages beneath do.
bool TakeBack();
// UTF-8 typed this frame, for input fields.
std::string_view TypedText();
// Wheel steps this frame; positive scrolls up.
float Scroll();
// Where the mouse is, whether or not a button is held.
Vec2 MousePosition();

// From the platform layer, or from tests and bots acting as a player. `source` tells fingers apart: a device
// finger's number, or one of the mouse's buttons.
enum class PointerAction { Down, Move, Up, Cancel };
enum class MouseButton { Left, Middle, Right };
// Device fingers are numbered from 0 up; the mouse's buttons sit below them.
constexpr int64_t SourceOf(MouseButton button) { return -1 - static_cast<int64_t>(button); }
constexpr bool IsMouseSource(int64_t source) { return source < 0; }

void QueuePointer(PointerAction action, int64_t source, Vec2 position);
// Also moves the fingers of any mouse buttons held.
void QueueMouseMove(Vec2 position);
void QueueKey(Key key, bool down);
void QueueText(std::string utf8);
void QueueScroll(float steps);
void QueueBack();

}  // namespace Input

// Reads the window system's events into `Input` and `Device()`: touches, the mouse as a finger, keys, the
// window's size and a request to quit.
namespace Platform {
void PumpEvents();
}

}  // namespace Engine
