#pragma once

#include "game/foundation/GamePage.h"

namespace DataCenter {
struct WeaponData;
}

// Asks whether to unlock the weapon `wd`. Its looks and behaviour come with the page's own work; the opener
// fills these fields.
class UnlockWeaponPage : public GamePage {
 public:
  DataCenter::WeaponData* wd = nullptr;
};
