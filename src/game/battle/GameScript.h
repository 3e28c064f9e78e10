#pragma once

#include <string>

#include "game/Prelude.h"

namespace Kestrune {

// The one component of every level scene: the loading page hands it the loaded level, it drives the
// level's frame, and the level goes with it.
class GameScript : public Component {
 public:
  void DoLoadScene(std::string sceneName);

 private:
  void OnFrame() override;
  void OnDestroy() override;
};

}  // namespace Kestrune

using Kestrune::GameScript;
