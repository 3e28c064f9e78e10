#include "game/ui/progression/DailyTaskMgr.h"

REGISTER_COMPONENT(DailyTaskMgr);
