#pragma once

#include "game/foundation/GamePage.h"

// A spinner over everything while the game is busy.
class WaitingPopup : public GamePage {
 public:
  static void Reflect(Schema<WaitingPopup>& schema);

  static constexpr float kDegreesPerSecond = 180;

  Ref<Object> Trans;
  bool isRotate = false;

  void Show() override;
  void Hide() override;

 private:
  void OnFrame() override;
};
