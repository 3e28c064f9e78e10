#pragma once

// The dialogue page is the level plots' own; it is kept with them.
#include "game/battle/plot/DialoguePage.h"
