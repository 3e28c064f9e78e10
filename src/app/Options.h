#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace App {

// How the player or a developer asked the game to start.
struct Options {
  // Empty for the user's data folder.
  std::filesystem::path saveFolder;
  Engine::Vec2 windowSize{1280, 720};
  bool fullscreen = false;
  std::string firstScene = "MainScene";
  // Draw the helper lines of way-points, volumes and casts over the world.
  bool gizmos = false;
  // Where the level content packages are fetched from; empty when the game plays from what it ships with.
  std::string resourceServer;
};

// Reads the command line. Gives no options, having printed help, the version or one line naming what is
// wrong, when the program should stop with `exitStatus`.
std::optional<Options> ParseOptions(int argc, char** argv, int& exitStatus);

}  // namespace App
