#pragma once

#include "game/foundation/GamePage.h"

// The reward for reaching a new player level. Its looks and behaviour come with the page's own work; the
// opener fills these fields.
class PlayerUpgradePopup : public GamePage {
 public:
  int Golds = 0;
  int Diamonds = 0;
};
