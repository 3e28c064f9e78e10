/*
 * Serves enemy hit points and damage from a table loaded once into shared state. `Start` parses
 * the rows and indexes them by type; the Init calls choose the difficulty column, and the two stat
 * getters read that column through one helper. The column is shared by all enemy types and stays
 * until it is set again, so it has to be chosen before a level's stats are read.
 */
#include "game/foundation/datacenter/EnemyDataManager.h"

#include <algorithm>

#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/DataManager.h"

namespace DataCenter {

void EnemyData::Reflect(Schema<EnemyData>& schema) {
  schema.Field("ID", &EnemyData::ID)
      .Field("Name", &EnemyData::Name)
      .Field("Describe", &EnemyData::Describe)
      .Field("Icon", &EnemyData::Icon)
      .Field("Type", &EnemyData::Type)
      .Field("HP", &EnemyData::HP)
      .Field("Damage", &EnemyData::Damage)
      .Field("Interval", &EnemyData::Interval);
}

void EnemyProbability::Reflect(Schema<EnemyProbability>& schema) {
  schema.Field("Type", &EnemyProbability::Type)
      .Field("Weight", &EnemyProbability::Weight)
      .Field("WeightHard", &EnemyProbability::WeightHard);
}

namespace {

struct Enemies {
  void Start() {
    rows = DataManager::ParseXmlData<EnemyData>("EnemyData", "EnemyDatas", "EnemyData");
    DataManager::ParseXmlData<EnemyProbability>("EnemyWeight", "EnemyWeights", "EnemyWeight");
    // Lookups go by type, so a second row of the same type could never be reached; loading stops
    // with an error instead.
    for (const auto& row : rows) {
      if (!allEnemyData.emplace(row->Type, row.get()).second)
        throw ContentError({std::make_shared<const std::string>(DataManager::TablePath("EnemyData.xml")), 0},
                           fmt::format("two rows of enemy type {}", static_cast<int>(row->Type)));
    }
  }

  std::vector<std::unique_ptr<EnemyData>> rows;
  // Bare pointers into `rows`, which owns the data and must keep its rows as long as this map is
  // used.
  std::map<EnemyDataType, EnemyData*> allEnemyData;
  int dataID = 0;
};

Enemies& State() { return RunState<Enemies>(); }

// Reads the column of the current difficulty; a table that stops short gives its last value rather than
// reading past the row.
float Column(EnemyDataType type, std::vector<int> EnemyData::*values) {
  const auto found = State().allEnemyData.find(type);
  if (found == State().allEnemyData.end()) return 0;
  const std::vector<int>& column = found->second->*values;
  if (column.empty()) return 0;
  // With values 10, 20, 30, column 1 gives 20, column 7 gives 30 and column -1 gives 10. The empty
  // check above must come first, as a clamp to an upper bound of -1 is undefined.
  const int at = std::clamp(State().dataID, 0, static_cast<int>(column.size()) - 1);
  return static_cast<float>(column[at]);
}

}  // namespace

const std::vector<std::unique_ptr<EnemyData>>& EnemyDataManager::EnemyDatas() { return State().rows; }

// Without a current checkpoint the column keeps its earlier value.
void EnemyDataManager::InitEnemyDataByMaxLevel() {
  if (const CheckpointData* current = CheckpointDataManager::GetCurrentCheckpoint())
    State().dataID = current->DataID;
}

void EnemyDataManager::InitEnemyDataByLevel(int levelIndex) { State().dataID = levelIndex; }

int& EnemyDataManager::dataID() { return State().dataID; }

float EnemyDataManager::GetEnemyHp(EnemyDataType type) {
  const float hp = Column(type, &EnemyData::HP);
  // The logged column is the stored one, before `Column` clamps it.
  if (type == EnemyDataType::BOSS_BOMBER || type == EnemyDataType::BOSS_BUTCHER)
    Log::Error("BOSS HP:{}grade ： {}", hp, State().dataID);
  return hp;
}

float EnemyDataManager::GetEnemyDamage(EnemyDataType type) { return Column(type, &EnemyData::Damage); }

}  // namespace DataCenter
