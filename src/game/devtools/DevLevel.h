#pragma once

#include "game/Prelude.h"

// Starts a level of the scene it is placed in when the scene was opened straight from the command line, as
// the loading screen would have: the developers' scenes over a real level use it.
class DevLevelStart : public Component {
 public:
  static void Reflect(Schema<DevLevelStart>& schema);
  // The level to play, by its id in the level table.
  int checkpoint = 1;

 private:
  void OnFirstFrame() override;
};
