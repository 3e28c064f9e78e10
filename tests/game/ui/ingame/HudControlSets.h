#pragma once

#include <functional>
#include <string_view>

#include "game/ui/ingame/InGamePage.h"

namespace Testing {

// Shows the HUD's control sets one after another: the normal one, the normal one with the cannon's, and
// the sniper's in place of the normal one, handing each set's name to `shown` while it is up. The
// sniper's set is left up.
inline void ForEachControlSet(Kestrune::InGamePage& hud,
                              const std::function<void(std::string_view set)>& shown) {
  hud.playerShootBtn->SetActive(true);
  shown("normal");
  hud.BatteryLevel->SetActive(true);
  shown("cannon");
  hud.BatteryLevel->SetActive(false);
  hud.normalUI->SetActive(false);
  hud.snipeUI->SetActive(true);
  shown("sniper");
}

}  // namespace Testing
