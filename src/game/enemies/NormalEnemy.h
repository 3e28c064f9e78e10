#pragma once

#include "game/enemies/Enemy.h"

namespace Kestrune {

// The ordinary zombies, kinds 0 to 8: they shamble or run at their target and claw it.
class NormalEnemy : public Enemy {
 public:
  void OnAttack() override;
};

// A new enemy of the kind's class; none for a kind without one yet.
std::unique_ptr<Enemy> MakeEnemy(EnemyType type);

}  // namespace Kestrune
