#include "game/ui/hangar/NewWeaponPage.h"

#include "game/foundation/UiManager.h"
#include "game/publisher/GameLogManager.h"

REGISTER_COMPONENT(NewWeaponPage);

void UiManager::ShowNewWeapon(DataCenter::WeaponData* _weapon) {
  ShowPage<NewWeaponPage>(PageName::NewWeaponPage, [&](NewWeaponPage& page) {
    GameLogManager::SendPageLog("NewWeaponPage", "null");
    page.weapon = _weapon;
  });
}
