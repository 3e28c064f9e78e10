/*
 * Show turns one ReticleLook into the positions, sizes and colours of the sight's parts, using
 * Place for each part drawn. The parts keep their state between calls, so every call that shows
 * the sight must also undo what the other gun type's layout switched off.
 */
#include "game/ui/ingame/Reticle.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Kestrune {

REGISTER_COMPONENT(Reticle);

namespace {
constexpr Vec2 kDot{4, 4}, kArm{10, 2}, kBar{3, 24};
}  // namespace

void Reticle::Reflect(Schema<Reticle>& schema) {
  schema.Field("dot", &Reticle::dot)
      .Field("left", &Reticle::left)
      .Field("right", &Reticle::right)
      .Field("up", &Reticle::up)
      .Field("down", &Reticle::down)
      .Field("outOfRange", &Reticle::outOfRange);
}

// Switching the part on matters for up and down, which the shotgun layout turns off and the next
// ordinary gun needs back.
void Reticle::Place(const Ref<Image>& part, Vec2 at, Vec2 size, Color color) const {
  Image* image = part.Get();
  if (!image) return;
  image->Owner().SetActive(true);
  image->SetColor(color);
  if (RectTransform* rect = RectTransform::Of(image->Owner())) {
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
  }
}

void Reticle::Show(const ReticleLook& look) {
  Owner().SetActive(look.shown);
  if (!look.shown) return;
  // The camera places the sights on a screen of the reference size; the page may be wider or taller.
  if (RectTransform* rect = RectTransform::Of(Owner())) {
    const RectTransform* page = Owner().Parent() ? RectTransform::Of(*Owner().Parent()) : nullptr;
    const Vec2 scale = page ? page->Size() / kReferenceSize : Vec2(1);
    rect->SetAnchoredPosition(look.position * scale);
  }
  Place(dot, {0, 0}, kDot, look.color);
  if (look.shotgun) {
    Place(left, {-look.gap.x - kBar.x / 2, 0}, kBar, look.color);
    Place(right, {look.gap.x + kBar.x / 2, 0}, kBar, look.color);
    if (up) up->Owner().SetActive(false);
    if (down) down->Owner().SetActive(false);
  } else {
    // The offset is the gap plus half the arm's length, so the inner end sits on the gap: a gap of
    // 20 centres a 10 long arm at 25, covering 20 to 30.
    Place(left, {-look.gap.x - kArm.x / 2, 0}, kArm, look.color);
    Place(right, {look.gap.x + kArm.x / 2, 0}, kArm, look.color);
    // The upright arms swap kArm's sides, 2 wide by 10 high, so half of kArm.x is still half their
    // length.
    Place(up, {0, look.gap.y + kArm.x / 2}, {kArm.y, kArm.x}, look.color);
    Place(down, {0, -look.gap.y - kArm.x / 2}, {kArm.y, kArm.x}, look.color);
  }
  if (Text* cross = outOfRange.Get()) {
    cross->Owner().SetActive(look.outOfRange);
    cross->SetColor(look.color);
  }
}

}  // namespace Kestrune
