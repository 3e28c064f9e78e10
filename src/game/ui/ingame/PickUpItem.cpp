/*
 * A pooled label is filled through SetLabel, and each activation restarts it from its local
 * origin.
 */
#include "game/ui/ingame/PickUpItem.h"

#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/foundation/UiManager.h"

namespace Kestrune {

REGISTER_COMPONENT(PickUpItem);

void PickUpItem::Reflect(Schema<PickUpItem>& schema) {
  schema.Field("Num", &PickUpItem::Num).Field("Icon", &PickUpItem::Icon).Field("tween", &PickUpItem::tween);
}

// The text is set first and on its own, so an index outside CommonSprites changes the number but
// keeps the previous picture.
void PickUpItem::SetLabel(std::string text, int sprite) {
  if (Num) Num->SetText(std::move(text));
  UiManager* ui = UiManager::Instance();
  if (!Icon || !ui || sprite < 0 || sprite >= static_cast<int>(ui->CommonSprites.size())) return;
  Icon->SetPicture(Asset<Texture>(LoadAsset<Texture>(ui->CommonSprites[sprite])));
}

void PickUpItem::OnEnable() {
  // The last rise may have left the label elsewhere, so it goes back before the tween plays.
  Owner().SetLocalPosition(Vec3(0));
  if (TweenAnimation* rise = tween.Get()) rise->Play();
}

}  // namespace Kestrune
