#pragma once

#include "game/foundation/GamePage.h"

// A survivor's page. Declared for the lobby stations that open it; the role pages fill it in.
class RolePage : public GamePage {
 public:
  static void Reflect(Schema<RolePage>& schema);

  // Which survivor it shows: 0 tech, 1 prop, 2 weapon.
  int selectIndex = 0;
};
