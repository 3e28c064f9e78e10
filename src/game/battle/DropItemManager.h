#pragma once

#include "game/foundation/Singleton.h"

// The drop service: what enemies and boxes drop, and the pick-ups on the ground. The level's drops fill this
// in.
class DropItemManager : public Singleton<DropItemManager> {};
