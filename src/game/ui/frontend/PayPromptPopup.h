#pragma once

#include <string>

#include "game/foundation/GamePage.h"

// Asks the player to confirm paying `Count` of currency `currencyType` for `SomeThing`. Its looks and
// behaviour come with the page's own work; the opener fills these fields.
class PayPromptPopup : public GamePage {
 public:
  int currencyType = 0;
  int Count = 0;
  std::string SomeThing;
  // Runs when the player pays.
  Action action;
};
