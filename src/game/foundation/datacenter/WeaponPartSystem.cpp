/*
 * Loads the upgrade tracks of weapons from a table, lays the saved levels and states over them,
 * and answers lookups of attributes and strength by level. The rows live in one `Parts` object
 * that the public methods reach through `State()`. Row pointers handed out lead into that object,
 * so a change made through one is seen by all later lookups. The two upgrade methods change a row
 * and then save the whole list.
 */
#include "game/foundation/datacenter/WeaponPartSystem.h"

#include "game/foundation/datacenter/AchievementDataManager.h"
#include "game/foundation/datacenter/DataManager.h"
#include "game/foundation/datacenter/Rows.h"

namespace DataCenter {

void WeaponPartData::Reflect(Schema<WeaponPartData>& schema) {
  schema.Field("ID", &WeaponPartData::ID)
      .Field("Name", &WeaponPartData::Name)
      .Field("WeaponID", &WeaponPartData::WeaponID)
      .Field("Type", &WeaponPartData::Type)
      .Field("MaxLevel", &WeaponPartData::MaxLevel)
      .Field("FightingStrength", &WeaponPartData::FightingStrength)
      .Field("Damage", &WeaponPartData::Damage)
      .Field("ShootSpeed", &WeaponPartData::ShootSpeed)
      .Field("Magazines", &WeaponPartData::Magazines)
      .Field("Bullets", &WeaponPartData::Bullets)
      .Field("ReloadingTime", &WeaponPartData::ReloadingTime)
      .Field("Precise", &WeaponPartData::Precise)
      .Field("ScopeTimes", &WeaponPartData::ScopeTimes)
      .Field("RequiredPrice", &WeaponPartData::RequiredPrice)
      .Field("RequiredTime", &WeaponPartData::RequiredTime)
      .Field("Level", &WeaponPartData::Level)
      .Field("State", &WeaponPartData::State);
}

void WeaponPartSaveData::Reflect(Schema<WeaponPartSaveData>& schema) {
  schema.Field("ID", &WeaponPartSaveData::ID)
      .Field("Level", &WeaponPartSaveData::Level)
      .Field("State", &WeaponPartSaveData::State);
}

namespace {

// The parts were the last to be saved and got no key of their own; saves hold them under the empty one.
constexpr std::string_view kSaveKey = "";
constexpr std::string_view kMarker = "InitWeaponPartSystem";

struct Parts {
  void Start() {
    WeaponParts =
        DataManager::ParseXmlData<WeaponPartData>("WeaponPartData", "WeaponPartDatas", "WeaponPartData");
    // The rows must be loaded before this step: `NewGame`, `Save` and `Read` all walk
    // `WeaponParts` and would have nothing to work on in an empty list.
    Rows::OpenProgress(*this, kMarker);
  }

  // A new game's values, before they are first stored.
  void NewGame() { CarryWeaponLevelsOver(); }

  // Weapons kept their level before they had parts; an ordinary weapon's level now lives in its bullets.
  void CarryWeaponLevelsOver() {
    for (const auto& part : WeaponParts) {
      if (part->Type != WeaponPartEnum::BULLET) continue;
      const WeaponData* weapon = WeaponDataManager::GetWeaponData(part->WeaponID);
      // A part of an unknown weapon or of a sniper rifle keeps the level it was loaded with,
      // because no single part stands for a sniper rifle's level.
      if (!weapon || weapon->Type == WeaponType::SNIPER_RIFLE) continue;
      // Weapon level 0 counts as 1. With a `MaxLevel` of 10, weapon levels 0, 7 and 12 become part
      // levels 1, 7 and 10.
      part->Level = Rows::Clamp(weapon->Level == 0 ? 1 : weapon->Level, 0, part->MaxLevel);
      if (part->Level >= part->MaxLevel) part->State = WeaponAttributeState::MAX;
    }
  }

  // Only the id, level and state are stored. Everything else comes from the table again at each
  // start, so changed prices or attributes there also reach existing saves.
  void Save() const {
    Rows::SaveRows<WeaponPartSaveData>(kSaveKey, WeaponParts,
                                       [](const WeaponPartData& part) -> WeaponPartSaveData {
                                         return {.ID = part.ID, .Level = part.Level, .State = part.State};
                                       });
  }

  void Read() {
    Rows::ReadRows<WeaponPartSaveData>(
        kSaveKey, WeaponParts, [](WeaponPartData& part, const WeaponPartSaveData& record) {
          // The table may now have a lower `MaxLevel` than when the record was saved. The clamp
          // keeps the level usable as an index into the attribute arrays.
          part.Level = Rows::Clamp(record.Level, 0, part.MaxLevel);
          part.State = Rows::ClampEnum(record.State, WeaponAttributeState::IDEL, WeaponAttributeState::MAX);
        });
  }

  std::vector<std::unique_ptr<WeaponPartData>> WeaponParts;
};

Parts& State() { return RunState<Parts>(); }

// The pointer leads into `part` itself, so it holds only as long as that row does. A value outside
// the enumeration falls through to null, which `GetAttribute` turns into 0.
const std::vector<int>* ArrayOf(const WeaponPartData& part, WeaponAttribute type) {
  switch (type) {
    case WeaponAttribute::DAMAGE: return &part.Damage;
    case WeaponAttribute::SHOOTSPEED: return &part.ShootSpeed;
    case WeaponAttribute::MAGAZINES: return &part.Magazines;
    case WeaponAttribute::BULLETS: return &part.Bullets;
    case WeaponAttribute::RELOADINGTIME: return &part.ReloadingTime;
    case WeaponAttribute::PRECISE: return &part.Precise;
    case WeaponAttribute::SCOPETIMES: return &part.ScopeTimes;
  }
  return nullptr;
}

}  // namespace

const std::vector<std::unique_ptr<WeaponPartData>>& WeaponPartSystem::WeaponParts() {
  return State().WeaponParts;
}

// Searches the rows in table order; if two share weapon and kind, the first one wins.
WeaponPartData* WeaponPartSystem::GetWaponPartData(int id, WeaponPartEnum part) {
  for (const auto& row : State().WeaponParts) {
    if (row->WeaponID == id && row->Type == part) return row.get();
  }
  return nullptr;
}

int WeaponPartSystem::GetAttribute(const WeaponPartData* part, WeaponAttribute _type, int _level) {
  if (!part) return 0;
  const std::vector<int>* values = ArrayOf(*part, _type);
  return values ? Rows::At(*values, _level) : 0;
}

// Only marks the part as being upgraded and saves that. The level does not move until
// `FinishUpgrade`.
void WeaponPartSystem::StartUpgrade(WeaponPartData* part) {
  if (!part) return;
  part->State = WeaponAttributeState::UPGRADE;
  State().Save();
}

void WeaponPartSystem::FinishUpgrade(WeaponPartData* part) {
  if (!part) return;
  // A second finish of one upgrade (a late advert, a count-down) must not lift the part past its arrays.
  part->Level = std::min(part->Level + 1, part->MaxLevel);
  // With a `MaxLevel` of 5, level 3 becomes 4 and `IDEL`, and level 4 becomes 5 and `MAX`. One
  // more finish stays at 5 and `MAX`.
  part->State = part->Level < part->MaxLevel ? WeaponAttributeState::IDEL : WeaponAttributeState::MAX;
  State().Save();
  AchievementDataManager::SetAchievementValue(AchievementType::WEAPON_UPGRADE, 1);
}

void WeaponPartSystem::GetAllParts(int id, std::vector<WeaponPartData*>& list) {
  list.clear();
  for (const auto& part : State().WeaponParts) {
    if (part->WeaponID == id) list.push_back(part.get());
  }
}

// `level` is the caller's and need not be the part's own, so strengths at other levels can be
// asked too. 40 per level at level 3 gives 120.
int WeaponPartSystem::GetFightStrength(int id, WeaponPartEnum part, int level) {
  const WeaponPartData* row = GetWaponPartData(id, part);
  return row ? level * row->FightingStrength : 0;
}

// Puts every part of the weapon at the same level: parts worth 40 and 25 per level give 130 at
// level 2.
int WeaponPartSystem::GetFightingStrengthTotal(int id, int level) {
  int total = 0;
  for (const auto& part : State().WeaponParts) {
    if (part->WeaponID == id) total += level * part->FightingStrength;
  }
  return total;
}

}  // namespace DataCenter
