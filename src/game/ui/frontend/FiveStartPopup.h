#pragma once

#include "game/foundation/GamePage.h"

namespace Engine {
class CanvasGroup;
class Text;
}  // namespace Engine

// Asks the player for a rating, or for a word of feedback.
class FiveStartPopup : public GamePage {
 public:
  static void Reflect(Schema<FiveStartPopup>& schema);

  static constexpr float kFadeSeconds = 0.4f;

  Ref<Text> TitleTxt, DesTxt, AdviceTxt, BuyTxt;
  Ref<CanvasGroup> canvasGroup;

  void OnclickAdvice();
  void OnclickYes();
  void OnclickClose();

 private:
  void OnActivate() override;
};
