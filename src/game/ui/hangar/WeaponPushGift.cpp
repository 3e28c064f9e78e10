#include "game/ui/hangar/WeaponPushGift.h"

#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "game/publisher/GameLogManager.h"

REGISTER_COMPONENT(WeaponPushGift);

void WeaponPushGift::Reflect(Schema<WeaponPushGift>& schema) {
  schema.Base<GamePage>().Field("DiamondCount", &WeaponPushGift::DiamondCount);
}

void UiManager::ShowWeaponPush(int id) {
  ShowPage<WeaponPushGift>(PageName::WeaponPushGift, [&](WeaponPushGift& page) {
    GameLogManager::SendPageLog("WeaponPushGift", "null");
    page.Weapon = DataCenter::WeaponDataManager::GetWeaponData(id);
  });
}
