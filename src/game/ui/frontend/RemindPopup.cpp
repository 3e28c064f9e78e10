/*
 * Fills a two-button question from text keys and runs one of two callbacks after the popup has
 * closed. UiManager::ShowRemind passes keys and callbacks to Init through the ShowPage setup
 * lambda, Refresh turns the keys into words, and a click closes the popup before it calls back.
 */
#include "game/ui/frontend/RemindPopup.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/ui/frontend/UiSound.h"

REGISTER_COMPONENT(RemindPopup);

void RemindPopup::Reflect(Schema<RemindPopup>& schema) {
  schema.Base<GamePage>()
      .Field("Content", &RemindPopup::Content)
      .Field("Describe", &RemindPopup::Describe)
      .Field("ConfirmName", &RemindPopup::ConfirmName)
      .Field("CancelName", &RemindPopup::CancelName)
      .Field("TitleText", &RemindPopup::TitleText)
      .Field("ConfirmButton", &RemindPopup::ConfirmButton)
      .Field("VedioImage", &RemindPopup::VedioImage)
      .Handler("OnConfirmClick", &RemindPopup::OnConfirmClick)
      .Handler("OnCancelClick", &RemindPopup::OnCancelClick);
}

void RemindPopup::Init(std::string _describe, std::string _name, Action _confirm, Action _cancel) {
  describe = std::move(_describe);
  confirm = std::move(_name);
  ConfirmCallback = std::move(_confirm);
  CancelCallback = std::move(_cancel);
}

void RemindPopup::Show() {
  GamePage::Show();
  if (Content) {
    // Starting from 0 makes the fade visible again on a reopened popup whose content was left
    // opaque.
    Content->SetAlpha(0);
    Tween::Fade(*Content, 1, kFadeSeconds);
  }
}

void RemindPopup::Refresh() {
  // The confirm key doubles as a switch, so a new key for adverts must be added to this test.
  SetActive(VedioImage.Get(), confirm == "WATCH");
  if (Describe) Describe->SetText(GlobalData::GetText(describe));
  if (ConfirmName) ConfirmName->SetText(GlobalData::GetText(confirm));
  if (CancelName) CancelName->SetText(GlobalData::GetText("CANCEL"));
  if (TitleText) TitleText->SetText(GlobalData::GetText("REMIND_TITLE"));
}

void RemindPopup::OnConfirmClick() {
  UiSound::Confirm();
  // The callback may open this popup again with new ones.
  const Action callback = ConfirmCallback;
  Close();
  if (callback) callback();
}

void RemindPopup::OnCancelClick() {
  UiSound::Cancel();
  // Copied before closing because the callback may call Init, which would replace the member while
  // it runs.
  const Action callback = CancelCallback;
  Close();
  if (callback) callback();
}

void UiManager::ShowRemind(std::string remind, std::string name, Action _confirm, Action _cancel) {
  // The lambda moves from parameters it holds by reference, so it must run before ShowRemind
  // returns.
  ShowPage<RemindPopup>(PageName::RemindPopup, [&](RemindPopup& popup) {
    popup.Init(std::move(remind), std::move(name), std::move(_confirm), std::move(_cancel));
  });
}
