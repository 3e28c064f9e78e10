#pragma once

#include <vector>

#include "game/Prelude.h"

namespace DataCenter {

struct TeachingData {
  static void Reflect(Schema<TeachingData>& schema);

  int ID = 0;
  int Tag = 0;
  int Index = 0;
  int State = 0;
};

struct TeachingSaveData {
  static void Reflect(Schema<TeachingSaveData>& schema);

  int ID = 0;
  int State = 0;
};

// Tutorial progress by step. The guide keeps its own flags, so nothing fills this list yet.
class GameTeachingSystem {
 public:
  static std::vector<TeachingData>& Teachings();
  static TeachingData* GetTeaching() { return nullptr; }
  static void save();
  static void read();
};

}  // namespace DataCenter
