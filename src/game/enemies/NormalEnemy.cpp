/*
 * Adds the attack animation and sound to the shared Enemy attack.
 */
#include "game/enemies/NormalEnemy.h"

namespace Kestrune {

void NormalEnemy::OnAttack() {
  Enemy::OnAttack();
  SetAnimation(E_ANIMATION::ATTACK);
  PlayAudio("Attack");
}

}  // namespace Kestrune
