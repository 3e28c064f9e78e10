#pragma once

#include "playtest/GameRun.h"

namespace Playtest {

// Writes, into `options.saveFolder`, the save of a player who has just reached level `id`: the main-line
// levels before it passed, the lobby's guides behind them done, and what those guides hand over equipped.
// It goes through the game's own data managers, in a run of its own that ends before play begins.
void PrepareSave(const RunOptions& options, int id);

}  // namespace Playtest
