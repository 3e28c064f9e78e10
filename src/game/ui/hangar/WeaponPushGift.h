#pragma once

#include "game/foundation/GamePage.h"

namespace DataCenter {
struct WeaponData;
}

// Offers the weapon `Weapon` at a discount. Its looks and behaviour come with the page's own work; the opener
// fills these fields.
class WeaponPushGift : public GamePage {
 public:
  static void Reflect(Schema<WeaponPushGift>& schema);

  DataCenter::WeaponData* Weapon = nullptr;
  int DiamondCount = 0;
};
