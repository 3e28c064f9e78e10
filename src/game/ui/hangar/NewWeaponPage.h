#pragma once

#include "game/foundation/GamePage.h"

namespace DataCenter {
struct WeaponData;
}

// Presents a weapon the player has just gained. Its looks and behaviour come with the page's own work; the
// opener fills these fields.
class NewWeaponPage : public GamePage {
 public:
  DataCenter::WeaponData* weapon = nullptr;
};
