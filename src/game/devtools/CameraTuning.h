#pragma once

#include "game/Prelude.h"

// Shows the level camera's tuning panel every frame while it is placed in a level, for tuning the camera
// and the shot kick by hand.
class CameraTuningPanel : public Component {
 public:
  static void Reflect(Schema<CameraTuningPanel>& schema);
  bool showCameraRows = true;
  bool showGunShootRows = false;

 private:
  void OnFrame() override;
};
