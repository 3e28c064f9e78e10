#include "game/enemies/Enemy.h"

#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"

namespace Kestrune {

REGISTER_COMPONENT(Enemy);

void Enemy::RemoveImmediatelyWithCallBack() {
  if (GameScene* scene = GameApp::GetInstance().GetGameScene()) scene->UnregisterEnemy(*this);
  Owner().SetActive(false);
}

}  // namespace Kestrune
