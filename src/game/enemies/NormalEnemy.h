#pragma once

#include "game/enemies/Enemy.h"

namespace Kestrune {

// The ordinary zombies, kinds 0 to 8: they shamble or run at their target and claw it.
class NormalEnemy : public Enemy {
 public:
  void OnAttack() override;
};

}  // namespace Kestrune
