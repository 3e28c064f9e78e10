#include "game/player/PlayerAnimatorEventListener.h"

#include "game/player/Player.h"

namespace Kestrune {

REGISTER_COMPONENT(PlayerAnimatorEventListener);

void PlayerAnimatorEventListener::Reflect(Schema<PlayerAnimatorEventListener>& schema) {
  schema.Handler("OnPlayerFireKeyFrame", &PlayerAnimatorEventListener::OnPlayerFireKeyFrame);
}

void PlayerAnimatorEventListener::OnPlayerFireKeyFrame() {
  if (player) player->Fire(Time::Delta());
}

}  // namespace Kestrune
