#pragma once

#include <filesystem>
#include <string>

#include "playtest/GameRun.h"

namespace Playtest {

// How a case gives a level up before playing it again to a win.
enum class GiveUp {
  None,
  // Pauses, continues, pauses again and leaves by the pause's exit.
  Pause,
  // Stops playing (hands off the wheel in a race) until the failure page comes, and ends the level there.
  Death,
};

struct LevelOptions {
  RunOptions run;
  // A level's ID, or "all".
  std::string level = "1";
  // Empty for no pictures; otherwise the start, middle and end of each level.
  std::filesystem::path shots;
  // Prints where play stands every two seconds of game time, each blow the player takes and each page that
  // comes to the front.
  bool trace = false;
  GiveUp giveUp = GiveUp::None;
  // Stands still and never fires, touching nothing but the pages' buttons: such a player must win nothing.
  bool idle = false;
};

// Plays each asked level as a player would, from a save that has what a player has by then, and checks that
// a win's rewards are still there after the game starts again. Prints a line per level; gives the number of
// levels that failed, or -1 if the ID names no level the bot can reach.
int PlayLevels(const LevelOptions& options);

struct CampaignOptions {
  RunOptions run;
  // Stops after this many main-line levels have been won; 0 for the whole campaign.
  int levels = 0;
  // As for single levels: where play stands every two seconds, each blow taken and each page that comes up.
  bool trace = false;
};

// From an empty save through the main line in order, as a player goes: the first two levels straight from
// the start, then the map, each level, its result page and back, a lost level played again. Prints a line
// per level with the time played, health left and replays; gives the number of levels never won.
int PlayCampaign(const CampaignOptions& options);

}  // namespace Playtest
