/*
 * Passes animation events from the character's clips on to the `Player`, which does the work and
 * holds the state. The engine finds each handler by the name given in `Reflect`, and the handler
 * makes one call on `player`, or skips it while that is unset. The end of a reload is also
 * broadcast as a global message.
 */
#include "game/player/PlayerAnimatorEventListener.h"

#include "game/foundation/GlobalMessage.h"
#include "game/player/Player.h"

namespace Kestrune {

REGISTER_COMPONENT(PlayerAnimatorEventListener);

// The strings are the names the events are matched by, so a method can be renamed freely, but a
// changed string no longer meets the clips that use the old one.
void PlayerAnimatorEventListener::Reflect(Schema<PlayerAnimatorEventListener>& schema) {
  schema.Handler("OnPlayerFireKeyFrame", &PlayerAnimatorEventListener::OnPlayerFireKeyFrame)
      .Handler("OnPlayerChargeOver", &PlayerAnimatorEventListener::OnPlayerChargeOver)
      .Handler("OnPlayerChargeOnce", &PlayerAnimatorEventListener::OnPlayerChargeOnce)
      .Handler("OnGunOffCallback", &PlayerAnimatorEventListener::OnGunOffCallback)
      .Handler("OnPlayerChangeGunKeyFrame", &PlayerAnimatorEventListener::OnPlayerChangeGunKeyFrame)
      .Handler("OnGunOnCallback", &PlayerAnimatorEventListener::OnGunOnCallback)
      .Handler("OnFullbodyActionOver", &PlayerAnimatorEventListener::OnFullbodyActionOver)
      .Handler("OnPlayerSkillSpecialKeyFrame", &PlayerAnimatorEventListener::OnPlayerSkillSpecialKeyFrame)
      .Handler("ShowAttackBox", &PlayerAnimatorEventListener::ShowAttackBox);
}

// The step passed on is the current frame's, not the time since the last shot.
void PlayerAnimatorEventListener::OnPlayerFireKeyFrame() {
  if (player) player->Fire(Time::Delta());
}

// The player is told before the message goes out, and the message is sent even when no player is
// set.
void PlayerAnimatorEventListener::OnPlayerChargeOver() {
  if (player) player->OnChargeOver();
  // The sniper's scope waits for this to come back up.
  if (GlobalMessage* messages = GlobalMessage::Instance())
    messages->SendGlobalMessage(MessageType::PlayerChargeOver);
}

void PlayerAnimatorEventListener::OnPlayerChargeOnce() {
  if (player) player->DoReloadOnce();
}

void PlayerAnimatorEventListener::OnGunOffCallback() {
  if (player) player->OnGunOffOver();
}

void PlayerAnimatorEventListener::OnPlayerChangeGunKeyFrame() {
  if (player) player->DoChangeGun();
}

void PlayerAnimatorEventListener::OnGunOnCallback() {
  if (player) player->OnGunOnOver();
}

void PlayerAnimatorEventListener::OnFullbodyActionOver() {
  if (player) player->OnFullbodyActionOver();
}

// The event carries no prop; the player itself keeps which one is in use, as `CurUsedPropData`
// shows.
void PlayerAnimatorEventListener::OnPlayerSkillSpecialKeyFrame() {
  if (player) player->OnSpecialSkillKeyFrame();
}

void PlayerAnimatorEventListener::ShowAttackBox() {
  if (player) player->ShowAttackBox();
}

}  // namespace Kestrune
