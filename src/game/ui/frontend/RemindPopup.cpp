#include "game/ui/frontend/RemindPopup.h"

#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"

REGISTER_COMPONENT(RemindPopup);

void RemindPopup::Reflect(Schema<RemindPopup>& schema) {
  schema.Base<GamePage>()
      .Field("RemindText", &RemindPopup::RemindText)
      .Field("NameText", &RemindPopup::NameText)
      .Field("TitleText", &RemindPopup::TitleText)
      .Field("CancelText", &RemindPopup::CancelText)
      .Handler("OnclickConfirm", &RemindPopup::OnclickConfirm)
      .Handler("OnclickCancel", &RemindPopup::OnclickCancel);
}

void RemindPopup::Init(std::string remind, std::string name, Action _confirm, Action _cancel) {
  // Both arrive as text keys.
  if (RemindText) RemindText->SetText(GlobalData::GetText(remind));
  if (NameText) NameText->SetText(GlobalData::GetText(name));
  if (TitleText) TitleText->SetText(GlobalData::GetText("REMIND_TITLE"));
  if (CancelText) CancelText->SetText(GlobalData::GetText("CANCEL"));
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
