#pragma once

#include <string>

#include "game/foundation/GamePage.h"

namespace Engine {
class Text;
class TweenAnimation;
}  // namespace Engine

// A short message that closes itself after `LastTime` seconds. A popup opened meanwhile keeps its place.
class MessagePopup : public GamePage {
 public:
  static void Reflect(Schema<MessagePopup>& schema);

  Ref<Text> Message;
  float LastTime = 2;
  // Plays from its start on every showing.
  Ref<TweenAnimation> Animation;

  void Show() override;
  // The back key does not close a message.
  void OnBack() override {}

 private:
  Routine CloseLater(float seconds);
};
