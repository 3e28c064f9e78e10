/*
 * Opens the item popup and hands it a plain pointer, so the item must stay alive while it is in
 * use.
 */
#include "game/ui/frontend/ObtainItemPopup.h"

#include "game/foundation/UiManager.h"

REGISTER_COMPONENT(ObtainItemPopup);

void UiManager::ShowObtainItem(DataCenter::ItemData* item) {
  ShowPage<ObtainItemPopup>(PageName::ObtainItemPopup, [&](ObtainItemPopup& popup) { popup.item = item; });
}
