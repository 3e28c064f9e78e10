#include "game/foundation/UiManager.h"

// The weapon offer comes with the hangar's own pages; until then it shows nothing.
void UiManager::ShowWeaponPush(int /*id*/) {}
