#include "game/battle/GameScript.h"

REGISTER_COMPONENT(GameScript);
