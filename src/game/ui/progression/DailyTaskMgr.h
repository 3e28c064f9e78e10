#pragma once

#include "game/foundation/Singleton.h"

// The day-task record: the day's counted tasks and their boxes. The day tasks fill this in.
class DailyTaskMgr : public Singleton<DailyTaskMgr> {};
