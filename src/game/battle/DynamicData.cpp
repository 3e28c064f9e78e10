#include "game/battle/DynamicData.h"

REGISTER_COMPONENT(DynamicData);
