#pragma once

namespace Kestrune {

class Weapon;

// The commands the HUD's buttons send the player: weapon change, reload, props and the close-combat move.
class IPlayerControl {
 public:
  virtual ~IPlayerControl() = default;

  // A throw, a heal or a close-combat move has ended; the HUD's buttons wait for it.
  virtual bool IsFullBodyActionOver() const = 0;
  // Puts the gun in hand away and draws the other; false when the player cannot switch now.
  virtual bool ChangeWeapon() = 0;
  virtual void DoReload() = 0;
  // The role's close-combat move; false when it cannot start now.
  virtual bool DoQTE() = 0;
  // Uses one prop `id`. False when the player has no use for that kind of prop, and then the HUD spends
  // none: the sniper's special bullet, for one, is loaded by the fire button and not used from here.
  virtual bool DoSkill(int /*id*/) { return false; }
  // The gun in hand, or none.
  virtual Weapon* GetWeapon() const = 0;
  // Stops walking; `forceIdle` also cancels an aim.
  virtual void SetPlayerIdle(bool forceIdle) = 0;
};

}  // namespace Kestrune
