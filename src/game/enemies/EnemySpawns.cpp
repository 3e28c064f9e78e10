#include "game/enemies/EnemySpawns.h"

namespace Kestrune {
REGISTER_COMPONENT(BaseEnemySpawn);
REGISTER_COMPONENT(EnemySpawnManager);
}  // namespace Kestrune
