#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/Prelude.h"

namespace DataCenter {

// The key of the enemy statistics.
enum class EnemyDataType {
  NONE = 0,
  NORMAL = 1,
  RED_EYE = 2,
  ARMORED = 3,
  ARMED = 4,
  BUTCHER = 5,
  BOMBER = 6,
  SPITTER = 7,
  DESPOT = 8,
  BOSS_BOMBER = 9,
  BOSS_BUTCHER = 10,
  BOMBER2 = 11,
  DATATYPE_NUM = 12,
};

struct EnemyData {
  static void Reflect(Schema<EnemyData>& schema);

  int ID = 0;
  std::string Name;
  std::string Describe;
  std::string Icon;
  EnemyDataType Type = EnemyDataType::NONE;
  // By difficulty column (a checkpoint's `DataID`).
  std::vector<int> HP;
  std::vector<int> Damage;
  int Interval = 0;
};

// A row of "EnemyWeight", which is read and not used.
struct EnemyProbability {
  static void Reflect(Schema<EnemyProbability>& schema);

  EnemyDataType Type = EnemyDataType::NONE;
  std::vector<int> Weight;
  std::vector<int> WeightHard;
};

// Enemy hit points and damage, by kind and by the difficulty column of the level being played.
class EnemyDataManager {
 public:
  static const std::vector<std::unique_ptr<EnemyData>>& EnemyDatas();

  // Takes the difficulty column of the current checkpoint.
  static void InitEnemyDataByMaxLevel();
  static void InitEnemyDataByLevel(int levelIndex);
  static int& dataID();

  // 0 for a kind without a row; a column past the row's last reads its last.
  static float GetEnemyHp(EnemyDataType type);
  static float GetEnemyDamage(EnemyDataType type);

  static EnemyData* GetEnemyData(int /*id*/) { return nullptr; }
  static EnemyData* GetEnemyData(std::string_view /*name*/) { return nullptr; }
  static std::vector<EnemyData*> GetSameTypeEnemies(EnemyDataType /*type*/) { return {}; }
};

}  // namespace DataCenter
