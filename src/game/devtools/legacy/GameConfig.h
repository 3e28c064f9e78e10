#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/Node.h"
#include "game/Prelude.h"
#include "game/player/Player.h"
#include "game/player/weapons/WeaponConfig.h"

namespace Kestrune {

// A configuration file of the older game that cannot be read: missing, malformed, a number that does not
// parse, or an id given twice. What was read before the fault stays loaded.
class LegacyConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the older game kept its files: the save folder, joined to a sub-path with no separator added.
std::filesystem::path LegacyDataFolder(std::string_view path);
// The "config.xml" in `LegacyDataFolder(path)`, making the folder when it is missing. Throws
// `LegacyConfigError`.
Node ReadLegacyConfigFile(std::string_view path);

struct GlobalConfig {
  int startMoney = 0;
  int enemyLimit = 0;
  float resolution = 0;
  int startDiamond = 0;
};

struct PlayerConfig {
  float hp = 0;
  float walkSpeed = 0;
  int upgradeArmorPrice = 0;
  float upPriceFactor = 0;
  int maxArmorLevel = 0;
};

struct AvatarConfig {
  int price = 0;
};

enum class LevelState { Lock = 0, Open = 1, Complete = 2 };

struct LevelCfg {
  int levelID = 0;
  std::string desc;
  std::string mission;
  int needFight = 0;
  int reward = 0;
  std::string recommend;
  float E_NORMAL = 0;
  float E_NV = 0;
  float E_PAPA = 0;
  float E_THROW = 0;
  float E_ZIBAO = 0;
  float E_GUNZI = 0;
  float E_DOG = 0;
  // Set by the game state only; the file has no say.
  LevelState state = LevelState::Lock;
};

struct MonsterConfig {
  float damage = 0;
  float attackRate = 0;
  float walkSpeed = 0;
  float hp = 0;
  float rushInterval = 0;
  float rushDamage = 0;
  float rushSpeed = 0;
  float rushAttackDamage = 0;
  int score = 0;
  int lootCash = 0;
};

struct RoleAttributes {
  AvatarType RoleName = AvatarType::Sam;
  float attribute_1 = 0, attribute_1_add = 0, attribute_1_max = 0;
  int attribute_1_price = 0;
  float attribute_2 = 0, attribute_2_add = 0, attribute_2_max = 0;
  int attribute_2_price = 0;
  float attribute_3 = 0, attribute_3_add = 0, attribute_3_max = 0;
  int attribute_3_price = 0;
  float attribute_4 = 0, attribute_4_add = 0, attribute_4_max = 0;
  int attribute_4_price = 0;
  std::string skill_desc;
  int price = 0;
};

// The older game's configuration, read from one "config.xml".
class GameConfig {
 public:
  std::shared_ptr<GlobalConfig> globalConf;
  std::shared_ptr<PlayerConfig> playerConf;
  std::vector<std::shared_ptr<AvatarConfig>> avatarConfTable;
  std::map<std::string, std::shared_ptr<MonsterConfig>, std::less<>> monsterConfTable;
  std::vector<std::shared_ptr<WeaponConfig>> weaponConfTable;
  std::map<std::string, int, std::less<>> equipConfTable;
  // Nothing fills it.
  std::vector<std::shared_ptr<RoleAttributes>> roleAttributeConfig;
  std::array<float, 4> gunAttributeMax{0, 9999, 0, 0};
  // In the order the file gives them.
  std::vector<std::shared_ptr<LevelCfg>> levelCfg;

  // Reads `ReadLegacyConfigFile(path)`.
  void LoadFromXML(std::string_view path);

  // None when nothing matches.
  MonsterConfig* GetMonsterConfig(std::string_view name) const;
  WeaponConfig* GetWeaponConfig(std::string_view name) const;
  // Avatars count from 1; none outside the table.
  AvatarConfig* GetAvatarConfig(int index) const;
  std::vector<std::shared_ptr<WeaponConfig>> GetPossibleLootWeapons(int wave) const;
  WeaponConfig* GetUnLockWeapon(int wave) const;
  std::vector<std::shared_ptr<WeaponConfig>> GetWeapons() const { return weaponConfTable; }
  std::vector<std::shared_ptr<LevelCfg>> GetLevelCfgs() const { return levelCfg; }
  // None for a level that is not configured.
  LevelCfg* GetLevelCfg(int levelID) const;
  // The level's share of ordinary zombies, whatever the kind asked for; 0 for a level not configured.
  float GetLevelEnemyHp(int type, int levelID) const;
  void GetWeaponAttributeMax() const {}
  void LoadRoleAttributeConfig() {}
  // None: the older game never filled the role table.
  RoleAttributes* GetRoleAttribute(AvatarType type) const;

 private:
  void ReadElement(const Node& element, WeaponConfig*& current);
};

}  // namespace Kestrune
