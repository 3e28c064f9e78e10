/*
 * Asks for consent to a payment and then carries it out. ShowPayPromot passes in the currency,
 * price, text and action, from which activation writes the question, and confirming takes the
 * price and runs the action.
 */
#include "game/ui/frontend/PayPromptPopup.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/ui/frontend/UiSound.h"

REGISTER_COMPONENT(PayPromptPopup);

using DataCenter::ItemDataManager;

void PayPromptPopup::Reflect(Schema<PayPromptPopup>& schema) {
  schema.Base<GamePage>()
      .Field("canvasGroup", &PayPromptPopup::canvasGroup)
      .Field("Describe", &PayPromptPopup::Describe)
      .Field("Cancel", &PayPromptPopup::Cancel)
      .Field("Sure", &PayPromptPopup::Sure)
      .Handler("OnclickSure", &PayPromptPopup::OnclickSure)
      .Handler("OnCloseClick", &PayPromptPopup::OnCloseClick);
}

void PayPromptPopup::OnActivate() {
  if (canvasGroup) {
    canvasGroup->SetAlpha(0);
    Tween::Fade(*canvasGroup, 1, kFadeSeconds);
  }
  if (Sure) Sure->SetText(GlobalData::GetText("CONFIRM"));
  if (Cancel) Cancel->SetText(GlobalData::GetText("CANCEL"));
  if (Describe) {
    // No space is put between the currency's name and `SomeThing`, so the texts must bring their
    // own.
    Describe->SetText(GlobalData::GetText("WILL_COST") + std::to_string(Count) + " " +
                      GlobalData::GetText(EnumName(currencyType)) + SomeThing + "?");
  }
}

void PayPromptPopup::OnclickSure() {
  UiSound::Confirm();
  // Copied because the action may open this popup again, which would replace the field during the
  // call.
  const Action pay = action;
  // A balance equal to the price is enough.
  const bool affordable = ItemDataManager::GetCurrency(currencyType) >= Count;
  Close();
  // With too little currency the popup just closes: nothing is taken and the action does not run.
  if (!affordable) return;
  // The amount is a change, not a new total: a price of 50 passes -50.
  ItemDataManager::SetCurrency(currencyType, -Count);
  if (pay) pay();
  // Comes after the action, so the bar also shows what that changed.
  if (UiManager* ui = UiManager::Instance()) ui->RefreshTopBar();
}

void PayPromptPopup::OnCloseClick() {
  UiSound::Confirm();
  Close();
}

void UiManager::ShowPayPromot(DataCenter::CommonDataType type, int num, std::string content, Action action) {
  ShowPage<PayPromptPopup>(PageName::PayPromptPopup, [&](PayPromptPopup& popup) {
    popup.currencyType = type;
    popup.Count = num;
    popup.SomeThing = std::move(content);
    popup.action = std::move(action);
  });
}
