/*
 * Holds the rules by which the player changes state. Idle, run, shoot, run-and-shoot and aim read
 * input through Steer and pick the next state from whether the player fires and moves; letting go
 * of fire leads to aim first, whose countdown leads back to idle or run. The states keep no data,
 * so the aim timer and the weapon live on Player, while OnEnter and OnExit set IK weights and pair
 * the walking sounds with their states.
 */
#include "game/player/states/PlayerStates.h"

#include "game/player/Player.h"

namespace Kestrune {

namespace {

// Reads the frame's input, shows it to the animator and, when `move`, walks.
InputInfo Steer(Player& player, float deltaTime, bool move) {
  InputInfo info = player.ReadInput(deltaTime);
  player.SetPlayerAnimatorParameter(info.IsMoving(), info.fire, false);
  // From TPSInputController the direction carries gravity too, so this runs even with the stick at
  // rest.
  if (move) player.Move(info.moveDirection * player.WalkSpeed() * deltaTime);
  return info;
}

bool Reloading(Player& player) { return player.GetWeapon() && player.GetWeapon()->IsReload; }

void Weights(Player& player, float aim, float lock) {
  if (PlayerIK* ik = player.GetPlayerIK()) ik->SetRequiredIKWeight(aim, lock);
}

}  // namespace

// Expects hit points already lowered, since the damage itself isn't used. PlayerDeadState
// overrides this, so a hit on a dead player doesn't run the death again.
void PlayerState::OnHit(Player& player, float /*damage*/, bool isCritical) {
  if (player.Hp() <= 0) {
    player.OnDead();
    player.SetState(Player::DEAD_STATE);
  } else if (isCritical && player.CouldGetAnotherHit()) {
    if (player.GetWeapon()) player.GetWeapon()->StopFire();
    player.DoHurt();
  }
}

void PlayerIdleState::OnEnter(Player& player) { Weights(player, 0, 0); }
void PlayerIdleState::NextState(Player& player, float deltaTime) {
  InputInfo info = Steer(player, deltaTime, true);
  // A reload holds back shooting on the spot only; firing on the move goes to RUNSHOOT_STATE even
  // during one.
  if (info.fire && !info.IsMoving() && !Reloading(player))
    player.SetState(Player::SHOOT_STATE);
  else if (info.fire && info.IsMoving())
    player.SetState(Player::RUNSHOOT_STATE);
  else if (!info.fire && info.IsMoving())
    player.SetState(Player::RUN_STATE);
}

void PlayerRunState::OnEnter(Player& player) {
  Weights(player, 0, 0);
  player.PlayAudio("Walk");
}
void PlayerRunState::OnExit(Player& player) { player.StopAudio("Walk"); }
void PlayerRunState::NextState(Player& player, float deltaTime) {
  InputInfo info = Steer(player, deltaTime, true);
  if (info.fire && info.IsMoving()) {
    // Without bullets the player just keeps running.
    if (player.GetWeapon() && player.GetWeapon()->HaveBullets()) player.SetState(Player::RUNSHOOT_STATE);
  } else if (info.fire) {
    // The cast gives both branches one type; the two state classes share only their base.
    player.SetState(Reloading(player) ? static_cast<PlayerState&>(Player::IDLE_STATE) : Player::SHOOT_STATE);
  } else if (!info.IsMoving()) {
    player.SetState(Player::IDLE_STATE);
  }
}

void PlayerShootState::OnEnter(Player& player) { Weights(player, 1, 1); }
void PlayerShootState::NextState(Player& player, float deltaTime) {
  InputInfo info = Steer(player, deltaTime, false);
  if (!info.fire)
    player.SetState(Player::AIM_STATE);
  else if (info.IsMoving())
    player.SetState(Player::RUNSHOOT_STATE);
}

void PlayerRunAndShootState::OnEnter(Player& player) {
  Weights(player, 1, 1);
  player.PlayAudio("AimWalk");
}
void PlayerRunAndShootState::OnExit(Player& player) { player.StopAudio("AimWalk"); }
void PlayerRunAndShootState::NextState(Player& player, float deltaTime) {
  InputInfo info = Steer(player, deltaTime, true);
  // Fire is tested first, so letting go leads to AIM_STATE whether or not the player moves.
  if (!info.fire)
    player.SetState(Player::AIM_STATE);
  else if (!info.IsMoving())
    player.SetState(Player::SHOOT_STATE);
}

void PlayerGotHitState::NextState(Player& player, float /*deltaTime*/) {
  player.SetState(Player::IDLE_STATE);
}

// Walks on but picks no next state, so the change must come from outside; the same holds for the
// gun change below.
void PlayerChargerState::NextState(Player& player, float deltaTime) { Steer(player, deltaTime, true); }
void PlayerChangeGunState::NextState(Player& player, float deltaTime) { Steer(player, deltaTime, true); }

void PlayerAimState::OnEnter(Player& player) {
  Weights(player, 1, 1);
  player.PlayAudio("AimWalk");
}
void PlayerAimState::OnExit(Player& player) { player.StopAudio("AimWalk"); }
void PlayerAimState::NextState(Player& player, float deltaTime) {
  InputInfo info = Steer(player, deltaTime, true);
  if (info.fire) {
    player.SetState(Player::SHOOT_STATE);
    return;
  }
  // Runs down only on frames without fire and isn't refilled here: 0.05 left with frames of 0.02
  // ends on the third.
  player.aimCount -= deltaTime;
  if (player.aimCount > 0) return;
  player.SetState(info.IsMoving() ? static_cast<PlayerState&>(Player::RUN_STATE) : Player::IDLE_STATE);
  player.SetIsAim(false);
}

void PlayerCannonState::NextState(Player& player, float deltaTime) { player.ReadInput(deltaTime); }

void PlayerFullbodyActionState::NextState(Player& player, float deltaTime) {
  player.SetPlayerAnimatorParameter(false, false, false);
  InputInfo info = player.ReadInput(deltaTime);
  if (!player.IsFullBodyActionOver()) {
    // Cleared after the read, so that this frame's drag doesn't turn the camera during the action.
    if (InputController* input = player.GetInputController()) input->cameraRotation = Vec2(0);
    return;
  }
  if (info.fire && !info.IsMoving() && !Reloading(player))
    player.SetState(Player::SHOOT_STATE);
  else if (info.fire && info.IsMoving())
    player.SetState(Player::RUNSHOOT_STATE);
  else if (!info.fire && info.IsMoving())
    player.SetState(Player::RUN_STATE);
}

void PlayerSnipeState::NextState(Player& player, float deltaTime) { player.ReadInput(deltaTime); }

}  // namespace Kestrune
