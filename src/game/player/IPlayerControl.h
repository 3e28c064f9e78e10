#pragma once

namespace Kestrune {

// The commands the HUD sends the player: weapon change, reload, props and the close-combat move. The player's
// issue fills this in.
class IPlayerControl {
 public:
  virtual ~IPlayerControl() = default;
};

}  // namespace Kestrune
