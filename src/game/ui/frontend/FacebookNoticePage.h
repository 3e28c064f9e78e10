#pragma once

#include <string>

#include "game/foundation/GamePage.h"

// Invites the player to the game's social group at the web address `url`. Its looks and behaviour come with
// the page's own work; the opener fills these fields.
class FacebookNoticePage : public GamePage {
 public:
  std::string url;

  void Init(std::string address) { url = std::move(address); }
};
