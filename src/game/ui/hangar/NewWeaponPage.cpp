/*
 * Fills a page with one weapon's picture, name, kind and its initial and maximum strength, and
 * closes it on confirmation. UiManager::ShowNewWeapon opens the page and hands it the weapon in
 * the setup callback; Refresh then reads everything from that pointer.
 */
#include "game/ui/hangar/NewWeaponPage.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "game/publisher/GameLogManager.h"

REGISTER_COMPONENT(NewWeaponPage);

using DataCenter::WeaponDataManager;

void NewWeaponPage::Reflect(Schema<NewWeaponPage>& schema) {
  schema.Base<GamePage>()
      .Field("Title", &NewWeaponPage::Title)
      .Field("WeaponName", &NewWeaponPage::WeaponName)
      .Field("WeaponType", &NewWeaponPage::WeaponType)
      .Field("BasicFighting", &NewWeaponPage::BasicFighting)
      .Field("MaxFighting", &NewWeaponPage::MaxFighting)
      .Field("WeaponIcon", &NewWeaponPage::WeaponIcon)
      .Handler("ClickOnConfirm", &NewWeaponPage::ClickOnConfirm);
}

void NewWeaponPage::Refresh() {
  GamePage::Refresh();
  if (Title) Title->SetText(GlobalData::GetText("NEW_WEAPON_TITLE"));
  // Without a weapon only the title is filled in; the remaining texts stay as they were.
  if (!weapon) return;
  if (WeaponIcon) {
    // A weapon without a picture of its own keeps the template's outline of a gun.
    UiManager* ui = UiManager::Instance();
    if (auto picture = ui ? ui->GetSprite(weapon->Icon) : nullptr) WeaponIcon->SetPicture(std::move(picture));
  }
  if (WeaponName) WeaponName->SetText(GlobalData::GetText(weapon->Name));
  // The name of the enum value serves as the text key, so renaming a weapon type also changes the
  // key that is looked up.
  if (WeaponType) WeaponType->SetText(GlobalData::GetText(EnumName(weapon->Type)));
  if (BasicFighting) {
    // The number follows the caption directly, so any space or colon between them has to come from
    // the text itself.
    BasicFighting->SetText(GlobalData::GetText("BASIC_FIGHTING") +
                           std::to_string(WeaponDataManager::GetInitFightingStrength(weapon)));
  }
  if (MaxFighting) {
    MaxFighting->SetText(GlobalData::GetText("MAX_FIGHTING") +
                         std::to_string(WeaponDataManager::GetMaxFightingStrength(weapon)));
  }
}

void NewWeaponPage::ClickOnConfirm() { Close(); }

// The page stores the bare pointer and doesn't own the weapon, so the data must outlive the page's
// use of it.
void UiManager::ShowNewWeapon(DataCenter::WeaponData* _weapon) {
  ShowPage<NewWeaponPage>(PageName::NewWeaponPage, [&](NewWeaponPage& page) {
    GameLogManager::SendPageLog("NewWeaponPage", "null");
    page.SetDisplayWeapon(_weapon);
  });
}
