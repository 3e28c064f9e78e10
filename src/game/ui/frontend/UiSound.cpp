/*
 * Plays the confirm or cancel clip, and stays silent while there is no audio manager.
 */
#include "game/ui/frontend/UiSound.h"

#include "game/foundation/GameAudioManager.h"

namespace UiSound {

void Confirm() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(audio->ConfirmClip);
}

void Cancel() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(audio->CancelClip);
}

}  // namespace UiSound
