#pragma once

#include <filesystem>
#include <string>

#include "playtest/GameRun.h"

namespace Playtest {

struct PagesOptions {
  RunOptions run;
  std::string language = "en";
  // Empty for no pictures.
  std::filesystem::path shots;
};

// Opens every page that the game has a template for, on the save of a player past the lobby's guides, and
// looks for what a player would see as broken. Prints a line per page; gives the number of pages that failed.
int CheckPages(const PagesOptions& options);

}  // namespace Playtest
