#pragma once

#include <memory>
#include <vector>

#include "game/foundation/datacenter/ItemData.h"

namespace DataCenter {

// Fragments that unlock a weapon or a prop once enough are collected. `Count` is the number collected.
struct DebrisData : ItemData {
  static void Reflect(Schema<DebrisData>& schema);

  // The weapon or prop it builds.
  int ItemID = 0;
  // It may drop once the current checkpoint's `ID` is above this.
  int DropLevel = 0;
  int Weight = 0;
};

struct DebrisSaveData {
  static void Reflect(Schema<DebrisSaveData>& schema);

  int ID = 0;
  int Count = 0;
};

// Saved under "DebrisDatas".
class DebrisDataManager {
 public:
  static const std::vector<std::unique_ptr<DebrisData>>& Debris();
  static DebrisData* GetDebrisData(int id);
  // Adds `num` and unlocks the target once enough are collected; shows the new weapon outside a level.
  static void CollcetDebris(int id, int num);
  // Whether more of it still helps: its target is a locked weapon or prop.
  static bool IsDebrisEffective(int id);
  // Appends the debris that may drop now.
  static void SetCanDropDebris(std::vector<DebrisData*>& list);
  static bool HasDebris();
  static int GetTotalDebrisCount();
  static int GetCurrentDebrisCount();
  // Draws one of the debris that may drop, by weight, and grants it; none when none may drop.
  static DebrisData* CollectDropDebris();
  // Debris of weapons the player has unlocked, of one quality or of all for 0.
  static std::vector<DebrisData*> GetWeaponDebrisList(int quality);
  static ItemData* GetItemByDebris(int id);
};

}  // namespace DataCenter
