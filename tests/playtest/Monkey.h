#pragma once

#include <cstdint>

#include "playtest/GameRun.h"

namespace Playtest {

struct MonkeyOptions {
  RunOptions run;
  int frames = 5000;
};

// Random taps, drags, back presses and keys anywhere, in the lobby's pages and in levels, from saves at a few
// stages of the campaign. Fails on an error logged, a negative balance, or an end from which the lobby's main
// page cannot be reached by the back key, the pause's exit and the pages' own ways out. Gives the number of
// stages that failed.
int RunMonkey(const MonkeyOptions& options);

}  // namespace Playtest
