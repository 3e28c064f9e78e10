#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/core/WallClock.h"
#include "engine/platform/Device.h"

namespace Engine {

// Everything that a run takes from outside, input aside. The same settings and input give the same run.
struct RuntimeSettings {
  std::filesystem::path contentFolder;
  // With none, nothing is kept beyond the run.
  std::filesystem::path saveFolder;
  uint64_t seed = 0;
  // With none, the system clock.
  WallClock::Source wallClock;
  DeviceInfo device;
};

// One run of the simulation, with or without a window. There is one at a time. Ending it destroys every
// object, stores the last changes and tears down all run state.
class Runtime {
 public:
  // Throws `StoreError` when the save cannot be opened.
  explicit Runtime(const RuntimeSettings& settings);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  // Simulates one frame of that many real seconds.
  void Step(float seconds);

  // True while the run is being torn down, when destruction calls must not start anything new.
  static bool IsEnding();
};

}  // namespace Engine
