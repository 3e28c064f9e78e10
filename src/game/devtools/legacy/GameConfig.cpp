/*
 * Turns the older game's "config.xml" into tables of guns, monsters, levels and avatars, and
 * answers lookups over them. `LoadFromXML` parses the file into a node tree, and `ReadElement`
 * walks it, handing known elements to readers that match attributes by name. A pointer to the
 * latest gun travels with the walk, so upgrade tracks and loot rules join the gun before them. Bad
 * numbers and repeated levels or monsters throw, while unknown names are passed over. Lookups for
 * a single entry return a pointer the tables own, or null.
 */
#include "game/devtools/legacy/GameConfig.h"

#include <fstream>
#include <sstream>

#include "engine/content/Node.h"
#include "engine/platform/Device.h"

namespace Kestrune {
namespace {

// Throws instead of falling back to a default, so a mistyped number cannot pass for a real 0. The
// message gives the line, the attribute and its text.
int ReadInt(const Attribute& attribute) {
  const std::optional<int> value = ParseInt(attribute.value);
  if (!value)
    throw LegacyConfigError(fmt::format("line {}: {}=\"{}\" is no whole number", attribute.location.line,
                                        attribute.name, attribute.value));
  return *value;
}

float ReadReal(const Attribute& attribute) {
  const std::optional<float> value = ParseFloat(attribute.value);
  if (!value)
    throw LegacyConfigError(fmt::format("line {}: {}=\"{}\" is no number", attribute.location.line,
                                        attribute.name, attribute.value));
  return *value;
}

// The words the file uses for gun kinds, built once for the run.
const std::map<std::string, WeaponType, std::less<>>& GunTypeWords() {
  // Words match exactly, capitals included: "Shotgun" does not find "ShotGun".
  static const std::map<std::string, WeaponType, std::less<>> words{
      {"Rifle", WeaponType::AssaultRifle},
      {"ShotGun", WeaponType::ShotGun},
      {"RPG", WeaponType::RocketLauncher},
      {"MachineGun", WeaponType::MachineGun},
      {"Laser", WeaponType::LaserGun},
      {"Sniper", WeaponType::Sniper},
      {"Saw", WeaponType::Saw},
      {"HandGun", WeaponType::HandGun},
      {"GrenadeRifle", WeaponType::GrenadeRifle},
  };
  return words;
}

// Attributes that are not given keep the defaults of `UpgradeConfig`. `maxLevel` is parsed as a
// whole number and only then stored as a float.
std::shared_ptr<UpgradeConfig> ReadUpgrade(const Node& element) {
  auto track = std::make_shared<UpgradeConfig>();
  for (const Attribute& attribute : element.attributes) {
    const std::string_view name = attribute.name;
    if (name == "base")
      track->baseData = ReadReal(attribute);
    else if (name == "upFactor")
      track->upFactor = ReadReal(attribute);
    else if (name == "basePrice")
      track->basePrice = ReadReal(attribute);
    else if (name == "upPriceFactor")
      track->upPriceFactor = ReadReal(attribute);
    else if (name == "maxLevel")
      track->maxLevel = static_cast<float>(ReadInt(attribute));
  }
  return track;
}

// `fromWave` and `toWave` bound the waves for `GetPossibleLootWeapons`, while `giveAtWave` is the
// single wave that `GetUnLockWeapon` looks for. The file's `lootRate` goes into `rate`.
std::shared_ptr<LootConfig> ReadLoot(const Node& element) {
  auto loot = std::make_shared<LootConfig>();
  for (const Attribute& attribute : element.attributes) {
    const std::string_view name = attribute.name;
    if (name == "giveAtWave")
      loot->giveAtWave = ReadInt(attribute);
    else if (name == "fromWave")
      loot->fromWave = ReadInt(attribute);
    else if (name == "toWave")
      loot->toWave = ReadInt(attribute);
    else if (name == "lootRate")
      loot->rate = ReadReal(attribute);
    else if (name == "increaseRate")
      loot->increaseRate = ReadReal(attribute);
  }
  return loot;
}

// Writes into the block `LoadFromXML` made, so a second `Global` element overrides just the
// attributes it names.
void ReadGlobal(const Node& element, GlobalConfig& global) {
  for (const Attribute& attribute : element.attributes) {
    const std::string_view name = attribute.name;
    if (name == "startMoney")
      global.startMoney = ReadInt(attribute);
    else if (name == "startDiamond")
      global.startDiamond = ReadInt(attribute);
    else if (name == "enemyLimit")
      global.enemyLimit = ReadInt(attribute);
    else if (name == "resolution")
      global.resolution = ReadReal(attribute);
  }
}

// Merges into the existing block as `ReadGlobal` does. The file's `armorPrice` fills
// `upgradeArmorPrice`.
void ReadPlayer(const Node& element, PlayerConfig& player) {
  for (const Attribute& attribute : element.attributes) {
    const std::string_view name = attribute.name;
    if (name == "hp")
      player.hp = ReadReal(attribute);
    else if (name == "walkSpeed")
      player.walkSpeed = ReadReal(attribute);
    else if (name == "armorPrice")
      player.upgradeArmorPrice = ReadInt(attribute);
    else if (name == "upPriceFactor")
      player.upPriceFactor = ReadReal(attribute);
    else if (name == "maxArmorLevel")
      player.maxArmorLevel = ReadInt(attribute);
  }
}

// The description is spelled `dis` in the file. A level without an `id` keeps 0, so a second one
// without it is rejected by `ReadElement` as a repeat of level 0.
std::shared_ptr<LevelCfg> ReadLevel(const Node& element) {
  auto level = std::make_shared<LevelCfg>();
  for (const Attribute& attribute : element.attributes) {
    const std::string_view name = attribute.name;
    if (name == "id")
      level->levelID = ReadInt(attribute);
    else if (name == "dis")
      level->desc = attribute.value;
    else if (name == "mission")
      level->mission = attribute.value;
    else if (name == "recommend")
      level->recommend = attribute.value;
    else if (name == "needFight")
      level->needFight = ReadInt(attribute);
    else if (name == "reward")
      level->reward = ReadInt(attribute);
    else if (name == "E_NORMAL")
      level->E_NORMAL = ReadReal(attribute);
    else if (name == "E_NV")
      level->E_NV = ReadReal(attribute);
    else if (name == "E_PAPA")
      level->E_PAPA = ReadReal(attribute);
    else if (name == "E_THROW")
      level->E_THROW = ReadReal(attribute);
    else if (name == "E_ZIBAO")
      level->E_ZIBAO = ReadReal(attribute);
    else if (name == "E_DOG")
      level->E_DOG = ReadReal(attribute);
    else if (name == "E_GUNZI")
      level->E_GUNZI = ReadReal(attribute);
  }
  return level;
}

// The name travels beside the settings because `MonsterConfig` has no field for it; `ReadElement`
// uses it as the table key. Two attributes differ from the fields they fill: `rushRate` sets
// `rushInterval` and `rushAttack` sets `rushAttackDamage`.
std::pair<std::string, std::shared_ptr<MonsterConfig>> ReadMonster(const Node& element) {
  auto monster = std::make_shared<MonsterConfig>();
  std::string monsterName;
  for (const Attribute& attribute : element.attributes) {
    const std::string_view name = attribute.name;
    if (name == "name")
      monsterName = attribute.value;
    else if (name == "damage")
      monster->damage = ReadReal(attribute);
    else if (name == "attackRate")
      monster->attackRate = ReadReal(attribute);
    else if (name == "walkSpeed")
      monster->walkSpeed = ReadReal(attribute);
    else if (name == "hp")
      monster->hp = ReadReal(attribute);
    else if (name == "rushSpeed")
      monster->rushSpeed = ReadReal(attribute);
    else if (name == "rushDamage")
      monster->rushDamage = ReadReal(attribute);
    else if (name == "rushAttack")
      monster->rushAttackDamage = ReadReal(attribute);
    else if (name == "rushRate")
      monster->rushInterval = ReadReal(attribute);
    else if (name == "score")
      monster->score = ReadInt(attribute);
    else if (name == "lootCash")
      monster->lootCash = ReadInt(attribute);
  }
  return {std::move(monsterName), std::move(monster)};
}

std::shared_ptr<WeaponConfig> ReadWeapon(const Node& element) {
  auto weapon = std::make_shared<WeaponConfig>();
  for (const Attribute& attribute : element.attributes) {
    const std::string_view name = attribute.name;
    if (name == "name") {
      weapon->name = attribute.value;
    } else if (name == "type") {
      const auto& words = GunTypeWords();
      // An unknown word is logged, not thrown, so the gun still loads and keeps the type
      // `WeaponConfig` starts with.
      if (auto found = words.find(attribute.value); found != words.end())
        weapon->wType = found->second;
      else
        Log::Error("GunType error");
    } else if (name == "moveSpeedDrag") {
      weapon->moveSpeedDrag = ReadReal(attribute);
    } else if (name == "range") {
      weapon->range = ReadReal(attribute);
    } else if (name == "price") {
      weapon->price = ReadInt(attribute);
    } else if (name == "bulletPrice") {
      weapon->bulletPrice = ReadInt(attribute);
    } else if (name == "initBullet") {
      weapon->initBullet = ReadInt(attribute);
    } else if (name == "bullet") {
      weapon->bullet = ReadInt(attribute);
    } else if (name == "flySpeed") {
      weapon->flySpeed = ReadReal(attribute);
    } else if (name == "startEquip") {
      // The file holds the enum's number, so renumbering `WeaponExistState` would change what
      // existing files mean.
      weapon->startEquip = static_cast<WeaponExistState>(ReadInt(attribute));
    } else if (name == "uiSort") {
      weapon->uiSort = ReadInt(attribute);
    } else if (name == "gunName") {
      weapon->gunName = attribute.value;
    } else if (name == "gunDesc") {
      weapon->gunDesc = attribute.value;
    }
  }
  return weapon;
}

}  // namespace

// Joins plain text, so `path` has to bring its own leading separator: "/save" and "/old/" give
// "/save/old/".
std::filesystem::path LegacyDataFolder(std::string_view path) {
  return std::filesystem::path(Device().saveFolder.string() + std::string(path));
}

Node ReadLegacyConfigFile(std::string_view path) {
  const std::filesystem::path folder = LegacyDataFolder(path);
  // The error from creating the folder is dropped, because opening the file below fails in that
  // case and reports it.
  std::error_code ignored;
  if (!std::filesystem::exists(folder)) std::filesystem::create_directories(folder, ignored);
  Log::Info("path = {}", folder.string());
  // No separator is added here either, so `path` must end in one: "/old/" leads to
  // "old/config.xml", but "/old" to "oldconfig.xml".
  const std::string file = folder.string() + "config.xml";
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw LegacyConfigError("cannot open " + file);
  std::ostringstream text;
  text << stream.rdbuf();
  // Parser failures are rethrown as the type used for a file that cannot be opened, so a caller
  // catches one error for both.
  try {
    return ParseXml(text.str(), file);
  } catch (const std::exception& error) {
    throw LegacyConfigError(error.what());
  }
}

// Use a fresh object for each load: the global and player blocks are replaced, but the tables are
// added to, and a level or monster already there throws. Both blocks are made before the file is
// read, so they exist even when reading fails.
void GameConfig::LoadFromXML(std::string_view path) {
  globalConf = std::make_shared<GlobalConfig>();
  playerConf = std::make_shared<PlayerConfig>();
  const Node root = ReadLegacyConfigFile(path);
  WeaponConfig* current = nullptr;
  ReadElement(root, current);
}

// Element by element in document order; nesting does not matter.
void GameConfig::ReadElement(const Node& element, WeaponConfig*& current) {
  // `current` refers to one pointer shared by the whole walk, so a gun found deep inside one
  // branch is still the current one for the branches after it.
  const std::string_view name = element.name;
  if (name == "Global") {
    ReadGlobal(element, *globalConf);
  } else if (name == "Player") {
    ReadPlayer(element, *playerConf);
  } else if (name == "Avatar") {
    // Avatars carry no id; their place in the file is their identity, and the first becomes avatar
    // 1 in `GetAvatarConfig`.
    auto avatar = std::make_shared<AvatarConfig>();
    for (const Attribute& attribute : element.attributes)
      if (attribute.name == "price") avatar->price = ReadInt(attribute);
    avatarConfTable.push_back(std::move(avatar));
  } else if (name == "LevelCfg") {
    // A `LevelCfg` without attributes adds no level, yet its children are still walked below, so
    // an element of that name can wrap the real levels.
    if (!element.attributes.empty()) {
      std::shared_ptr<LevelCfg> level = ReadLevel(element);
      if (GetLevelCfg(level->levelID))
        throw LegacyConfigError(
            fmt::format("line {}: level {} is given twice", element.location.line, level->levelID));
      levelCfg.push_back(std::move(level));
    }
  } else if (name == "Monster") {
    auto [monsterName, monster] = ReadMonster(element);
    // `emplace` refuses a key that is already there, so the first monster stays in the table. The
    // name is copied, not moved, because the error message still needs it.
    if (!monsterConfTable.emplace(monsterName, std::move(monster)).second)
      throw LegacyConfigError(
          fmt::format("line {}: monster \"{}\" is given twice", element.location.line, monsterName));
  } else if (name == "Weapon") {
    weaponConfTable.push_back(ReadWeapon(element));
    // Points at the gun itself, not at the vector's slot, so it stays valid when the vector grows.
    current = weaponConfTable.back().get();
  } else if (name == "Damage" || name == "Frequency" || name == "Accuracy" || name == "Reload" ||
             name == "Charger" || name == "Loot") {
    // A track or loot rule belongs to the gun above it; with none above there is nothing to give it to.
    if (!current) {
      Log::Warning("line {}: {} comes before any Weapon and is skipped", element.location.line, name);
    } else if (name == "Loot") {
      // A second `Loot` for the same gun replaces the first; the tracks below behave alike.
      current->lootConf = ReadLoot(element);
    } else {
      std::shared_ptr<UpgradeConfig> track = ReadUpgrade(element);
      if (name == "Damage")
        current->damageConf = track;
      else if (name == "Frequency")
        current->attackRateConf = track;
      else if (name == "Accuracy")
        current->accuracyConf = track;
      else if (name == "Reload")
        current->reloadConf = track;
      else
        current->chargerConf = track;
    }
  }
  // Children follow their parent, so a gun is already `current` when the tracks nested inside it
  // are read.
  for (const Node& child : element.children) ReadElement(child, current);
}

// The map compares with `std::less<>`, so the view is looked up without building a string.
MonsterConfig* GameConfig::GetMonsterConfig(std::string_view name) const {
  auto found = monsterConfTable.find(name);
  return found == monsterConfTable.end() ? nullptr : found->second.get();
}

// Gun names are not checked for repeats on loading, so with two alike the first in file order is
// returned.
WeaponConfig* GameConfig::GetWeaponConfig(std::string_view name) const {
  for (const auto& weapon : weaponConfTable)
    if (weapon->name == name) return weapon.get();
  return nullptr;
}

AvatarConfig* GameConfig::GetAvatarConfig(int index) const {
  // With 7 avatars, 1 to 7 give entries 0 to 6, and 0 or 8 give null. The test comes before the
  // cast, which would turn a negative number into a huge index.
  if (index < 1 || index > static_cast<int>(avatarConfTable.size())) return nullptr;
  return avatarConfTable[static_cast<size_t>(index - 1)].get();
}

// Both ends count: a rule from 3 to 5 admits waves 3, 4 and 5. Guns without a loot rule are left
// out. The result shares ownership, so its guns stay alive even if the config goes.
std::vector<std::shared_ptr<WeaponConfig>> GameConfig::GetPossibleLootWeapons(int wave) const {
  std::vector<std::shared_ptr<WeaponConfig>> possible;
  for (const auto& weapon : weaponConfTable)
    if (weapon->lootConf && weapon->lootConf->fromWave <= wave && wave <= weapon->lootConf->toWave)
      possible.push_back(weapon);
  return possible;
}

// The wave must match exactly: a gun given at wave 4 is not found at 5. If two guns name the same
// wave, the first in the file wins.
WeaponConfig* GameConfig::GetUnLockWeapon(int wave) const {
  for (const auto& weapon : weaponConfTable)
    if (weapon->lootConf && weapon->lootConf->giveAtWave == wave) return weapon.get();
  return nullptr;
}

// Also serves `ReadElement` as the test for repeated ids, which it runs before adding a level.
LevelCfg* GameConfig::GetLevelCfg(int levelID) const {
  for (const auto& level : levelCfg)
    if (level->levelID == levelID) return level.get();
  return nullptr;
}

float GameConfig::GetLevelEnemyHp(int /*type*/, int levelID) const {
  const LevelCfg* level = GetLevelCfg(levelID);
  return level ? level->E_NORMAL : 0;
}

RoleAttributes* GameConfig::GetRoleAttribute(AvatarType type) const {
  // A negative value becomes a huge index, so the one comparison covers both ends, and an empty
  // table gives null for every type.
  const auto index = static_cast<size_t>(type);
  return index < roleAttributeConfig.size() ? roleAttributeConfig[index].get() : nullptr;
}

}  // namespace Kestrune
