#pragma once

#include <vector>

#include "game/foundation/GamePage.h"

namespace Engine {
class Text;
}

// Shows what a reward gave: item ids and their counts, side by side. Its looks and behaviour come with the
// page's own work; the opener fills these fields.
class AwardPopup : public GamePage {
 public:
  static void Reflect(Schema<AwardPopup>& schema);

  std::vector<int> AwardID;
  std::vector<int> AwardCount;
  Ref<Text> Title;
};
