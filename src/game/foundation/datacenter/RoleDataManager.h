#pragma once

#include "game/foundation/datacenter/ItemData.h"

namespace DataCenter {

// Declared for the item grants so far; the role table and its saves fill this in.

struct RoleData : ItemData {
  int Level = 1;
};

class RoleDataManager {
 public:
  static RoleData* GetRoleData(int /*id*/) { return nullptr; }
  static constexpr int MaxLevel = 20;

  static void Unlcok(int /*id*/) {}
  static void Upgrade(int /*id*/) {}
  static int GetUpgradeTime(int /*id*/) { return 0; }
};

}  // namespace DataCenter
