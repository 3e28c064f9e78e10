#include "game/foundation/UiManager.h"

// The store comes with its own page; until then it opens as an empty page on the asked tab.
void UiManager::ShowStorePage(int /*tab*/) { ShowPage(PageName::StorePage); }
