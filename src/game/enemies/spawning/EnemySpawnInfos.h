#pragma once

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "game/Prelude.h"
#include "game/enemies/EnemyKinds.h"
#include "game/enemies/EnemyParts.h"

namespace Kestrune {

// How a spawned enemy enters the level.
enum class EnemyBornAction { WALK = 0, APPEAR = 1, WAIT = 2, PATROL = 3, SNIPE_PATROL = 4 };

// One enemy to spawn, by kind or random spawn code, with its weight among a trigger's entries.
struct BaseEnemySpawnData {
  static void Reflect(Schema<BaseEnemySpawnData>& schema);

  EnemyType type = EnemyType::E_TSHIRT;
  EnemyBornAction bAction = EnemyBornAction::WALK;
  int startAniID = 0;
  int dataID = -1;
  float wi = 1;
};

// An entry placed in the scene, with its sniper-level route.
struct BaseEnemySpawnInfo : BaseEnemySpawnData {
  static void Reflect(Schema<BaseEnemySpawnInfo>& schema);

  Ref<Object> trans;
  std::vector<Ref<SnipePatrolPointInfo>> snipePatrolInfos;
  float snipePatrolRadius = 3;
  bool keyEnemy = false;
};

struct WaveEnemySpawnInfo : BaseEnemySpawnInfo {
  static void Reflect(Schema<WaveEnemySpawnInfo>& schema);

  float delay = 0;
  bool isBreak = false;
};

struct SceneEnemySpawnInfo : BaseEnemySpawnInfo {
  static void Reflect(Schema<SceneEnemySpawnInfo>& schema);

  int aniID = 0;
  EnemyBornAction bornAction = EnemyBornAction::WAIT;
  EnemyPatrolInfo patrolInfo;
  float wakeupRadius = 0;
  bool hideCollider = false;
};

struct SpawnPointInfo {
  static void Reflect(Schema<SpawnPointInfo>& schema);

  std::string pt_name;
  Ref<Object> trans;
  Ref<Collider> collider;
  bool alwaysSpawn = false;
  bool enableElite = false;
};

}  // namespace Kestrune
