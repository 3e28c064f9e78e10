#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/foundation/datacenter/ItemData.h"

namespace DataCenter {

// What a role is priced in.
enum class CurrencyType { None = 0, Gold = 1, Diamond = 2, Cash = 3, DNA = 4 };

// A trait's kind: below 100 a passive bonus, from 100 a close-combat move.
enum class RoleMastery {
  无 = 0,
  血量 = 1,
  移速 = 2,
  手枪 = 3,
  霰弹枪 = 4,
  冲锋枪 = 5,
  自动步枪 = 6,
  拳打 = 101,
  脚踢 = 102
};

// A playable role. Its own `Level` hides the inherited one; the role operations use this one.
struct RoleData : ItemData {
  static void Reflect(Schema<RoleData>& schema);

  CurrencyType PriceType = CurrencyType::None;
  int Price = 0;
  // The `Root` of the role's talent tree.
  int TalentTree = 0;
  int HP = 0;
  int Speed = 0;
  // `RoleAttribute` ids.
  std::vector<int> Attributes;
  int Level = 1;
  // Owned.
  bool Enable = false;
  bool isNew = false;
};

// One trait of a role.
struct RoleAttribute {
  static void Reflect(Schema<RoleAttribute>& schema);

  int ID = 0;
  std::string Name;
  std::string Icon;
  std::string Describe;
  RoleMastery Mastery = RoleMastery::无;
  float Value = 0;
};

struct RoleSaveData {
  static void Reflect(Schema<RoleSaveData>& schema);

  int ID = 0;
  int Level = 0;
  bool Enable = false;
  // Written false: the new mark lasts only for the run.
  bool isNew = false;
};

// The playable roles and their traits, saved under "RoleDatas".
class RoleDataManager {
 public:
  static constexpr int MaxLevel = 20;

  static const std::vector<std::unique_ptr<RoleData>>& Roles();

  static RoleData* GetRoleData(int id);
  static RoleAttribute* GetRoleAttribute(int id);
  // Owns the role; the achievement counts only a role that was not owned.
  static void Unlcok(int id);
  // One level up, never past `MaxLevel`.
  static void Upgrade(int id);
  static void RemoveNewTag(int id);
  // Seconds of the next upgrade: 100 times the square root of the level.
  static int GetUpgradeTime(int id);
  // The role's traits in `Attributes` order: the close-combat moves when `isQTE`, else the others.
  static std::vector<RoleAttribute*> GetAttribute(const RoleData* role, bool isQTE);
  static int GetRoleHp(int id);
};

}  // namespace DataCenter
