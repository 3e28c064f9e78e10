/*
 * Turns a press or release into a call to the HUD's DoCannonShoot and tints the button to match.
 * Pointer events and the reflected MouseDown and MouseUp handlers meet in Press, which keeps no
 * state of its own, so each press needs its release to stop the fire.
 */
#include "game/ui/ingame/CannonShootBtn.h"

#include "engine/ui/Graphic.h"
#include "game/ui/ingame/InGamePage.h"

namespace Kestrune {

namespace {
constexpr Color kHeld{0.5f, 0.5f, 0.5f, 1};
constexpr Color kReleased{1, 1, 1, 1};
}  // namespace

REGISTER_COMPONENT(CannonShootBtn);

void CannonShootBtn::Reflect(Schema<CannonShootBtn>& schema) {
  schema.Field("inGamePage", &CannonShootBtn::inGamePage)
      .Field("image", &CannonShootBtn::image)
      .Handler("MouseDown", &CannonShootBtn::MouseDown)
      .Handler("MouseUp", &CannonShootBtn::MouseUp);
}

void CannonShootBtn::OnPointerDown(const PointerEvent& /*event*/) {
  Log::Info("PointerDown");
  Press(true);
}

void CannonShootBtn::OnPointerUp(const PointerEvent& /*event*/) {
  Log::Info("PointerUp");
  Press(false);
}

void CannonShootBtn::MouseDown() { Press(true); }

void CannonShootBtn::MouseUp() { Press(false); }

void CannonShootBtn::Press(bool down) {
  // The picture is optional: without one the shot still goes through.
  if (Image* picture = image.Get()) picture->SetColor(down ? kHeld : kReleased);
  // A button placed outside the page, as the cannon tutorial's copy is, presses the running HUD's.
  InGamePage* hud = inGamePage ? inGamePage.Get() : InGamePage::Current();
  if (hud) hud->DoCannonShoot(down);
}

}  // namespace Kestrune
