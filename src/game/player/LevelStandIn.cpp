// The two level services the player calls that the level does not define yet. Each goes away by itself as
// soon as the level's own source exists.
#include "game/battle/GameScene.h"
#include "game/enemies/Enemy.h"

#if !__has_include("game/battle/GameScene.cpp")
namespace Kestrune {

Enemy* GameScene::GetEnemyByID(const std::string& name) const {
  auto found = enemyList.find(name);
  return found == enemyList.end() ? nullptr : found->second.Get();
}

void GameScene::SetPlayingState(PlayingState state) { playingState = state; }

}  // namespace Kestrune
#endif
