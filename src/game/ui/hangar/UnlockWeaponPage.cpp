#include "game/ui/hangar/UnlockWeaponPage.h"

#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"

REGISTER_COMPONENT(UnlockWeaponPage);

void UiManager::ShowUnLockWeapon(DataCenter::WeaponData* wd) {
  ShowPage<UnlockWeaponPage>(PageName::UnlockWeaponPage, [&](UnlockWeaponPage& page) {
    page.wd = wd;
    if (GlobalData* global = GlobalData::Instance()) global->UnlockShowWd = wd;
  });
}
