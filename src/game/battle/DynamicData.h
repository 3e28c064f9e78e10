#pragma once

#include "game/foundation/Singleton.h"

// The counters of the running level: kills, head shots, bosses. The plot and the level fill this in.
class DynamicData : public Singleton<DynamicData> {};
