#pragma once

#include "game/foundation/GamePage.h"

namespace DataCenter {
struct ItemData;
}

// Shows a single item that was just obtained. Its looks and behaviour come with the page's own work; the
// opener fills these fields.
class ObtainItemPopup : public GamePage {
 public:
  DataCenter::ItemData* item = nullptr;
};
