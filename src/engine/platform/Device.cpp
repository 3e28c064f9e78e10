/*
 * Hands out the single `DeviceState` that `RunState` holds.
 */
#include "engine/platform/Device.h"

#include "engine/core/RunState.h"

namespace Engine {

DeviceState& Device() { return RunState<DeviceState>(); }

}  // namespace Engine
