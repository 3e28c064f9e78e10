#pragma once

#include "game/Prelude.h"

namespace Kestrune {

class Player;

// Sits on the character and hands the events of its clips to the player: a shot is fired when the shooting
// clip reaches its key frame, not by a timer, and a reload, a gun change or a whole-body action is over when
// its clip says so.
class PlayerAnimatorEventListener : public Component {
 public:
  static void Reflect(Schema<PlayerAnimatorEventListener>& schema);

  void SetPlayer(Player* owner) { player = owner; }
  void OnPlayerFireKeyFrame();
  void OnPlayerChargeOver();
  void OnPlayerChargeOnce();
  void OnGunOffCallback();
  void OnPlayerChangeGunKeyFrame();
  void OnGunOnCallback();
  void OnFullbodyActionOver();
  void OnPlayerSkillSpecialKeyFrame();
  void ShowAttackBox();

  Player* player = nullptr;
};

}  // namespace Kestrune
