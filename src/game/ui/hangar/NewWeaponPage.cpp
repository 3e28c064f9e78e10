#include "game/foundation/UiManager.h"

// The notice for a weapon that debris have just built. Its page comes with the hangar; until then nothing is
// shown.
void UiManager::ShowNewWeapon(DataCenter::WeaponData* /*_weapon*/) {}
