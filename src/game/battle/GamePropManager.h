#pragma once

#include "game/foundation/Singleton.h"

// The usable props of a level: medkits, grenades, mines and turrets. The level's props fill this in.
class GamePropManager : public Singleton<GamePropManager> {};
