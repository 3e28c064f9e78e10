/*
 * Shows the award for a new player level and credits it when the player confirms.
 * UiManager::ShowPlayerUpgradePopup, defined here beside the page it opens, copies the award from
 * PlayerDataManager into Golds and Diamonds. OnActivate writes both to the labels, so they have to
 * be filled before it runs. OnConfirmClick then empties the two fields, books what they held and
 * closes the page.
 */
#include "game/ui/progression/PlayerUpgradePopup.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/ui/frontend/UiSound.h"

REGISTER_COMPONENT(PlayerUpgradePopup);

using namespace DataCenter;

void PlayerUpgradePopup::Reflect(Schema<PlayerUpgradePopup>& schema) {
  schema.Base<GamePage>()
      .Field("PopupName", &PlayerUpgradePopup::PopupName)
      .Field("GoldCount", &PlayerUpgradePopup::GoldCount)
      .Field("DiamondCount", &PlayerUpgradePopup::DiamondCount)
      .Field("ConfirmName", &PlayerUpgradePopup::ConfirmName)
      .Field("canvasGroup", &PlayerUpgradePopup::canvasGroup)
      .Handler("OnConfirmClick", &PlayerUpgradePopup::OnConfirmClick);
}

void PlayerUpgradePopup::OnActivate() {
  if (canvasGroup) {
    // Alpha starts at 0 and rises to 1 over one second of unscaled time, so a paused game does not
    // hold the popup invisible.
    canvasGroup->SetAlpha(0);
    Tween::Fade(*canvasGroup, 1, 1).SetUnscaled();
  }
  if (PopupName) PopupName->SetText(GlobalData::GetText("UPGRADE"));
  if (GoldCount) GoldCount->SetText(std::to_string(Golds));
  if (DiamondCount) DiamondCount->SetText(std::to_string(Diamonds));
  if (ConfirmName) ConfirmName->SetText(GlobalData::GetText("CONFIRM"));
}

void PlayerUpgradePopup::OnConfirmClick() {
  UiSound::Confirm();
  // Paid once: a second tap while the popup goes finds the amounts spent.
  const int golds = std::exchange(Golds, 0), diamonds = std::exchange(Diamonds, 0);
  ItemDataManager::SetCurrency(CommonDataType::GOLD, golds);
  ItemDataManager::SetCurrency(CommonDataType::DIAMOND, diamonds);
  if (UiManager* ui = UiManager::Instance()) {
    // A repeated tap arrives here with 0 and 0, so the earning effect is not played a second time.
    if (golds > 0 || diamonds > 0) ui->ShowEarnMoneyEffect(golds, diamonds, 0);
    ui->RefreshTopBar();
  }
  Close();
}

void UiManager::ShowPlayerUpgradePopup() {
  ShowPage<PlayerUpgradePopup>(PageName::PlayerUpgradePopup, [](PlayerUpgradePopup& popup) {
    const auto [golds, diamonds] = PlayerDataManager::GetUpgradeAward();
    popup.Golds = golds;
    popup.Diamonds = diamonds;
  });
}
