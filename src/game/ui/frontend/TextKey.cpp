/*
 * Looks up the key's words on enabling and writes them to the owner's Text, if any.
 */
#include "game/ui/frontend/TextKey.h"

#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"

REGISTER_COMPONENT(TextKey);

void TextKey::Reflect(Schema<TextKey>& schema) { schema.Field("key", &TextKey::key); }

void TextKey::OnEnable() {
  if (Text* text = Owner().Get<Text>()) text->SetText(GlobalData::GetText(key));
}
