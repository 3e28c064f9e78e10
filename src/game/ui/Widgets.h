#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/Prelude.h"
#include "game/foundation/UiManager.h"

// Writes to a page's widgets that its template may leave unset: an unset one is passed over.
namespace Kestrune::Widgets {

inline void SetText(Text* text, std::string value) {
  if (text) text->SetText(std::move(value));
}

inline void SetText(const Ref<Text>& text, std::string value) { SetText(text.Get(), std::move(value)); }

// A sprite of `UiManager`'s table by name; a name it lacks leaves the picture as it was.
inline void SetSprite(Image* image, std::string_view name) {
  UiManager* ui = UiManager::Instance();
  if (!image || !ui) return;
  if (auto picture = ui->GetSprite(name)) image->SetPicture(std::move(picture));
}

}  // namespace Kestrune::Widgets
