/*
 * Flies an icon along marked points and destroys it on arrival.
 */
#include "game/ui/frontend/ItemPopup.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/foundation/UiManager.h"

REGISTER_COMPONENT(ItemPopup);

void ItemPopup::Reflect(Schema<ItemPopup>& schema) {
  schema.Field("iconImg", &ItemPopup::iconImg)
      .Field("iconName", &ItemPopup::iconName)
      .Field("PointsParent", &ItemPopup::PointsParent);
}

void ItemPopup::OnEnable() {
  if (PointsParent) {
    const auto children = PointsParent->Children();
    // Positions are copied once, on enabling, so moving the markers later doesn't bend the path.
    // Children past the ninth are ignored.
    for (size_t i = 0; i < children.size() && i < points.size(); ++i) points[i] = children[i]->Position();
  }
  if (iconImg) {
    if (UiManager* ui = UiManager::Instance()) iconImg->SetPicture(ui->GetSprite(iconName));
  }
  // `iconName` and `PointsParent` must be set before enabling, as they are read only here.
  Tween::Path(Owner(), {points.begin(), points.end()}, kFlightSeconds).OnComplete(*this, [this] {
    Owner().Destroy();
  });
}
