#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "app/desktop/DesktopFingers.h"

namespace App {

// The keyboard and mouse of a computer, read once a frame after the window's events and before the game
// steps, and played to the game as fingers. While a level runs and nothing wants a tap the mouse is held
// by the window and turns the view; a page, a tutorial, a dialogue or a held Alt sets it free as a plain
// pointer.
//
// Movement: W A S D or the arrows. Left button: fire (in automatic fire, a click switches to manual fire).
// Wheel: the scope's zoom. Escape: back. R: reload. E: switch weapon. 1, 2: the two prop buttons (the grenade
// and the medkit, or what is equipped there); on a sniper post 1 loads the special bullet and 2 takes the
// adrenaline. V: the close-combat move. In a race A and D or the arrows hold the steering pads and Space
// presses the shock wave. On the title Enter or Space goes on, as a tap does.
class DesktopControls {
 public:
  DesktopControls();
  ~DesktopControls();
  DesktopControls(const DesktopControls&) = delete;
  DesktopControls& operator=(const DesktopControls&) = delete;

  void Update();
  // Plays one frame's reading of the keys and the mouse to the game: what `Update` does after reading them.
  void Play(DesktopFrame frame);
  // Where the HUD's button for a shortcut key sits, or none when it is not on screen.
  static std::optional<Vec2> ButtonCentre(std::string_view path, std::string_view page = "InGamePage");
  // Where to tap for the shortcut keys pressed this frame: the centres of their HUD buttons on screen, on
  // the normal controls or, with `snipe`, on a sniper post's.
  static std::vector<Vec2> ShortcutTaps(bool snipe);
  // Where Enter or Space pressed this frame taps on the title, which a tap anywhere starts; none when
  // neither was pressed, the title is not on top or it is not yet taking taps.
  static std::optional<Vec2> TitleTap();

 private:
  DesktopFrame ReadFrame();
  // Fills the frame from the keys while a race runs; false when none does.
  bool ReadRace(DesktopFrame& frame);
  static void ChooseManualFire();

  DesktopFingers fingers_;
  bool steering_ = false;
  bool fireWasHeld_ = false;
};

}  // namespace App
