#include "game/ui/frontend/RemindPopup.h"

#include "engine/ui/Text.h"
#include "game/foundation/UiManager.h"

REGISTER_COMPONENT(RemindPopup);

void RemindPopup::Reflect(Schema<RemindPopup>& schema) {
  schema.Base<GamePage>()
      .Field("RemindText", &RemindPopup::RemindText)
      .Field("NameText", &RemindPopup::NameText)
      .Handler("OnclickConfirm", &RemindPopup::OnclickConfirm)
      .Handler("OnclickCancel", &RemindPopup::OnclickCancel);
}

void RemindPopup::Init(std::string remind, std::string name, Action _confirm, Action _cancel) {
  if (RemindText) RemindText->SetText(std::move(remind));
  if (NameText) NameText->SetText(std::move(name));
  confirm_ = std::move(_confirm);
  cancel_ = std::move(_cancel);
}

void RemindPopup::OnclickConfirm() {
  const Action confirm = confirm_;
  Close();
  if (confirm) confirm();
}

void RemindPopup::OnclickCancel() {
  const Action cancel = cancel_;
  Close();
  if (cancel) cancel();
}

void UiManager::ShowRemind(std::string remind, std::string name, Action _confirm, Action _cancel) {
  ShowPage<RemindPopup>(PageName::RemindPopup, [&](RemindPopup& popup) {
    popup.Init(std::move(remind), std::move(name), std::move(_confirm), std::move(_cancel));
  });
}
