#pragma once

#include <functional>

#include "game/Prelude.h"
#include "game/battle/scene/BindLevel.h"

namespace Kestrune {

// A spawner bound to some levels of the scene. Declared with the least the level calls; the enemies' issue
// fills in spawn points, waves and sleepers.
class BaseEnemySpawn : public SceneBindAble {
 public:
  // A wave's spawner calls this when its last enemy dies.
  std::function<void()> OnAllEnemyDie;

  void DoActive(int levelIndex) override { activated = CanUse(levelIndex); }
  bool IsActivated() const { return activated; }

 private:
  bool activated = false;
};

// The level's spawning. Declared with the least the level calls; the enemies' issue fills it in.
class EnemySpawnManager : public Component {
 public:
  void DoLogic(float /*deltaTime*/) {}
  // Spawn entries not yet made into enemies; with `keyOnly`, only key enemies.
  int GetEnemyNotCreated(bool /*keyOnly*/ = false) const { return 0; }
  void RemoveAllEnemySpawnInScene() { removedTriggered = true; }
  bool RemovedTriggered() const { return removedTriggered; }

 private:
  bool removedTriggered = false;
};

}  // namespace Kestrune
