#pragma once

#include <filesystem>
#include <string>

#include "playtest/GameRun.h"

namespace Playtest {

struct LevelOptions {
  RunOptions run;
  // A level's ID, or "all".
  std::string level = "1";
  // Empty for no pictures; otherwise the start, middle and end of each level.
  std::filesystem::path shots;
  // Prints where play stands every two seconds of game time.
  bool trace = false;
};

// Plays each asked level as a player would, from a save that has what a player has by then, and checks that
// a win's rewards are still there after the game starts again. Prints a line per level; gives the number of
// levels that failed, or -1 if the ID names no level the bot can reach.
int PlayLevels(const LevelOptions& options);

}  // namespace Playtest
