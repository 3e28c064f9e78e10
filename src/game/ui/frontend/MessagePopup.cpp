/*
 * Shows a short timed message: the manager's call passes in the text and the delay, and each
 * showing starts a wait that closes the popup.
 */
#include "game/ui/frontend/MessagePopup.h"

#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Text.h"
#include "game/foundation/UiManager.h"

REGISTER_COMPONENT(MessagePopup);

void MessagePopup::Reflect(Schema<MessagePopup>& schema) {
  schema.Base<GamePage>()
      .Field("Message", &MessagePopup::Message)
      .Field("LastTime", &MessagePopup::LastTime)
      .Field("Animation", &MessagePopup::Animation);
}

void MessagePopup::Show() {
  // Drops the wait of an earlier showing. With delays of 2 seconds and a second message after 1.5,
  // the first wait would close that message after only 0.5.
  StopRoutines();
  const bool wasShown = Owner().IsActiveSelf();
  GamePage::Show();
  // A fresh activation plays it by itself.
  if (Animation && wasShown) Animation->Play();
  Run(CloseLater(LastTime));
}

Routine MessagePopup::CloseLater(float seconds) {
  co_await Seconds(seconds);
  Close();
}

void UiManager::ShowMessage(std::string mes, float t) {
  ShowPage<MessagePopup>(PageName::MessagePopup, [&](MessagePopup& popup) {
    if (popup.Message) popup.Message->SetText(mes);
    popup.LastTime = t;
  });
}
