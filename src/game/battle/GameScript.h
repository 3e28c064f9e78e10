#pragma once

#include <string>

#include "game/Prelude.h"

// The level scene's entry point. Declared for the loading page, which hands the loaded level to it; the level
// core fills in how the level builds itself.
class GameScript : public Component {
 public:
  void DoLoadScene(std::string /*sceneName*/) {}
};
