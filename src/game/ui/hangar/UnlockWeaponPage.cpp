/*
 * Shows the weapon just unlocked and sends the player on from there. UiManager::ShowUnLockWeapon
 * puts the same weapon in the page's wd and in GlobalData::UnlockShowWd; the second outlives the
 * popup and tells the weapon panel which row to open on.
 */
#include "game/ui/hangar/UnlockWeaponPage.h"

#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "game/ui/frontend/UiSound.h"
#include "game/ui/hangar/FunctionPage.h"

REGISTER_COMPONENT(UnlockWeaponPage);

void UnlockWeaponPage::Reflect(Schema<UnlockWeaponPage>& schema) {
  schema.Base<GamePage>()
      .Field("Content", &UnlockWeaponPage::Content)
      .Field("NameTxt", &UnlockWeaponPage::NameTxt)
      .Field("Icon", &UnlockWeaponPage::Icon)
      .Field("Sure", &UnlockWeaponPage::Sure)
      .Field("Cancel", &UnlockWeaponPage::Cancel)
      .Field("Title", &UnlockWeaponPage::Title)
      .Handler("OnclickSure", &UnlockWeaponPage::OnclickSure)
      .Handler("OnclickCancel", &UnlockWeaponPage::OnclickCancel);
}

void UnlockWeaponPage::Refresh() {
  GamePage::Refresh();
  if (Title) Title->SetText(GlobalData::GetText("SUCCESS_UNLOCK"));
  if (Sure) Sure->SetText(GlobalData::GetText("CONFIRM"));
  if (Cancel) Cancel->SetText(GlobalData::GetText("CANCEL"));
  // Without a weapon the captions are set and the name and picture stay as they were.
  if (!wd) return;
  if (NameTxt) NameTxt->SetText(GlobalData::GetText(wd->Name));
  UiManager* ui = UiManager::Instance();
  if (Icon && ui) {
    if (auto picture = ui->GetSprite(wd->Icon)) Icon->SetPicture(std::move(picture));
  }
}

// Closes itself first, so that GetCurrentPage means the page below and not this popup; that page
// is then hidden. With firstWeapon at 0 or 1 the hangar opens on its weapon tab, and UnlockShowWd
// stays set for WeaponPanel::CheckNewUnlock to use and clear. From 2 up the main page opens and
// UnlockShowWd is dropped here.
void UnlockWeaponPage::OnclickSure() {
  UiSound::Confirm();
  Close();
  UiManager* ui = UiManager::Instance();
  GlobalData* global = GlobalData::Instance();
  if (!ui || !global) return;
  if (GamePage* under = ui->GetCurrentPage()) under->Hide();
  if (global->firstWeapon < kWeaponGuidePending) {
    ui->ShowPage(PageName::FunctionPage, [](GamePage& page) {
      if (auto* hangar = page.Owner().Get<FunctionPage>()) hangar->CurrentTag = FunctionPageTag::Weapon;
    });
    ui->ShowTopBar(true);
  } else {
    ui->ShowPage(PageName::MainPage);
    global->UnlockShowWd = nullptr;
  }
}

void UnlockWeaponPage::OnclickCancel() {
  UiSound::Confirm();
  if (GlobalData* global = GlobalData::Instance()) global->UnlockShowWd = nullptr;
  Close();
}

void UnlockWeaponPage::OnBack() { OnclickCancel(); }

void UiManager::ShowUnLockWeapon(DataCenter::WeaponData* wd) {
  ShowPage<UnlockWeaponPage>(PageName::UnlockWeaponPage, [&](UnlockWeaponPage& page) {
    page.wd = wd;
    if (GlobalData* global = GlobalData::Instance()) global->UnlockShowWd = wd;
  });
}
