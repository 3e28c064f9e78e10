#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/Prelude.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/UiManager.h"
#include "game/ui/Widgets.h"

// Small writes to template references that may be left unset.
namespace Kestrune::Hud {

inline void SetShown(const Ref<Object>& object, bool shown) {
  if (Object* live = object.Get()) live->SetActive(shown);
}

using Widgets::SetText;

inline void SetFill(const Ref<Image>& image, float fraction) {
  if (Image* live = image.Get()) live->SetFillAmount(fraction);
}

// A sprite of `UiManager`'s table by name; a missing name leaves the picture empty.
inline void SetSprite(const Ref<Image>& image, std::string_view name) {
  Image* live = image.Get();
  UiManager* ui = UiManager::Instance();
  if (live && ui) live->SetPicture(Asset<Texture>(ui->GetSprite(name)));
}

// The shared confirm sound that most buttons begin with.
inline void PlayConfirm() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(audio->ConfirmClip);
}

}  // namespace Kestrune::Hud
