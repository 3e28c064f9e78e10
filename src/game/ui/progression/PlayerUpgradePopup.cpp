#include "game/ui/progression/PlayerUpgradePopup.h"

#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/PlayerDataManager.h"

REGISTER_COMPONENT(PlayerUpgradePopup);

void UiManager::ShowPlayerUpgradePopup() {
  ShowPage<PlayerUpgradePopup>(PageName::PlayerUpgradePopup, [](PlayerUpgradePopup& popup) {
    const auto [golds, diamonds] = DataCenter::PlayerDataManager::GetUpgradeAward();
    popup.Golds = golds;
    popup.Diamonds = diamonds;
  });
}
