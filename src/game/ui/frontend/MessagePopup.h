#pragma once

#include <string>

#include "game/foundation/GamePage.h"

namespace Engine {
class Text;
}

// A short message that closes itself after `LastTime` seconds. The generic popups fill in its looks.
class MessagePopup : public GamePage {
 public:
  static void Reflect(Schema<MessagePopup>& schema);

  Ref<Text> Message;
  float LastTime = 2;

  void Show() override;

 private:
  Routine CloseLater(float seconds);
};
