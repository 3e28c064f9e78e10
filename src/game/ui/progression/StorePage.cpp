#include "game/ui/progression/StorePage.h"

#include "game/foundation/UiManager.h"

REGISTER_COMPONENT(StorePage);

void StorePage::Reflect(Schema<StorePage>& schema) {
  schema.Base<GamePage>().Field("PageIndex", &StorePage::PageIndex);
}

void UiManager::ShowStorePage(int index) {
  ShowPage<StorePage>(PageName::StorePage, [&](StorePage& page) { page.PageIndex = index; });
}
