/*
 * Keeps the currency, level, experience and energy readouts in step with the player's data and
 * routes the bar's buttons. Refresh writes the counters and records the currencies in shown_;
 * OnFrame compares those with the current holdings and refreshes on a difference, or when the
 * energy clock has run out. The UiManager methods at the end create the bar on first use, then
 * show, lock or refresh it.
 */
#include "game/ui/frontend/TopBarPage.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/publisher/GameLogManager.h"
#include "game/ui/frontend/UITeachPage.h"
#include "game/ui/frontend/UiSound.h"

REGISTER_COMPONENT(TopBarPage);

using DataCenter::CommonDataType;
using DataCenter::ItemDataManager;

void TopBarPage::Reflect(Schema<TopBarPage>& schema) {
  schema.Base<GamePage>()
      .Field("BackButton", &TopBarPage::BackButton)
      .Field("EnergyButton", &TopBarPage::EnergyButton)
      .Field("PlayerInfoButton", &TopBarPage::PlayerInfoButton)
      .Field("GoldButton", &TopBarPage::GoldButton)
      .Field("DiamondButton", &TopBarPage::DiamondButton)
      .Field("DNAButton", &TopBarPage::DNAButton)
      .Field("BackButtonText", &TopBarPage::BackButtonText)
      .Field("EnergyCount", &TopBarPage::EnergyCount)
      .Field("PlayerLevel", &TopBarPage::PlayerLevel)
      .Field("GoldText", &TopBarPage::GoldText)
      .Field("DiamondText", &TopBarPage::DiamondText)
      .Field("DnaText", &TopBarPage::DnaText)
      .Field("PlayerExp", &TopBarPage::PlayerExp)
      .Field("DiamondRoot", &TopBarPage::DiamondRoot)
      .Field("GoldRoot", &TopBarPage::GoldRoot)
      .Field("DNARoot", &TopBarPage::DNARoot)
      .Field("EnergyProgress", &TopBarPage::EnergyProgress)
      .Handler("OnBackClick", &TopBarPage::OnBackClick)
      .Handler("OnPlayerInfoClick", &TopBarPage::OnPlayerInfoClick)
      .Handler("OnCurrencyClick", &TopBarPage::OnCurrencyClick)
      .Handler("ClickOnEnergy", &TopBarPage::ClickOnEnergy);
}

void TopBarPage::Show() {
  // Drawn below the pages of its layer, and never on a stack.
  Owner().MoveFirst();
  Owner().SetActive(true);
  Refresh();
}

std::array<int, 3> TopBarPage::Held() {
  return {ItemDataManager::GetCurrency(CommonDataType::GOLD),
          ItemDataManager::GetCurrency(CommonDataType::DIAMOND),
          ItemDataManager::GetCurrency(CommonDataType::DNA)};
}

void TopBarPage::Refresh() {
  if (BackButtonText) BackButtonText->SetText(GlobalData::GetText("BACK"));
  shown_ = Held();
  if (GoldText) GoldText->SetText(std::to_string(shown_[0]));
  if (DiamondText) DiamondText->SetText(std::to_string(shown_[1]));
  if (DnaText) DnaText->SetText(std::to_string(shown_[2]));
  const auto& player = DataCenter::PlayerDataManager::Player();
  if (PlayerLevel) PlayerLevel->SetText(std::to_string(player.Level));
  const int needed = DataCenter::PlayerDataManager::GetLevelUpExp();
  // With no experience needed the bar is drawn full instead of dividing by zero; 30 of 120 fills a
  // quarter, and the cast keeps that from rounding down to 0.
  if (PlayerExp) PlayerExp->SetFillAmount(needed > 0 ? static_cast<float>(player.Experience) / needed : 1.f);
  GlobalData* global = GlobalData::Instance();
  // Without GlobalData the energy readout and its clock keep their last values, while the
  // currencies and level are already up to date.
  if (!global) return;
  const int energy = global->GetEnergy();
  SetEnergy(energy);
  isTiming = energy < global->GetMaxEnergy();
  timer = global->GetEnergyRecoveryTime();
}

void TopBarPage::SetEnergy(int count) {
  if (EnergyCount) EnergyCount->SetText(std::to_string(count));
  const GlobalData* global = GlobalData::Instance();
  const int cap = global ? global->GetMaxEnergy() : 0;
  // A cap of 0, which also stands in for a missing GlobalData, empties the bar; 3 of 5 fills it to
  // 0.6.
  if (EnergyProgress) EnergyProgress->SetFillAmount(cap > 0 ? static_cast<float>(count) / cap : 0.f);
}

void TopBarPage::OnFrame() {
  // A changed currency takes the full Refresh, which reloads timer as well, so the countdown is
  // skipped for this frame.
  if (Held() != shown_) {
    Refresh();
    return;
  }
  if (!isTiming) return;
  if (timer > 0) {
    // The frame that uses up the timer does not refresh, the next one does: 0.01 less a delta of
    // 0.016 leaves -0.006, and the following frame reads energy and recovery time afresh.
    timer -= Time::Delta();
  } else {
    Refresh();
  }
}

void TopBarPage::OnBackClick() {
  UiSound::Confirm();
  UiManager* ui = UiManager::Instance();
  if (!ui) return;
  ui->OnBack();
  GamePage* page = ui->GetPage(PageName::UITeachPage);
  // Without a guide page this was an ordinary back press and nothing more is due.
  if (!page) return;
  auto& overlay = page->Owner().Require<UITeachPage>();
  // In these two steps going back is locked, so the call above did nothing and exactly one page closes here.
  if (overlay.type == TeachUIType::TopBar) {
    SetActive(overlay.Button.Get(), false);
    if (GamePage* current = ui->CurrentPage.Get()) current->OnBack();
    // The type has to change before RefreshPage, which lays out whichever step it finds there.
    overlay.type = TeachUIType::Main;
    overlay.RefreshPage();
  } else if (overlay.type == TeachUIType::WeaponUpgradeBack) {
    if (GamePage* current = ui->CurrentPage.Get()) current->OnBack();
    // The Map layout does not call DropButton, so the copied back button is hidden here or it
    // would go on taking taps.
    SetActive(overlay.Button.Get(), false);
    overlay.type = TeachUIType::Map;
    overlay.RefreshPage();
  }
}

void TopBarPage::OnPlayerInfoClick() {
  UiSound::Confirm();
  GameLogManager::SendPageLog("PlayerInfoPage", "null");
  if (UiManager* ui = UiManager::Instance()) ui->ShowPage(PageName::PlayerInfoPage);
}

void TopBarPage::OnCurrencyClick() {
  UiSound::Confirm();
  UiManager* ui = UiManager::Instance();
  // A tap while the store is open only makes the click sound, so the store is never hidden and
  // shown again over itself.
  if (!ui || ui->IsCurrentPage(PageName::StorePage)) return;
  GameLogManager::SendPageLog("StorePage", "null");
  if (GamePage* current = ui->CurrentPage.Get()) current->Hide();
  ui->ShowStorePage(0);
  GameLogManager::SendPageLog("StorePage", "null");
}

void TopBarPage::ClickOnEnergy() {
  UiSound::Confirm();
  GameLogManager::SendPageLog("EnergyShortagePage", "null");
  if (UiManager* ui = UiManager::Instance()) ui->ShowPage(PageName::EnergyShortagePage);
}

void UiManager::ShowTopBar(bool open) {
  if (!TopBar) {
    // The page may exist already without being held in TopBar, so it is looked up before a new one
    // is made.
    GamePage& page = GetPage(PageName::TopBar) ? *GetPage(PageName::TopBar) : CreatePage(PageName::TopBar);
    TopBar = &page.Owner().Require<TopBarPage>();
  }
  if (open) {
    TopBar->Show();
  } else {
    TopBar->Hide();
  }
}

void UiManager::SetTopEnable(bool back, bool info) {
  TopBarPage* bar = TopBar.Get();
  if (!bar) return;
  if (bar->BackButton) bar->BackButton->SetInteractable(back);
  // Set together with the button, but not tied to it: the guide's TopBar step makes the button
  // pressable again by itself and leaves CanBack false.
  CanBack = back;
  for (Selectable* button : {bar->EnergyButton.Get(), bar->PlayerInfoButton.Get(), bar->GoldButton.Get(),
                             bar->DiamondButton.Get(), bar->DNAButton.Get()}) {
    if (button) button->SetInteractable(info);
  }
}

void UiManager::RefreshTopBar() {
  if (TopBarPage* bar = TopBar.Get()) bar->Refresh();
}
