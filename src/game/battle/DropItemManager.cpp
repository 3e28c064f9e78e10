#include "game/battle/DropItemManager.h"

REGISTER_COMPONENT(DropItemManager);
