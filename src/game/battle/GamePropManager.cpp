#include "game/battle/GamePropManager.h"

REGISTER_COMPONENT(GamePropManager);
