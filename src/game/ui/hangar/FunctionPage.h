#pragma once

#include "game/foundation/GamePage.h"

// The hangar's tabs.
enum class FunctionPageTag { Weapon = 0, Equipment = 1, Talent = 2, Prop = 3 };

// The hangar. Declared for the pages that open it on a tab; the hangar fills it in.
class FunctionPage : public GamePage {
 public:
  static void Reflect(Schema<FunctionPage>& schema);

  // Set by the opener before the page shows.
  FunctionPageTag CurrentTag = FunctionPageTag::Weapon;
};
