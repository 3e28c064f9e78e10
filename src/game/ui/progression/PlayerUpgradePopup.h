#pragma once

#include "game/foundation/GamePage.h"

namespace Engine {
class CanvasGroup;
class Text;
}  // namespace Engine

// The gold and diamonds of a new player level, paid when the player confirms. The opener fills the amounts.
class PlayerUpgradePopup : public GamePage {
 public:
  static void Reflect(Schema<PlayerUpgradePopup>& schema);

  Ref<Text> PopupName, GoldCount, DiamondCount, ConfirmName;
  int Golds = 0;
  int Diamonds = 0;
  Ref<CanvasGroup> canvasGroup;

  void OnActivate() override;
  void OnConfirmClick();
};
