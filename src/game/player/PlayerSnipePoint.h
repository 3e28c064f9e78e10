#pragma once

#include "game/Prelude.h"

namespace Kestrune {

enum class PlayerPose { FREE = 0, STAND = 1, CROUCH = 2, GROVEL = 3 };

// A sniper post on a level's spawn point: the pose the player shoots from, how far the view may turn, and
// where the camera sits. Its own yaw is the centre of the view.
class PlayerSnipePoint : public Component {
 public:
  static void Reflect(Schema<PlayerSnipePoint>& schema) {
    schema.Field("playerPose", &PlayerSnipePoint::playerPose)
        .Field("maxAngelV", &PlayerSnipePoint::maxAngelV)
        .Field("minAngelV", &PlayerSnipePoint::minAngelV)
        .Field("maxAngelH", &PlayerSnipePoint::maxAngelH)
        .Field("snipeCameraAnchor", &PlayerSnipePoint::snipeCameraAnchor)
        .Field("snipeCameraDistances", &PlayerSnipePoint::snipeCameraDistances)
        .Field("startAngelV", &PlayerSnipePoint::startAngelV);
  }

  PlayerPose playerPose = PlayerPose::STAND;
  float maxAngelV = 20;
  float minAngelV = -20;
  float maxAngelH = 60;
  Vec3 snipeCameraAnchor{0, 1.5f, 0};
  float snipeCameraDistances = 0;
  // The view's pitch at the start, counted as the limits are: below 0 looks down, over a parapet.
  float startAngelV = 0;
};

}  // namespace Kestrune
