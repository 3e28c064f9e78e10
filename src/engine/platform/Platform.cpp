/*
 * Feeds the machine's events to the game through SDL and answers questions about folders, language
 * and memory. `PumpEvents` empties SDL's queue through `Handle`, which passes keys, text and
 * pointers on to `Input` and writes window sizes and quit requests to `Device()`. `Surface` turns
 * positions into the game's pixels on the way. Stop signals take a side path: the handler sets a
 * flag, and the next `PumpEvents` turns it into the same quit request.
 */
#include "engine/platform/Platform.h"

#include <csignal>
#include <optional>
#include <string>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"

namespace Engine {
namespace {

// Scancodes name places on the keyboard, not the letters printed there, so a `Key` stays in one
// place whatever the layout. Keys not listed here give nothing, and `Handle` drops them.
std::optional<Key> KeyOf(SDL_Scancode code) {
  // Letters and digits run in order in both enumerations.
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  }
  // SDL puts 0 after 9 while `Key` puts it before 1, so 0 is left to the switch.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
    return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
  }
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
  }
  switch (code) {
    case SDL_SCANCODE_0: return Key::Digit0;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    default: return std::nullopt;
  }
}

std::optional<Input::MouseButton> ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return Input::MouseButton::Left;
    case SDL_BUTTON_MIDDLE: return Input::MouseButton::Middle;
    case SDL_BUTTON_RIGHT: return Input::MouseButton::Right;
    default: return std::nullopt;
  }
}

// How one window's coordinates, in screen units from the top left, become pixels from the bottom left.
struct Surface {
  Vec2 units{1, 1};
  Vec2 pixels{1, 1};

  static Surface Of(Uint32 windowId) {
    Surface surface;
    // The fallback when the window is not found: with units and pixels equal, only y is flipped.
    surface.pixels = surface.units = Device().screenSize;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
      int width = 0, height = 0;
      SDL_GetWindowSize(window, &width, &height);
      if (width > 0 && height > 0) surface.units = {width, height};
      SDL_GL_GetDrawableSize(window, &width, &height);
      if (width > 0 && height > 0) surface.pixels = {width, height};
    }
    return surface;
  }

  // For a window of 1280x720 units drawn at 2560x1440 pixels the scale is 2, so (100, 50) from the
  // top left becomes (200, 1340).
  Vec2 FromUnits(float x, float y) const {
    const Vec2 scale = pixels / units;
    return {x * scale.x, pixels.y - y * scale.y};
  }
  // On 2560x1440 pixels, (0.5, 0.25) becomes (1280, 1080).
  Vec2 FromFraction(float x, float y) const { return {x * pixels.x, (1 - y) * pixels.y}; }
};

// A device finger's number as a pointer source, kept clear of the mouse's.
int64_t SourceOfFinger(SDL_FingerID finger) { return finger & INT64_MAX; }

void HandleWindowEvent(const SDL_WindowEvent& event) {
  if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.event == SDL_WINDOWEVENT_RESIZED) {
    // Asked of the window, because the event carries the size in screen units, not pixels.
    Device().screenSize = Surface::Of(event.windowID).pixels;
  }
}

void Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: Device().quitRequested = true; return;
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held back button would otherwise count as pressed again and again, since `QueueBack` has
      // no release to match.
      if (event.key.repeat) return;
      if (event.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
        if (event.type == SDL_KEYDOWN) Input::QueueBack();
      } else if (auto key = KeyOf(event.key.keysym.scancode)) {
        Input::QueueKey(*key, event.type == SDL_KEYDOWN);
      }
      return;
    case SDL_TEXTINPUT: Input::QueueText(event.text.text); return;
    case SDL_MOUSEMOTION:
      // SDL also makes mouse events out of touches; the finger cases below already handle those.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      Input::QueueMouseMove(
          Surface::Of(event.motion.windowID)
              .FromUnits(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const auto button = ButtonOf(event.button.button);
      if (event.button.which == SDL_TOUCH_MOUSEID || !button) return;
      const Vec2 position =
          Surface::Of(event.button.windowID)
              .FromUnits(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      Input::QueuePointer(
          event.type == SDL_MOUSEBUTTONDOWN ? Input::PointerAction::Down : Input::PointerAction::Up,
          Input::SourceOf(*button), position);
      return;
    }
    case SDL_MOUSEWHEEL: {
      const float steps = event.wheel.preciseY;
      // With natural scrolling SDL marks the values as flipped; the minus sign restores the
      // wheel's own direction.
      Input::QueueScroll(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touches that the system makes up from the mouse would count its buttons twice.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      const auto action = event.type == SDL_FINGERDOWN ? Input::PointerAction::Down
                          : event.type == SDL_FINGERUP ? Input::PointerAction::Up
                                                       : Input::PointerAction::Move;
      Input::QueuePointer(action, SourceOfFinger(event.tfinger.fingerId),
                          Surface::Of(event.tfinger.windowID).FromFraction(event.tfinger.x, event.tfinger.y));
      return;
    }
    default: return;
  }
}

}  // namespace

namespace Platform {

namespace {

volatile std::sig_atomic_t stopAsked = 0;

// This can interrupt the program at any point, so it does no more than set a `sig_atomic_t` and
// reset the handler.
extern "C" void OnStopSignal(int number) {
  stopAsked = 1;
  // A second signal, if the clean way out is stuck, ends the program.
  std::signal(number, SIG_DFL);
}

}  // namespace

void QuitOnSignals() {
  // Forgets an earlier signal, which would otherwise ask to quit at the first `PumpEvents`.
  stopAsked = 0;
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
}

// Without the hint, SDL puts in its own handlers for these signals when it starts and turns them
// into `SDL_QUIT`.
void KeepSignalsFromLibrary() { SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); }

void PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
  // The flag stays set, so clearing `quitRequested` alone lasts only until the next call.
  if (stopAsked) Device().quitRequested = true;
}

std::filesystem::path UserDataFolder() {
  // The name becomes part of the path, so changing it would leave earlier saves behind in the old
  // folder.
  char* path = SDL_GetPrefPath("", "Kestrune");
  if (!path) {
    Log::Warning("The system gives no folder for saves: {}", SDL_GetError());
    return {};
  }
  std::filesystem::path folder(path);
  SDL_free(path);
  return folder;
}

std::filesystem::path ProgramFolder() {
  char* path = SDL_GetBasePath();
  if (!path) {
    Log::Warning("The system does not say where the program is: {}", SDL_GetError());
    return {};
  }
  std::filesystem::path folder(path);
  SDL_free(path);
  return folder;
}

DeviceInfo DescribeMachine() {
  DeviceInfo info;
  info.memoryMegabytes = SDL_GetSystemRAM();
  // SDL lists languages by preference, so the first is taken: "en" with "GB" gives "en_GB", and
  // without a country just "en". With no list the default stays.
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language) {
      info.language = locales[0].language;
      if (locales[0].country) info.language += std::string("_") + locales[0].country;
    }
    SDL_free(locales);
  }
  return info;
}

void KeepScreenAwake(bool awake) {
  // Equal means a change is due: to stay awake the saver must be off. When the two already differ
  // nothing is switched, so repeated calls cost little.
  if (awake == static_cast<bool>(SDL_IsScreenSaverEnabled())) {
    awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
  }
}

}  // namespace Platform
}  // namespace Engine
