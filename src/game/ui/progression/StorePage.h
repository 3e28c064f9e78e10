#pragma once

#include "game/foundation/GamePage.h"

// The shop: four tabs of store entries. Shown on the tab `PageIndex`. Its looks and behaviour come with the
// page's own work; the opener fills these fields.
class StorePage : public GamePage {
 public:
  static void Reflect(Schema<StorePage>& schema);

  // The tab shown.
  int PageIndex = 0;
};
