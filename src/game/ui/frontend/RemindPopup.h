#pragma once

#include <string>

#include "game/foundation/GamePage.h"

namespace Engine {
class Text;
}

// Asks the player to confirm or cancel. The generic popups fill in its looks.
class RemindPopup : public GamePage {
 public:
  static void Reflect(Schema<RemindPopup>& schema);

  // The question, and the confirm button's label.
  Ref<Text> RemindText, NameText;
  // The heading and the cancel button's label, both in the player's language.
  Ref<Text> TitleText, CancelText;

  void Init(std::string remind, std::string name, Action _confirm, Action _cancel);
  void OnclickConfirm();
  void OnclickCancel();

 private:
  Action confirm_, cancel_;
};
