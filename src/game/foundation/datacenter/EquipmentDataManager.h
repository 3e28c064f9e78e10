#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/foundation/datacenter/ItemData.h"

namespace DataCenter {

// Locked, unlocked and waiting to be made, being made, made and waiting to be collected, owned, upgrading,
// at full level.
enum class EquipmentState {
  未解锁 = 0,
  待制作 = 1,
  制作中 = 2,
  待领取 = 3,
  待升级 = 4,
  升级中 = 5,
  已满级 = 6
};

// The bonus kind of a piece or a set.
enum class EquipmentAttribute {
  HEALTH = 1,
  MOVE_SPEED = 2,
  DODGE = 3,
  MELEE_DEFENSE = 4,
  EXPLODE_DEFENSE = 5,
  RANGED_DEFENSE = 6,
  ATTACK = 7,
};

// A cap, coat or pair of shoes. The inherited `Level` is the piece's, 0 until it is owned.
struct EquipmentData : ItemData {
  static void Reflect(Schema<EquipmentData>& schema);

  // 1 cap, 2 coat, 3 shoes.
  int Part = 0;
  int SetID = 0;
  ItemUnlockType UnlockType = ItemUnlockType::NONE;
  // A price in the unlock currency, or a charge point for `RMB`.
  int UnlockPrice = 0;
  // Entry 0: making the piece; entry n: the upgrade from level n. Gold and seconds.
  std::vector<int> RequiredPrice;
  std::vector<int> RequiredTime;
  EquipmentAttribute AttributeType = EquipmentAttribute::HEALTH;
  // The bonus at each level, 0 to 5.
  std::vector<int> AttributeValue;
  EquipmentState State = EquipmentState::未解锁;
  bool isNew = false;
};

// What wearing a whole set adds: `Value` per cent more of its kind.
struct EquipmentSetData {
  static void Reflect(Schema<EquipmentSetData>& schema);

  int ID = 0;
  std::string Name;
  EquipmentAttribute Type = EquipmentAttribute::HEALTH;
  float Value = 0;
};

struct EquipmentSaveData {
  static void Reflect(Schema<EquipmentSaveData>& schema);

  int ID = 0;
  bool isNew = false;
  EquipmentState State = EquipmentState::未解锁;
  int Level = 0;
};

// The clothes, their making and upgrades up to level 5, and the sets they form; saved under "EquipmentDatas".
class EquipmentDataManager {
 public:
  static constexpr int MaxLevel = 5;
  static constexpr int MaxProductionLine = 2;

  static const std::vector<std::unique_ptr<EquipmentData>>& Equipments();

  static EquipmentData* GetEquipmentData(int id);
  static EquipmentSetData* GetSetData(int id);

  static void Unlock(int id);
  static void StartFabricate(int id);
  static void FinishFabricate(int id);
  // Owns a piece that is not owned yet, at level 1 at least and marked new.
  static void Collect(int id);
  static void StartUpgrade(int id);
  // One level up, never past `MaxLevel`; full at `MaxLevel`.
  static void FinishUpgrade(int id);
  static void RemoveNewTag(int id);

  // Whether the player wears the piece.
  static bool isEquip(int id);
  // The pieces of a set, by `Part`.
  static std::vector<EquipmentData*> GetSets(int id);
  // How many pieces of the set the player wears.
  static int isSetsActivated(int id);
  // The fighting strength a health piece adds: at full level while it is locked or when `isMax`.
  static int GetFighting(int id, bool isMax);

  static void GetSameStateEquipment(std::vector<EquipmentData*>& list, EquipmentState state);
  // Pieces being made or upgraded.
  static void GetActiveEquipment(std::vector<EquipmentData*>& list);
  static int GetProductionLine();
  static void UseProductionLine();
  static void FinishProductionLine();
};

}  // namespace DataCenter
