#pragma once

#include <string>
#include <vector>

#include "game/Prelude.h"
#include "game/enemies/EnemyKinds.h"

namespace Kestrune {

class GameScene;
class Player;

enum class SpawnFromType { Grave = 0, Door = 1 };

struct EnemyInfo {
  EnemyType EType = EnemyType::E_TSHIRT;
  int Count = 0;
  SpawnFromType From = SpawnFromType::Grave;
};

struct Round {
  std::vector<EnemyInfo> EnemyInfos;
  float intermission = 0;
};

struct Wave {
  std::vector<Round> Rounds;
  float intermission = 0;
};

struct SpawnConfig {
  std::vector<Wave> Waves;
};

// Reads one level's waves from the older arena plan, "Config/EnemySpawns/Level" in "config.xml".
class GameParametersXML {
 public:
  // `levelNum` counts from 1. A level beyond the plan is one of its last ten, drawn at random; a plan with
  // no such level is empty. With no path the plan is empty. Throws `LegacyConfigError` on a broken file.
  SpawnConfig Load(const std::string* path, int levelNum) const;
};

// The arena spawner of the older wave mode, stripped down: it keeps time and picks spawn points, and
// spawns nothing.
class ArenaTriggerFromConfigScript : public Component {
 public:
  static void Reflect(Schema<ArenaTriggerFromConfigScript>& schema);

  Player* player = nullptr;
  int waveNum = 0;
  GameParametersXML paramXML;
  GameScene* gameScene = nullptr;
  std::vector<Ref<Object>> doors;
  float lastUpdateTime = -1000;
  int currentSpawnIndex = 0;
  float spawnSpeed = 0;
  float timeBetweenWaves = 0;
  float waveStartTime = 0;
  float waveEndTime = 0;
  int currentDoorIndex = 0;
  int doorCount = 0;
  bool levelClear = false;
  SpawnConfig spawnConfigInfo;

  int WaveNum() const { return waveNum; }
  // Works out where an enemy would appear and what it would be called; creates nothing.
  void CreateEnemy(EnemyType type, int spawnNum, int index, Object* enemyTemplate, SpawnFromType from,
                   Object* grave);
  bool EliteSpawn(EnemyType, int, int) const { return false; }
  // The nearest object tagged "Grave", or none when no grave is near enough.
  Object* CalculateGravePosition(const Object& playerTrans) const;

  // What `CreateEnemy` last worked out.
  Vec3 lastSpawnPosition{};
  std::string lastEnemyName;

 private:
  void OnFrame() override;
  // Where each enemy last headed, as a blue sphere.
  void OnAfterFrame() override;
};

// Two reticle speeds set on a scene object and read by nothing.
class WeaponCfg : public Component {
 public:
  static void Reflect(Schema<WeaponCfg>& schema);
  float expandSpeed = 0;
  float shrinkSpeed = 0;
  void ResetData() {}
};

}  // namespace Kestrune
