#pragma once

#include "game/foundation/datacenter/ItemData.h"

namespace DataCenter {

// Declared for the item grants so far; the role table and its saves fill this in.

struct RoleData : ItemData {};

class RoleDataManager {
 public:
  static RoleData* GetRoleData(int /*id*/) { return nullptr; }
  static void Unlcok(int /*id*/) {}
};

}  // namespace DataCenter
