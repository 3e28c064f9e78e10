#pragma once

// The engine's everyday vocabulary. Every game header starts from here.

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Names.h"
#include "engine/core/Random.h"
#include "engine/core/RunState.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/Templates.h"

using namespace Engine;
