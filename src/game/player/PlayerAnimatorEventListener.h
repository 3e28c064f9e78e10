#pragma once

#include "game/Prelude.h"

namespace Kestrune {

class Player;

// Sits on the character and hands the events of its clips to the player: a shot is fired when the shooting
// clip reaches its key frame, not by a timer.
class PlayerAnimatorEventListener : public Component {
 public:
  static void Reflect(Schema<PlayerAnimatorEventListener>& schema);

  void SetPlayer(Player* owner) { player = owner; }
  void OnPlayerFireKeyFrame();

  Player* player = nullptr;
};

}  // namespace Kestrune
