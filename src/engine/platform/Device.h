#pragma once

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/Math.h"

namespace Engine {

// What the simulation knows of the machine. It is handed in, so a run with no window has a screen too.
struct DeviceInfo {
  // In pixels, with the origin at the bottom left. The window keeps it up to date.
  Vec2 screenSize{1280, 720};
  // A locale name: "en_GB", "zh_CN".
  std::string language = "en";
  // Negative when unknown.
  int memoryMegabytes = 4096;
  // The program's version as players see it, "2.0"; empty when unknown.
  std::string appVersion;
};

// The machine, and what the game asks of it. The program's main loop carries the requests out.
struct DeviceState : DeviceInfo {
  // Empty when nothing is kept.
  std::filesystem::path saveFolder;
  int targetFrameRate = 60;
  // From 0, the plainest, to 2.
  int qualityLevel = 2;
  bool keepScreenAwake = false;
  bool quitRequested = false;
};

DeviceState& Device();

// The interface is laid out for this size and scaled to fit the screen whole.
inline constexpr Vec2 kReferenceSize{1280, 720};

// Screen pixels to one unit of the interface: the reference size scaled to fit inside the screen.
inline float InterfaceScale() {
  const Vec2 screen = Device().screenSize;
  return std::max(std::min(screen.x / kReferenceSize.x, screen.y / kReferenceSize.y), 1e-3f);
}

}  // namespace Engine
