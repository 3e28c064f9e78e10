#pragma once

#include <string>

#include "game/foundation/GamePage.h"

namespace Engine {
class CanvasGroup;
class Text;
}  // namespace Engine

// Asks the player to confirm or cancel. A confirm key of "WATCH" marks the button as an advert.
class RemindPopup : public GamePage {
 public:
  static void Reflect(Schema<RemindPopup>& schema);

  static constexpr float kFadeSeconds = 0.5f;

  // Text keys of the question and of the confirm button.
  std::string describe, confirm;
  Action ConfirmCallback, CancelCallback;
  Ref<CanvasGroup> Content;
  Ref<Text> Describe, ConfirmName, CancelName;
  // The heading, in the player's language.
  Ref<Text> TitleText;
  Ref<Object> ConfirmButton, VedioImage;

  using GamePage::Init;
  void Init(std::string _describe, std::string _name, Action _confirm, Action _cancel);
  void Show() override;
  void Refresh() override;
  void OnConfirmClick();
  void OnCancelClick();
};
