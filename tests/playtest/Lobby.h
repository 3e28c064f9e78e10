#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "game/foundation/PageName.h"

namespace Playtest {

class GameRun;

// The page object, if it is open.
Engine::Object* Open(PageName name);
bool Current(PageName name);
// Shown and, if it is a button, taking taps.
bool Tappable(const Engine::Object* control);

// Where a way through the menus ended.
struct Entered {
  // The level being loaded, or 0 when the way stopped.
  int level = 0;
  // Why the way stopped.
  std::string stop;
};

// From wherever the menus stand into level `id` by taps alone, as a player goes: the cover's start, the
// popups that greet them closed with the back key, the guides followed where they point, the main page's
// map, the chapter turned to the level's, its button, the start, and the warnings on the way answered as a
// player who means to play answers them. A guide may lead into another level first: `level` then names
// that one, and the caller plays it and asks again.
Entered EnterLevel(GameRun& run, int id);

// Steps until the lobby's main page is the page in front, closing what stands over it with the back key and
// following any guide. False if it never came.
bool ReachMainPage(GameRun& run, float seconds = 60);

// What a visit to the hangar did: the upgrades started and finished, and the days the clock was moved on
// while they ran.
struct Upgraded {
  int upgrades = 0;
  // Pieces of armour put on.
  int worn = 0;
  float days = 0;
  std::string stop;
};

// From the main page to the hangar's weapons by the weapon station, and the guns the player carries
// upgraded, the cheapest first, while the gold lasts: each upgrade started with its button and waited out
// by moving the clock on, as a player who comes back later finds it done. Then armour owned and not worn is
// put on at the equipment tab, the piece that adds most health in each slot. Ends back on the main page.
Upgraded UpgradeInHangar(GameRun& run);

// The guide overlay's next control, when one is laid out.
Engine::Object* GuideControl();

}  // namespace Playtest
