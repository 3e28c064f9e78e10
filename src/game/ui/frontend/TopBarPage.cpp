#include "game/ui/frontend/TopBarPage.h"

#include "engine/ui/Controls.h"
#include "game/foundation/UiManager.h"

REGISTER_COMPONENT(TopBarPage);

void TopBarPage::Reflect(Schema<TopBarPage>& schema) {
  schema.Base<GamePage>()
      .Field("BackButton", &TopBarPage::BackButton)
      .Field("EnergyButton", &TopBarPage::EnergyButton)
      .Field("PlayerInfoButton", &TopBarPage::PlayerInfoButton)
      .Field("GoldButton", &TopBarPage::GoldButton)
      .Field("DiamondButton", &TopBarPage::DiamondButton)
      .Field("DNAButton", &TopBarPage::DNAButton)
      .Field("GoldAnchor", &TopBarPage::GoldAnchor)
      .Field("DiamondAnchor", &TopBarPage::DiamondAnchor)
      .Field("DNAAnchor", &TopBarPage::DNAAnchor);
}

void UiManager::ShowTopBar(bool open) {
  if (!TopBar) {
    GamePage& page = GetPage(PageName::TopBar) ? *GetPage(PageName::TopBar) : CreatePage(PageName::TopBar);
    TopBar = &page.Owner().Require<TopBarPage>();
  }
  if (open) {
    TopBar->Owner().MoveFirst();
    TopBar->Show();
  } else {
    TopBar->Hide();
  }
}

void UiManager::SetTopEnable(bool back, bool info) {
  TopBarPage* bar = TopBar.Get();
  if (!bar) return;
  if (bar->BackButton) bar->BackButton->SetInteractable(back);
  CanBack = back;
  for (Selectable* button : {bar->EnergyButton.Get(), bar->PlayerInfoButton.Get(), bar->GoldButton.Get(),
                             bar->DiamondButton.Get(), bar->DNAButton.Get()}) {
    if (button) button->SetInteractable(info);
  }
}

void UiManager::RefreshTopBar() {
  if (TopBarPage* bar = TopBar.Get()) bar->Refresh();
}
