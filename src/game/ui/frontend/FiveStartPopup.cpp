/*
 * A popup that asks for a rating and offers a way to complain instead. Activation fades it in and
 * fills the texts; each button then plays a sound and hands over to VantorSDK or closes the page.
 */
#include "game/ui/frontend/FiveStartPopup.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/publisher/VantorSDK.h"
#include "game/ui/frontend/UiSound.h"

REGISTER_COMPONENT(FiveStartPopup);

void FiveStartPopup::Reflect(Schema<FiveStartPopup>& schema) {
  schema.Base<GamePage>()
      .Field("TitleTxt", &FiveStartPopup::TitleTxt)
      .Field("DesTxt", &FiveStartPopup::DesTxt)
      .Field("AdviceTxt", &FiveStartPopup::AdviceTxt)
      .Field("BuyTxt", &FiveStartPopup::BuyTxt)
      .Field("canvasGroup", &FiveStartPopup::canvasGroup)
      .Handler("OnclickAdvice", &FiveStartPopup::OnclickAdvice)
      .Handler("OnclickYes", &FiveStartPopup::OnclickYes)
      .Handler("OnclickClose", &FiveStartPopup::OnclickClose);
}

void FiveStartPopup::OnActivate() {
  // From whatever alpha it was left at.
  if (canvasGroup) Tween::Fade(*canvasGroup, 1, kFadeSeconds).SetUnscaled();
  // The texts are looked up on each activation rather than kept, so a changed language would show
  // the next time it opens.
  if (DesTxt) DesTxt->SetText(GlobalData::GetText("FIVESTAR"));
  if (AdviceTxt) AdviceTxt->SetText(GlobalData::GetText("ADVICE"));
  if (BuyTxt) BuyTxt->SetText(GlobalData::GetText("CONFIRM"));
  if (TitleTxt) TitleTxt->SetText(GlobalData::GetText("PARTICIPATION"));
}

// This and OnclickYes leave the popup open; only OnclickClose closes it.
void FiveStartPopup::OnclickAdvice() {
  UiSound::Confirm();
  VantorSDK::showComplaintDialog();
}

void FiveStartPopup::OnclickYes() {
  UiSound::Confirm();
  VantorSDK::jumpToGP();
}

void FiveStartPopup::OnclickClose() {
  UiSound::Confirm();
  Close();
}
