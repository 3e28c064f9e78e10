/*
 * Touches are tested against a circle cached in screen pixels, while the press and release calls
 * only keep the flag and the tint.
 */
#include "game/ui/ingame/PlayerShootBtn.h"

#include "engine/platform/Device.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Kestrune {

REGISTER_COMPONENT(PlayerShootBtn);

void PlayerShootBtn::Reflect(Schema<PlayerShootBtn>& schema) {
  schema.Field("image", &PlayerShootBtn::image).Field("rect", &PlayerShootBtn::rect);
}

void PlayerShootBtn::OnCreate() { Measure(); }

void PlayerShootBtn::Measure() {
  // Recorded before the rectangle is checked, so a missing one is not looked for again until the
  // screen size changes.
  measuredFor_ = Device().screenSize;
  RectTransform* area = rect.Get();
  if (!area) return;
  // Interface objects stand in screen pixels.
  screenPosition = Vec2(area->Owner().Position());
  thumbRadius = area->ScreenRect().width;
}

bool PlayerShootBtn::IsInShootRadius(Vec2 touchPos) {
  if (measuredFor_ != Device().screenSize) Measure();
  const Vec2 offset = touchPos - screenPosition;
  // Squared lengths spare a square root. With a radius of 100, an offset of (60, 70) gives 8500
  // against 10000 and hits; (80, 60) gives exactly 10000 and misses.
  return glm::dot(offset, offset) < thumbRadius * thumbRadius;
}

void PlayerShootBtn::OnTouchEnter() {
  isPressed = true;
  // The pressed look multiplies the picture's own colour, as every control's does.
  if (Image* look = image.Get()) look->SetTint(kPressed);
}

void PlayerShootBtn::OnTouchRelease() {
  isPressed = false;
  if (Image* look = image.Get()) look->SetTint(kReleased);
}

}  // namespace Kestrune
