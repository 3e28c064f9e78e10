#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/datacenter/ItemData.h"

namespace DataCenter {

struct WeaponPartData;

// The kind of a weapon row. The hit that a gun deals names a kind of its own.
enum class WeaponType {
  PISTOL = 1,
  SHOTGUN = 2,
  SUBMACHINE_GUN = 3,
  AUTOMATIC_RIFLE = 4,
  HEAVY_MACHINE_GUN = 5,
  BOW = 6,
  GRENADE_LAUNCHER = 7,
  SNIPER_RIFLE = 8,
};

// Locked, unlocked and waiting to be made, being made, made and waiting to be collected, owned. Owned weapons
// stay at 待升级; the last two states come only from old saves, which the read converts.
enum class WeaponState { 未解锁 = 0, 待制作 = 1, 制作中 = 2, 待领取 = 3, 待升级 = 4, 升级中 = 5, 已满级 = 6 };

// The seven upgrade tracks a weapon may have, in the order of its `Parts` array.
enum class WeaponPartEnum {
  BULLET = 0,
  BARREL = 1,
  GUNSIGHT = 2,
  MAGAZINE = 3,
  GUNSTOCK = 4,
  BOLT = 5,
  SILENCER = 6
};

// The attributes a weapon's base values and its parts' arrays share.
enum class WeaponAttribute {
  DAMAGE = 0,
  SHOOTSPEED = 1,
  MAGAZINES = 2,
  BULLETS = 3,
  RELOADINGTIME = 4,
  PRECISE = 5,
  SCOPETIMES = 6,
};

// One weapon. The inherited `Level` is its level and `Prefab` the gun it makes.
struct WeaponData : ItemData {
  static void Reflect(Schema<WeaponData>& schema);

  WeaponType Type = WeaponType::PISTOL;
  int MaxLevel = 0;
  int DebrisID = 0;
  int RequiredDebris = 0;
  ItemUnlockType UnlockType = ItemUnlockType::NONE;
  // A price in the unlock currency, or a charge point for `RMB`.
  int UnlockPrice = 0;
  int ProducePrice = 0;
  int ProduceTime = 0;
  // One entry per `WeaponPartEnum`; non-zero where the weapon has that part.
  std::vector<int> Parts;
  int Damage = 0;
  int Precise = 0;
  // Milliseconds between shots.
  int Speed = 0;
  int Magazines = 0;
  int Bullets = 0;
  // Milliseconds.
  int ReloadingTime = 0;
  int ScopeTimes = 0;
  int Weight = 0;
  int Range = 0;
  int BasicPower = 0;
  std::string UiModel;
  bool isNew = false;
  WeaponState State = WeaponState::未解锁;
};

struct WeaponSaveData {
  static void Reflect(Schema<WeaponSaveData>& schema);

  int ID = 0;
  bool isNew = false;
  // Kept in the save for older readers; always false.
  bool isEquip = false;
  // Kept in the save for older readers; always 0.
  int DebrisCount = 0;
  WeaponState State = WeaponState::未解锁;
  int Level = 0;
};

// The weapon rows with their ownership, saved under "WeaponDatas"; their attributes and fighting strength
// with the parts at their levels; and the weapon offered for the trial level.
class WeaponDataManager {
 public:
  static const std::vector<std::unique_ptr<WeaponData>>& Weapons();
  static const std::vector<int>& WeaponTryList();

  // None for an unknown id or gun name.
  static WeaponData* GetWeaponData(int id);
  static WeaponData* GetWeaponData(std::string_view _name);

  // A locked weapon becomes unlocked for production, marked new. Any other changes nothing.
  static void Unlock(int id);
  static void Unlock(WeaponData* weapon);
  static void StartFabricate(int id);
  static void FinishFabricate(int id);
  static void RemoveNewTag(int id);
  // Owns a weapon that is not owned yet: this is how weapons are granted and produced ones collected.
  static void CollectWeapon(int id);

  // The weapon's part rows in `WeaponPartEnum` order, one per non-zero entry of `Parts` that has a row.
  static std::vector<WeaponPartData*> GetAllParts(const WeaponData* weapon);

  // The base value; the parts' values at their levels; the two together; with every part at its highest
  // level; with every part at `level`. An attribute outside the enumeration is 0.
  static int GetBasicAttribute(const WeaponData* weapon, WeaponAttribute type);
  static int GetAdditionalAttribute(const WeaponData* weapon, WeaponAttribute type);
  static int GetCurrentAttribute(const WeaponData* weapon, WeaponAttribute type);
  static int GetMaxAttribute(const WeaponData* weapon, WeaponAttribute type);
  static int GetAttribute(const WeaponData* weapon, WeaponAttribute type, int level);

  // `BasicPower` and the parts' strength at their levels, at their highest levels, and at level 1.
  static int GetCurrentFightingStrength(const WeaponData* weapon);
  static int GetMaxFightingStrength(const WeaponData* weapon);
  static int GetInitFightingStrength(const WeaponData* weapon);

  // The strongest weapon that is not locked (the earlier row on a tie); none when every one is.
  static WeaponData* GetMaxFightingWeapon();
  static WeaponData* GetMaxFightingSnipeRifle();

  // Chooses the weapon that the trial level lends: the first of the list until the first trial is over,
  // then the first locked one stronger than the player's best. Called when the chapter map opens.
  static void SetTryWeapon();
  static WeaponData* GetTryWeapon();

  static void GetSameStateWeapon(std::vector<WeaponData*>& list, WeaponState state);
  // Debris owned and needed over the weapons whose `Quality` is within [min, max].
  static int GetOwnDebris(int min, int max);
  static int GetTotalDebris(int min, int max);
};

}  // namespace DataCenter
