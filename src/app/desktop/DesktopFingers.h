#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace App {

using Engine::Vec2;

// What the keyboard and mouse say during one frame, and what the level needs to know to turn that into
// fingers. Positions are screen pixels from the bottom left, as fingers have them.
struct DesktopFrame {
  Vec2 screen{1280, 720};
  // The mouse steers the view: a level is running, nothing wants a tap, the window has the focus and Alt is
  // up. While off, the synthetic fingers are all lifted and the mouse is the plain pointer again.
  bool steering = false;
  // On a sniper post the view turns by drags anywhere and the player does not walk.
  bool snipe = false;
  // The fire button shoots; otherwise the gun fires by itself at what the reticle covers.
  bool manualFire = false;
  // From the movement keys: x to the right, y forward, each -1, 0 or 1.
  Vec2 move{0};
  // The mouse's motion since the last frame, in counts, y up.
  Vec2 mouseMotion{0};
  bool fireHeld = false;
  // The stick's radius and the fire button's centre, as the level's touch controller has them.
  float thumbRadius = 100;
  Vec2 fireButton{1180, 100};
  // Drags flatter than this (|dy| / |dx|) lose their vertical part on a phone, so that a sideways swipe
  // does not tilt the view; 0 for none.
  float flatDragSlope = 0;
  // Finger pixels for one mouse count across and up: the vertical one is set so that both axes turn the
  // view by the same angle a count.
  Vec2 pixelsPerCount{1, 1};
  // The centres of the HUD buttons whose keys went down this frame.
  std::vector<Vec2> taps;
  // The centre of a HUD button that a key holds down, as a race's steering pads are held.
  std::optional<Vec2> hold;
};

// Plays the keyboard and mouse to the game as fingers on the screen, the way a thumb on a phone would: a
// stick finger for the movement keys, one finger dragged by the mouse for the view, which goes down on the
// fire button while the left button is held in manual fire, and a short tap on a HUD button for each key
// that stands for one. The game's touch controller and interface read them like any others, so a covered
// or disabled button stays so.
class DesktopFingers {
 public:
  // Fingers the platform never gives out, far above any device's numbers.
  static constexpr int64_t kStickSource = int64_t{1} << 48;
  static constexpr int64_t kViewSource = kStickSource + 1;
  static constexpr int64_t kHoldSource = kStickSource + 2;
  static constexpr int64_t kTapSource = kStickSource + 16;

  void Step(const DesktopFrame& frame);
  // Lifts every finger at once: the window lost the focus, or the program is leaving.
  void ReleaseAll();

  bool IsStickDown() const { return stick_.down; }
  bool IsViewDown() const { return view_.down; }
  bool IsFiring() const { return view_.down && view_.onFireButton; }

 private:
  struct Finger {
    int64_t source = 0;
    bool down = false;
    Vec2 position{0};
  };
  struct ViewFinger : Finger {
    bool onFireButton = false;
    // Frames to wait after going down before the motion turns the view: the first move makes the finger
    // a drag, and only later ones turn.
    int settling = 0;
    bool verticalTurn = false;
  };

  void StepStick(const DesktopFrame& frame);
  void StepView(const DesktopFrame& frame);
  void StepTaps(const DesktopFrame& frame);
  void StepHold(const DesktopFrame& frame);
  static void Press(Finger& finger, Vec2 position);
  static void MoveTo(Finger& finger, Vec2 position);
  static void Lift(Finger& finger);

  Finger stick_{kStickSource};
  ViewFinger view_{{kViewSource}};
  Finger hold_{kHoldSource};
  // Mouse motion, in finger pixels, not yet passed on.
  Vec2 pending_{0};
  std::vector<Finger> taps_;
  int64_t nextTap_ = kTapSource;
};

}  // namespace App
