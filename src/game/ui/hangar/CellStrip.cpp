/*
 * Picks the strip's end marks from its scroll position.
 */
#include "game/ui/hangar/CellStrip.h"

#include "engine/ui/RectTransform.h"

namespace CellStrip {

void ShowEndMarks(const Object* root, float rootWidth, Object* left, Object* right) {
  const RectTransform* rect = root ? RectTransform::Of(*root) : nullptr;
  if (!rect) return;
  if (rect->Size().x < kWideStrip) {
    SetActive(left, false);
    SetActive(right, false);
    return;
  }
  const float x = root->LocalPosition().x;
  SetActive(left, x < kLeftHint);
  // For a rootWidth of 2000 the mark goes once x reaches -1170, as 2000 - 640 - 1170 is 190.
  SetActive(right, rootWidth - kHalfScreen + x > kRightHint);
}

}  // namespace CellStrip
