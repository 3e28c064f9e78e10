#pragma once

#include <vector>

#include "game/foundation/GamePage.h"

namespace DataCenter {
struct DialogueData;
}

// Plays a plot's lines of radio talk, one after another, from `index`. Its looks and behaviour come with the
// page's own work; the opener fills these fields.
class DialoguePage : public GamePage {
 public:
  std::vector<DataCenter::DialogueData*> Dialogues;
  int index = 0;
};
