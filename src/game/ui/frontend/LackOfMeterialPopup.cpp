/*
 * Tells the player that parts are missing and shows a button for each way to get them. OnActivate
 * hides all the buttons and Refresh turns on those listed in `DropWay`, so activation has to come
 * first. Each way button closes the popup, moves the function page out of the way and opens its
 * own page.
 */
#include "game/ui/frontend/LackOfMeterialPopup.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/ui/frontend/UiSound.h"

REGISTER_COMPONENT(LackOfMeterialPopup);

void LackOfMeterialPopup::Reflect(Schema<LackOfMeterialPopup>& schema) {
  schema.Base<GamePage>()
      .Field("DesTxt", &LackOfMeterialPopup::DesTxt)
      .Field("BtnShopTxt", &LackOfMeterialPopup::BtnShopTxt)
      .Field("BtnLevelTxt", &LackOfMeterialPopup::BtnLevelTxt)
      .Field("OpenBoxTxt", &LackOfMeterialPopup::OpenBoxTxt)
      .Field("canvasGroup", &LackOfMeterialPopup::canvasGroup)
      .Field("Btns", &LackOfMeterialPopup::Btns)
      .Field("DropWay", &LackOfMeterialPopup::DropWay)
      .Handler("OnclickClose", &LackOfMeterialPopup::OnclickClose)
      .Handler("OnclickShop", &LackOfMeterialPopup::OnclickShop)
      .Handler("OnclickLevel", &LackOfMeterialPopup::OnclickLevel)
      .Handler("OnclickOpenBox", &LackOfMeterialPopup::OnclickOpenBox);
}

void LackOfMeterialPopup::OnActivate() {
  if (canvasGroup) {
    canvasGroup->SetAlpha(0);
    Tween::Fade(*canvasGroup, 1, kFadeSeconds);
  }
  if (DesTxt) DesTxt->SetText(GlobalData::GetText("METERIAL_NOENOUGH"));
  if (BtnShopTxt) BtnShopTxt->SetText(GlobalData::GetText("SHOP"));
  if (BtnLevelTxt) BtnLevelTxt->SetText(GlobalData::GetText("LEVEL_DROPDOWN"));
  if (OpenBoxTxt) OpenBoxTxt->SetText(GlobalData::GetText("OPENBOX"));
  // Refresh only ever turns buttons on, so those left from an earlier opening must be cleared
  // here.
  for (const Ref<Object>& button : Btns) SetActive(button.Get(), false);
}

void LackOfMeterialPopup::Refresh() {
  GamePage::Refresh();
  // Each entry is an index into `Btns`: {0, 2} shows the store and the box and leaves the level
  // button hidden. A repeated entry does no harm.
  for (const int way : DropWay) {
    // A way the popup has no button for is a table fault; the others still show.
    if (way < 0 || way >= static_cast<int>(Btns.size())) {
      Log::Warning("No way button {} for a missing part", way);
      continue;
    }
    SetActive(Btns[way].Get(), true);
  }
}

void LackOfMeterialPopup::OnclickClose() {
  UiSound::Confirm();
  Close();
}

void LackOfMeterialPopup::OnclickShop() {
  UiSound::Confirm();
  Close();
  UiManager* ui = UiManager::Instance();
  if (!ui) return;
  // Hidden here and for the box, but closed when going to the maps. If there is no such page, the
  // step is skipped.
  if (GamePage* hangar = ui->GetPage(PageName::FunctionPage)) hangar->Hide();
  ui->ShowStorePage(0);
}

void LackOfMeterialPopup::OnclickLevel() {
  UiSound::Confirm();
  Close();
  UiManager* ui = UiManager::Instance();
  if (!ui) return;
  if (GamePage* hangar = ui->GetPage(PageName::FunctionPage)) hangar->Close();
  ui->ShowPage(PageName::MapsPage);
}

void LackOfMeterialPopup::OnclickOpenBox() {
  UiSound::Confirm();
  UiManager* ui = UiManager::Instance();
  if (!ui) return;
  const DataCenter::CheckpointData* checkpoint = DataCenter::CheckpointDataManager::GetCurrentCheckpoint();
  // No current checkpoint counts as too early. At checkpoint 3 the player gets a short message and
  // the popup stays open, so the other ways can still be chosen; from 4 on the box page opens.
  // This is why Close comes after the check here, unlike in the two handlers above.
  if (!checkpoint || checkpoint->ID < kFirstBoxCheckpoint) {
    ui->ShowMessage(GlobalData::GetText("TIPBOX"), kBoxTipSeconds);
    return;
  }
  Close();
  if (GamePage* hangar = ui->GetPage(PageName::FunctionPage)) hangar->Hide();
  ui->ShowPage(PageName::BoxPage);
}
