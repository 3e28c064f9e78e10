#pragma once

#include "game/Prelude.h"

namespace Kestrune {

enum class PlayerPose { FREE = 0, STAND = 1, CROUCH = 2, GROVEL = 3 };

// A sniper post on a level's spawn point: the pose the player shoots from. The player's issue fills in the
// rest.
class PlayerSnipePoint : public Component {
 public:
  static void Reflect(Schema<PlayerSnipePoint>& schema) {
    schema.Field("playerPose", &PlayerSnipePoint::playerPose);
  }

  PlayerPose playerPose = PlayerPose::STAND;
};

}  // namespace Kestrune
