#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "game/Prelude.h"
#include "game/player/WeaponType.h"

namespace Kestrune {

class Weapon;

// Makes the guns and gun models of the player by gun name; models come from "Prefabs/Weapons/".
class WeaponFactory {
 public:
  static constexpr std::string_view kWeaponPath = "Prefabs/Weapons/";

  static WeaponFactory& GetInstance();
  // The animator's id for each of the 36 gun names; none for any other (the match is exact).
  static std::optional<int> GunIndexOf(std::string_view name);
  static std::optional<WeaponType> KindOf(std::string_view name);

  // A new weapon of the name's kind, not yet initialised; none for an unknown name.
  std::unique_ptr<Weapon> CreateWeapon(std::string_view name) const;
  // A new weapon of the kind, not yet initialised, as the older shop made them; none for a kind it never
  // sold. Only the older game state calls it, and it is built with the developer tools.
  std::unique_ptr<Weapon> CreateWeapon(WeaponType type) const;
  // None, with a logged error, when the template is missing.
  Object* CreateWeaponModel(std::string_view weaponName) const;
  Object* CreateSnipeMode(std::string_view weaponName) const;
};

}  // namespace Kestrune
