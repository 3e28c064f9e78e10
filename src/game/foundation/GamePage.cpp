#include "game/foundation/GamePage.h"

#include "game/foundation/UiManager.h"

REGISTER_COMPONENT(GamePage);

void GamePage::Reflect(Schema<GamePage>& schema) {
  schema.Field("Name", &GamePage::Name).Field("Type", &GamePage::Type).Field("IsAction", &GamePage::IsAction);
}

void GamePage::Init() { Log::Info("Init"); }

void GamePage::Show() {
  if (UiManager* manager = UiManager::Instance()) manager->Stack(*this);
  Owner().MoveLast();
  Owner().SetActive(true);
  Refresh();
}

void GamePage::Hide() { Owner().SetActive(false); }

void GamePage::Close() {
  // Only this page leaves its stack: a popup closing on a timer under newer popups, or a page closed twice,
  // must not take another page with it.
  if (UiManager* manager = UiManager::Instance()) {
    manager->Unstack(*this);
    manager->SetCurrentPage();
  }
  Owner().SetActive(false);
}

void GamePage::OnBack() {
  Close();
  if (UiManager* manager = UiManager::Instance()) {
    if (GamePage* current = manager->CurrentPage.Get()) {
      if (current->Type == PageType::Popup && !manager->PageStack.empty()) {
        GamePage* under = manager->PageStack.back().Get();
        if (under && !under->Owner().IsActiveSelf()) under->Show();
      }
      if (!current->Owner().IsActiveSelf()) current->Show();
    }
  }
  Log::Info("rollPage going Back");
}
