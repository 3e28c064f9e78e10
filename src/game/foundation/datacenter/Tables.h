#pragma once

namespace DataCenter {

// Has every manager read its configuration tables now, so that a broken table stops the game as it starts,
// before the title or a level, instead of wherever its manager happens to be used first. Throws the
// `ContentError` of the first broken table, naming its file, the row's line and the field.
//
// The managers start as they would on first use, saves and new-game defaults included; they stay lazy, so
// anything that runs earlier may still ask for one.
void LoadTables();

}  // namespace DataCenter
