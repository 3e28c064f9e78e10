/*
 * Stores tutorial steps as pairs of id and state, and lays them back over the list in memory.
 * `read` updates steps that are already listed and adds none, so the list must be filled before it
 * is called.
 */
#include "game/foundation/datacenter/GameTeachingSystem.h"

#include "game/foundation/datacenter/DataManager.h"

namespace DataCenter {

void TeachingData::Reflect(Schema<TeachingData>& schema) {
  schema.Field("ID", &TeachingData::ID)
      .Field("Tag", &TeachingData::Tag)
      .Field("Index", &TeachingData::Index)
      .Field("State", &TeachingData::State);
}

void TeachingSaveData::Reflect(Schema<TeachingSaveData>& schema) {
  schema.Field("ID", &TeachingSaveData::ID).Field("State", &TeachingSaveData::State);
}

namespace {

// The same key as the weapon parts, so an empty list must never be written over them.
constexpr std::string_view kSaveKey = "";

struct Teaching {
  std::vector<TeachingData> teachings;
};

}  // namespace

std::vector<TeachingData>& GameTeachingSystem::Teachings() { return RunState<Teaching>().teachings; }

void GameTeachingSystem::save() {
  // Leaves the stored data untouched when there are no steps.
  if (Teachings().empty()) return;
  std::vector<TeachingSaveData> saved;
  for (const TeachingData& step : Teachings()) saved.push_back({.ID = step.ID, .State = step.State});
  DataManager::SaveToJson(kSaveKey, saved);
}

void GameTeachingSystem::read() {
  for (const TeachingSaveData& saved : DataManager::ParseJson<TeachingSaveData>(kSaveKey)) {
    // Steps are matched by id and not by position, so their order may change between runs. A step
    // without a record keeps its state.
    for (TeachingData& step : Teachings()) {
      if (step.ID == saved.ID) step.State = saved.State;
    }
  }
}

}  // namespace DataCenter
