#pragma once

#include "game/foundation/GamePage.h"

namespace Engine {
class Text;
}

// Tells the player that a daily mission is done. Its looks and behaviour come with the page's own work; the
// opener fills these fields.
class DayTaskPopup : public GamePage {
 public:
  static void Reflect(Schema<DayTaskPopup>& schema);

  Ref<Text> TitleTxt;
};
