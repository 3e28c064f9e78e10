#pragma once

#include "game/foundation/GamePage.h"

// Offers a currency pack when the player is short of one. Its looks and behaviour come with the page's own
// work; the opener fills these fields.
class LackOfMoneyPopup : public GamePage {
 public:
  static void Reflect(Schema<LackOfMoneyPopup>& schema);

  int currencyType = 0;
  int ChargePointID = 0;
};
