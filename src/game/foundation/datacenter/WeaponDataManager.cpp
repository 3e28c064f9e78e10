/*
 * Holds the weapons and takes them from locked through fabrication to owned, and works out their
 * attributes and fighting strength. Both measures start from a value in the weapon's row and add
 * what its parts give, with the caller's choice of part level deciding whether the result is the
 * current, highest or initial one. State changes go straight to the save, and those that make a
 * weapon count as owned also tell the store, which may then mark packs as bought. The ranking by
 * strength feeds the store's pushed pack and the choice of trial weapon.
 */
#include "game/foundation/datacenter/WeaponDataManager.h"

#include "game/foundation/datacenter/AchievementDataManager.h"
#include "game/foundation/datacenter/DataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/Rows.h"
#include "game/foundation/datacenter/StoreDataManager.h"
#include "game/foundation/datacenter/WeaponPartSystem.h"

namespace DataCenter {

void WeaponData::Reflect(Schema<WeaponData>& schema) {
  schema.Base<ItemData>()
      .Field("Type", &WeaponData::Type)
      .Field("MaxLevel", &WeaponData::MaxLevel)
      .Field("DebrisID", &WeaponData::DebrisID)
      .Field("RequiredDebris", &WeaponData::RequiredDebris)
      .Field("UnlockType", &WeaponData::UnlockType)
      .Field("UnlockPrice", &WeaponData::UnlockPrice)
      .Field("ProducePrice", &WeaponData::ProducePrice)
      .Field("ProduceTime", &WeaponData::ProduceTime)
      .Field("Parts", &WeaponData::Parts)
      .Field("Damage", &WeaponData::Damage)
      .Field("Precise", &WeaponData::Precise)
      .Field("Speed", &WeaponData::Speed)
      .Field("Magazines", &WeaponData::Magazines)
      .Field("Bullets", &WeaponData::Bullets)
      .Field("ReloadingTime", &WeaponData::ReloadingTime)
      .Field("ScopeTimes", &WeaponData::ScopeTimes)
      .Field("Weight", &WeaponData::Weight)
      .Field("Range", &WeaponData::Range)
      .Field("BasicPower", &WeaponData::BasicPower)
      .Field("UiModel", &WeaponData::UiModel)
      .Field("isNew", &WeaponData::isNew)
      .Field("State", &WeaponData::State);
}

void WeaponSaveData::Reflect(Schema<WeaponSaveData>& schema) {
  schema.Field("ID", &WeaponSaveData::ID)
      .Field("isNew", &WeaponSaveData::isNew)
      .Field("isEquip", &WeaponSaveData::isEquip)
      .Field("DebrisCount", &WeaponSaveData::DebrisCount)
      .Field("State", &WeaponSaveData::State)
      .Field("Level", &WeaponSaveData::Level);
}

namespace {

constexpr std::string_view kSaveKey = "WeaponDatas";
constexpr std::string_view kMarker = "InitWeaponData";
// Until the first trial is over, the trial lends the first weapon of the list.
constexpr std::string_view kFirstTrialKey = "FirstWeaponPush";
constexpr int kStarterWeapons[] = {2001, 2002};
// The upper bound for positions in a weapon's `Parts`, each of which is also used as a
// `WeaponPartEnum` value.
constexpr int kPartKinds = 7;

struct WeaponRows {
  void Start() {
    WeaponTryList = {2005, 2007, 2009, 2010, 2012, 2013, 2014};
    weapons = DataManager::ParseXmlData<WeaponData>("WeaponData", "WeaponDatas", "WeaponData");
    // The weapons have to be in place by now: a new game collects its starter weapons here, which
    // looks them up through `State()`.
    Rows::OpenProgress(*this, kMarker);
  }

  // A new game's values, before they are first stored.
  void NewGame() {
    for (const auto& weapon : weapons) {
      for (int starter : kStarterWeapons) {
        // Goes through the normal way of gaining a weapon, so the achievement and the store's
        // packs take the starters into account too.
        if (weapon->ID == starter) WeaponDataManager::CollectWeapon(weapon->ID);
      }
    }
  }

  // Records hold only what play changes. `isEquip` and `DebrisCount` are not filled in and keep
  // their defaults.
  void Save() const {
    Rows::SaveRows<WeaponSaveData>(kSaveKey, weapons, [](const WeaponData& weapon) -> WeaponSaveData {
      return {.ID = weapon.ID, .isNew = weapon.isNew, .State = weapon.State, .Level = weapon.Level};
    });
  }

  void Read() {
    Rows::ReadRows<WeaponSaveData>(kSaveKey, weapons, [](WeaponData& weapon, const WeaponSaveData& record) {
      weapon.isNew = record.isNew;
      // Keeps the state between the two named ends; a larger stored value becomes 已满级 and is then
      // turned into 待升级 by the loop below.
      weapon.State = Rows::ClampEnum(record.State, WeaponState::未解锁, WeaponState::已满级);
      weapon.Level = Rows::Clamp(record.Level, 0, weapon.MaxLevel);
    });
    // Upgrades and full levels used to be weapon states; both are owned weapons now.
    for (const auto& weapon : weapons) {
      if (weapon->State == WeaponState::升级中) {
        // An upgrade that was under way is granted: level 3 becomes 4, but never above `MaxLevel`.
        // The state changes along with it, so once saved the weapon does not gain a level again at
        // the next start.
        weapon->Level = Rows::Clamp(weapon->Level + 1, 0, weapon->MaxLevel);
        weapon->State = WeaponState::待升级;
      } else if (weapon->State == WeaponState::已满级) {
        weapon->State = WeaponState::待升级;
      }
    }
  }

  std::vector<std::unique_ptr<WeaponData>> weapons;
  std::vector<int> WeaponTryList;
  // Points into `weapons` and owns nothing; null until `SetTryWeapon()` has chosen one.
  WeaponData* TryWeapon = nullptr;
};

WeaponRows& State() { return RunState<WeaponRows>(); }

void Save() { State().Save(); }

int PartValue(const WeaponPartData* part, WeaponAttribute type, int level) {
  return WeaponPartSystem::GetAttribute(part, type, level);
}

// Adds up one attribute over the weapon's parts, with `levelOf` giving the level at which each
// part is read. A null weapon has no parts and gives 0.
template <class LevelOf>
int SumOverParts(const WeaponData* weapon, WeaponAttribute type, LevelOf levelOf) {
  int sum = 0;
  for (const WeaponPartData* part : WeaponDataManager::GetAllParts(weapon))
    sum += PartValue(part, type, levelOf(*part));
  return sum;
}

// `BasicPower` plus each part's strength times its level: 100 with parts of 10 at level 2 and 5 at
// level 3 makes 135. A null weapon gives 0, so the result of a failed lookup can be passed
// straight in.
template <class LevelOf>
int StrengthOverParts(const WeaponData* weapon, LevelOf levelOf) {
  if (!weapon) return 0;
  int strength = weapon->BasicPower;
  for (const WeaponPartData* part : WeaponDataManager::GetAllParts(weapon)) {
    strength += part->FightingStrength * levelOf(*part);
  }
  return strength;
}

// Ranks by current strength and skips only weapons in 未解锁, so one still waiting to be made takes
// part as well. Null when no weapon qualifies.
WeaponData* Strongest(bool sniperRiflesOnly) {
  WeaponData* best = nullptr;
  int bestStrength = 0;
  for (const auto& weapon : State().weapons) {
    if (weapon->State == WeaponState::未解锁) continue;
    if (sniperRiflesOnly && weapon->Type != WeaponType::SNIPER_RIFLE) continue;
    const int strength = WeaponDataManager::GetCurrentFightingStrength(weapon.get());
    // The first candidate is taken whatever its strength; after that only a greater one replaces
    // it, so the earlier row wins a tie.
    if (!best || strength > bestStrength) {
      best = weapon.get();
      bestStrength = strength;
    }
  }
  return best;
}

}  // namespace

const std::vector<std::unique_ptr<WeaponData>>& WeaponDataManager::Weapons() { return State().weapons; }

const std::vector<int>& WeaponDataManager::WeaponTryList() { return State().WeaponTryList; }

WeaponData* WeaponDataManager::GetWeaponData(int id) { return Rows::Find(State().weapons, id); }

// Matches `Prefab`, not the weapon's `Name`.
WeaponData* WeaponDataManager::GetWeaponData(std::string_view _name) {
  for (const auto& weapon : State().weapons) {
    if (weapon->Prefab == _name) return weapon.get();
  }
  return nullptr;
}

void WeaponDataManager::Unlock(int id) { Unlock(GetWeaponData(id)); }

// Opens a locked weapon for fabrication. In any other state nothing happens, so a repeated call
// cannot throw a weapon back to 待制作 or set its new mark again.
void WeaponDataManager::Unlock(WeaponData* weapon) {
  if (!weapon || weapon->State != WeaponState::未解锁) return;
  weapon->State = WeaponState::待制作;
  weapon->isNew = true;
  // Comes after the state change, since the store reads the weapon's state back to see whether a
  // pack is fully owned.
  StoreDataManager::SetGiftPurchased(weapon->ID);
  Save();
}

// Sets the state without looking at the earlier one, so the caller must know that the weapon is
// ready to be made. The same holds for `FinishFabricate()`.
void WeaponDataManager::StartFabricate(int id) {
  if (WeaponData* weapon = GetWeaponData(id)) {
    weapon->State = WeaponState::制作中;
    Save();
  }
}

void WeaponDataManager::FinishFabricate(int id) {
  if (WeaponData* weapon = GetWeaponData(id)) {
    weapon->State = WeaponState::待领取;
    Save();
  }
}

void WeaponDataManager::RemoveNewTag(int id) {
  if (WeaponData* weapon = GetWeaponData(id)) {
    weapon->isNew = false;
    Save();
  }
}

// Makes a weapon the player's own from any state up to 待领取, so starters and directly granted
// weapons skip fabrication. Later states return early, which keeps the achievement from counting
// the same weapon twice. The comparison relies on the order of the `WeaponState` values.
void WeaponDataManager::CollectWeapon(int id) {
  WeaponData* weapon = GetWeaponData(id);
  if (!weapon || weapon->State > WeaponState::待领取) return;
  AchievementDataManager::SetAchievementValue(AchievementType::GAIN_WEAPON, 1);
  weapon->State = WeaponState::待升级;
  StoreDataManager::SetGiftPurchased(weapon->ID);
  Save();
}

// The parts a weapon really has, in order of kind. A 0 in `Parts` means there is none of that
// kind, and a part that the part system does not find is left out, so the result holds no null
// pointers.
std::vector<WeaponPartData*> WeaponDataManager::GetAllParts(const WeaponData* weapon) {
  std::vector<WeaponPartData*> parts;
  if (!weapon) return parts;
  // A row with a short `Parts` array is read only as far as it goes, and entries past the seventh
  // are ignored.
  const int kinds = std::min(kPartKinds, static_cast<int>(weapon->Parts.size()));
  for (int kind = 0; kind < kinds; ++kind) {
    if (weapon->Parts[kind] == 0) continue;
    if (WeaponPartData* part =
            WeaponPartSystem::GetWaponPartData(weapon->ID, static_cast<WeaponPartEnum>(kind))) {
      parts.push_back(part);
    }
  }
  return parts;
}

int WeaponDataManager::GetBasicAttribute(const WeaponData* weapon, WeaponAttribute type) {
  if (!weapon) return 0;
  switch (type) {
    case WeaponAttribute::DAMAGE: return weapon->Damage;
    case WeaponAttribute::SHOOTSPEED: return weapon->Speed;
    case WeaponAttribute::MAGAZINES: return weapon->Magazines;
    case WeaponAttribute::BULLETS: return weapon->Bullets;
    case WeaponAttribute::RELOADINGTIME: return weapon->ReloadingTime;
    case WeaponAttribute::PRECISE: return weapon->Precise;
    case WeaponAttribute::SCOPETIMES: return weapon->ScopeTimes;
  }
  // Reached for a value outside the cases above; a new attribute adds no basic value until it has
  // its own case.
  return 0;
}

// What the parts add at their present levels, without the weapon's own value.
int WeaponDataManager::GetAdditionalAttribute(const WeaponData* weapon, WeaponAttribute type) {
  return SumOverParts(weapon, type, [](const WeaponPartData& part) { return part.Level; });
}

int WeaponDataManager::GetCurrentAttribute(const WeaponData* weapon, WeaponAttribute type) {
  return GetBasicAttribute(weapon, type) + GetAdditionalAttribute(weapon, type);
}

// The weapon's own value with every part at its own `MaxLevel`, which may differ from part to
// part.
int WeaponDataManager::GetMaxAttribute(const WeaponData* weapon, WeaponAttribute type) {
  return GetBasicAttribute(weapon, type) +
         SumOverParts(weapon, type, [](const WeaponPartData& part) { return part.MaxLevel; });
}

// Reads every part at the same given level, whatever its present or highest level is.
int WeaponDataManager::GetAttribute(const WeaponData* weapon, WeaponAttribute type, int level) {
  return GetBasicAttribute(weapon, type) +
         SumOverParts(weapon, type, [level](const WeaponPartData&) { return level; });
}

int WeaponDataManager::GetCurrentFightingStrength(const WeaponData* weapon) {
  return StrengthOverParts(weapon, [](const WeaponPartData& part) { return part.Level; });
}

int WeaponDataManager::GetMaxFightingStrength(const WeaponData* weapon) {
  return StrengthOverParts(weapon, [](const WeaponPartData& part) { return part.MaxLevel; });
}

// Strength with all parts at level 1, which compares weapons regardless of what was spent on them.
int WeaponDataManager::GetInitFightingStrength(const WeaponData* weapon) {
  return StrengthOverParts(weapon, [](const WeaponPartData&) { return 1; });
}

WeaponData* WeaponDataManager::GetMaxFightingWeapon() { return Strongest(false); }

WeaponData* WeaponDataManager::GetMaxFightingSnipeRifle() { return Strongest(true); }

// Chooses the weapon that a trial lends. After the first trial it takes the first locked weapon in
// list order whose initial strength beats that of the player's strongest. If that one has 300,
// 2005 is owned, 2007 has 280 and 2009 has 320, the choice is 2009, even if a later one is
// stronger still.
void WeaponDataManager::SetTryWeapon() {
  WeaponRows& state = State();
  // A preference that was never stored reads as "true", so a new player gets the first trial.
  if (Prefs::GetString(kFirstTrialKey, "true") == "true") {
    // Needs a list with at least one entry, which `Start()` provides.
    state.TryWeapon = GetWeaponData(state.WeaponTryList.front());
    return;
  }
  // The strongest weapon is found by current strength but compared at level 1, so that upgrades do
  // not put the candidates at a disadvantage.
  const int strongest = GetInitFightingStrength(GetMaxFightingWeapon());
  for (int id : state.WeaponTryList) {
    WeaponData* candidate = GetWeaponData(id);
    if (candidate && candidate->State == WeaponState::未解锁 &&
        GetInitFightingStrength(candidate) > strongest) {
      state.TryWeapon = candidate;
      return;
    }
  }
}

WeaponData* WeaponDataManager::GetTryWeapon() { return State().TryWeapon; }

// Appends to `list` without clearing it, so calls for several states can be gathered in one list.
void WeaponDataManager::GetSameStateWeapon(std::vector<WeaponData*>& list, WeaponState state) {
  for (const auto& weapon : State().weapons) {
    if (weapon->State == state) list.push_back(weapon.get());
  }
}

// Adds up the debris held for weapons whose `Quality` lies from `min` to `max`, both included. A
// weapon whose debris item is not found adds nothing.
int WeaponDataManager::GetOwnDebris(int min, int max) {
  int owned = 0;
  for (const auto& weapon : State().weapons) {
    if (weapon->Quality < min || weapon->Quality > max) continue;
    if (const ItemData* debris = ItemDataManager::GetItemData(weapon->DebrisID)) owned += debris->Count;
  }
  return owned;
}

// The debris that all weapons in the same inclusive range require, counting those already owned
// too.
int WeaponDataManager::GetTotalDebris(int min, int max) {
  int needed = 0;
  for (const auto& weapon : State().weapons) {
    if (weapon->Quality >= min && weapon->Quality <= max) needed += weapon->RequiredDebris;
  }
  return needed;
}

}  // namespace DataCenter
