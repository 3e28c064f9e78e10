#include "game/enemies/NormalEnemy.h"

namespace Kestrune {

void NormalEnemy::OnAttack() {
  Enemy::OnAttack();
  SetAnimation(E_ANIMATION::ATTACK);
  PlayAudio("Attack");
}

std::unique_ptr<Enemy> MakeEnemy(EnemyType type) {
  if (type >= EnemyType::E_TSHIRT && type <= EnemyType::E_WOMAN4) return std::make_unique<NormalEnemy>();
  return nullptr;
}

}  // namespace Kestrune
