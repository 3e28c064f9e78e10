#pragma once

#include "game/Prelude.h"

// A level script for a game shared between players: it makes the level at its first frame, readies the
// player for the others and drives the level's frame. No scene uses it in the single-player game.
class GameScriptMultiplayer : public Component {
 public:
  static void Reflect(Schema<GameScriptMultiplayer>&) {}

 private:
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override;

  bool readied = false;
};
