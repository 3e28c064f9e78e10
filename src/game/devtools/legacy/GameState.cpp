/*
 * Holds the older game's money, avatars, level progress and guns in memory, filled from one shared
 * configuration. Init sets the starting values, while InitLevelData and InitWeapons each run
 * behind a flag of their own; until they have run, level lookups find nothing and gun queries see
 * an empty list. Balance changes after setup raise CashNum or DiamondNum once the new value is
 * stored. The gun list owns the guns, and the battle slots refer to them by index into it. Avatar
 * texts and loading tips close the file.
 */
#include "game/devtools/legacy/GameState.h"

#include "game/battle/DynamicData.h"
#include "game/player/weapons/WeaponFactory.h"
#include "game/ui/progression/DailyTaskMgr.h"

namespace Kestrune {
namespace {
constexpr int kStartMarker = 100;

// What is spent counts toward the day's spending task, and is kept at once.
void CountSpending(DailyTask task, int delta) {
  // Gains and zero changes stop here. A change of -50 reaches the task as 50, so the day's total
  // only grows.
  if (delta >= 0) return;
  if (DailyTaskMgr* tasks = DailyTaskMgr::Instance()) tasks->AddDailyTaskNum(task, -delta, true);
}
}  // namespace

GameState::GameState(std::shared_ptr<const GameConfig> config) : gConfig(std::move(config)) {
  // The check reads gConfig because config has already been moved from and is null by now.
  if (!gConfig) throw LegacyConfigError("the game state needs a loaded configuration");
  Log::Info("create game state");
}

void GameState::Init() {
  if (inited) return;
  Log::Info("game state init");
  // Without a global section both balances start at 0. They are written directly, so no event is
  // raised and a listener has to read the starting balance itself.
  cash = gConfig->globalConf ? gConfig->globalConf->startMoney : 0;
  diamond = gConfig->globalConf ? gConfig->globalConf->startDiamond : 0;
  MusicOn = EffectOn = true;
  infectionRate.fill(kStartMarker);
  Avatar = AvatarType::Sam;
  TryWeaponIndex = -1;
  // The fill must come before the line for Sam; the other way round would put the starting avatar
  // back up for sale.
  avatarData.fill(AvatarState::ToBuy);
  avatarData[static_cast<size_t>(AvatarType::Sam)] = AvatarState::Avaliable;
  endlessModeCompleteWave = endlessModeGotWave = 0;
  FirstTimeGame = true;
  LevelNum = 1;
  inited = true;
  lotteryTimes = 0;
  if (DynamicData* data = DynamicData::Instance()) data->teachFinished = false;
}

void GameState::ClearState() {
  // Clearing inited lets Init run again at once. Clearing weaponsInited only permits a rebuild:
  // the old guns and slots stay in place until InitWeapons is next called.
  inited = weaponsInited = false;
  Init();
}

bool GameState::Alert_cash(int delta) {
  // With 100 in hand, a delta of -120 would leave -20 and is refused with nothing changed, while
  // -100 is accepted and leaves 0.
  if (cash + delta < 0) return false;
  cash += delta;
  // Raised after the balance changes, so a handler that calls Cash() reads the new amount.
  CashNum.Raise();
  CountSpending(DailyTask::CONSUME_CASH, delta);
  return true;
}

bool GameState::Alert_diamond(int delta) {
  if (diamond + delta < 0) return false;
  diamond += delta;
  DiamondNum.Raise();
  CountSpending(DailyTask::CONSUME_DIA, delta);
  return true;
}

// Takes the sum without comparing it with the balance: 50 out of 30 leaves -20. The caller has to
// check first.
void GameState::LoseCash(int cashSpend) {
  cash -= cashSpend;
  CashNum.Raise();
}

bool GameState::BuyAvatar(AvatarType type, int price) {
  // Only an avatar still marked ToBuy can be bought, which keeps a second purchase from being
  // charged. A price equal to the balance is allowed.
  if (GetAvatarData(type) != AvatarState::ToBuy || cash < price) return false;
  EnableAvatar(type);
  cash -= price;
  CashNum.Raise();
  return true;
}

void GameState::InitLevelData() {
  if (isLevelInit) return;
  isLevelInit = true;
  for (const auto& level : gConfig->GetLevelCfgs()) {
    // The state lives in the configuration's own level record, so every holder of that
    // configuration sees levels open and complete.
    if (level->levelID == 1) level->state = LevelState::Open;
    // The map does not own the records. If two share an ID, the later one replaces the earlier in
    // lookups.
    levelData[level->levelID] = level.get();
  }
}

LevelCfg* GameState::GetLevelData(int levelID) const {
  auto found = levelData.find(levelID);
  return found == levelData.end() ? nullptr : found->second;
}

// A level that is not configured counts as locked.
LevelState GameState::StateOf(int levelID) const {
  const LevelCfg* level = GetLevelData(levelID);
  return level ? level->state : LevelState::Lock;
}

// Counts from level 1 up to the first locked or unconfigured level. With 1 to 3 unlocked, 4 locked
// and 5 open, the result is 3.
int GameState::GetMaxLevelID() const {
  int count = 0;
  while (count < kLevelCount && StateOf(count + 1) != LevelState::Lock) ++count;
  return count;
}

int GameState::GetCompleteLevelNum() const {
  // Looks for the first open level that directly follows a complete one. With 1 and 2 complete and
  // 3 open, i = 2 matches and 2 is returned. An open level 1 means 0, whatever the later levels
  // hold.
  for (int i = 0; i < kLevelCount; ++i) {
    if (i == 0 && StateOf(1) == LevelState::Open) return 0;
    if (i > 0 && StateOf(i + 1) == LevelState::Open && StateOf(i) == LevelState::Complete) return i;
  }
  // No open level follows the complete ones: count the complete levels from the first.
  int complete = 0;
  while (complete < kLevelCount && StateOf(complete + 1) == LevelState::Complete) ++complete;
  return complete;
}

void GameState::UnlockLevel(int levelID) {
  if (LevelCfg* level = GetLevelData(levelID)) level->state = LevelState::Open;
}

void GameState::CompleteLevel(int levelID) {
  if (LevelCfg* level = GetLevelData(levelID)) level->state = LevelState::Complete;
}

int GameState::GetLevelStar(int levelIndex) const {
  // Levels count from 1 and the array from 0, so level 20 uses slot 19. The range check has to
  // come before the subtraction and the cast to an unsigned index.
  if (levelIndex < 1 || levelIndex > kStarredLevels) return 0;
  return levelStars[static_cast<size_t>(levelIndex - 1)];
}

void GameState::SetLevelStar(int levelIndex, int starNum) {
  if (levelIndex < 1 || levelIndex > kStarredLevels) return;
  levelStars[static_cast<size_t>(levelIndex - 1)] = starNum;
}

void GameState::InitWeapons() {
  if (weaponsInited) return;
  weaponsInited = true;
  weaponList.clear();
  // Slots are indices into weaponList, so they are emptied together with it; an old index could
  // otherwise name a different gun or point past the end.
  rectToWeaponMap.fill(-1);
  for (const auto& record : gConfig->GetWeapons()) {
    std::unique_ptr<Weapon> weapon = WeaponFactory::GetInstance().CreateWeapon(record->wType);
    if (!weapon) {
      Log::Warning("The gun \"{}\" is of no kind the shop makes, and is left out", record->name);
      // A skipped record leaves no gap: if the second of three is dropped, the third gun gets
      // index 1. List indices therefore need not match the configuration's order.
      continue;
    }
    weapon->Name = record->name;
    weapon->Exist = record->startEquip;
    weapon->WConf = record;
    weapon->LoadConfig();
    weaponList.push_back(std::move(weapon));
  }
  // Slots are assigned once the list is complete, by exact name. A name that is not found leaves
  // its slot at -1. IsSelectedForBattle and the slots are separate: RandomBattleWeapons reads the
  // flag, GetBattleWeapons the slots.
  for (int i = 0; i < static_cast<int>(weaponList.size()); ++i) {
    Weapon& weapon = *weaponList[static_cast<size_t>(i)];
    if (weapon.Name == "AK47") {
      weapon.IsSelectedForBattle = true;
      rectToWeaponMap[0] = i;
    } else if (weapon.Name == "WINCHERSTER") {
      weapon.IsSelectedForBattle = false;
      rectToWeaponMap[1] = i;
    }
  }
}

std::vector<Weapon*> GameState::GetBattleWeapons() const {
  std::vector<Weapon*> battle;
  // Empty slots are skipped, so a place in the result is not a slot number: slots -1, 4, 2 give
  // guns 4 and 2. Indices are not range-checked here, so code writing through GetRectToWeaponMap
  // must keep them valid.
  for (int slot : rectToWeaponMap)
    if (slot != -1) battle.push_back(weaponList[static_cast<size_t>(slot)].get());
  return battle;
}

int GameState::GetWeaponIndex(const Weapon* weapon) const {
  // Compares addresses, not names, so a copy of a gun or a null pointer gives -1.
  for (int i = 0; i < static_cast<int>(weaponList.size()); ++i)
    if (weaponList[static_cast<size_t>(i)].get() == weapon) return i;
  return -1;
}

Weapon* GameState::GetWeaponByName(std::string_view name) const {
  for (const auto& weapon : weaponList)
    if (weapon->Name == name) return weapon.get();
  return nullptr;
}

int GameState::GetWeaponByOwnedIndex(int index) const {
  // Turns a position among the owned guns into a list index. With guns 0, 2 and 5 owned, position
  // 1 gives 2. A negative position, or one past the last owned gun, gives -1.
  int owned = 0;
  for (int i = 0; i < static_cast<int>(weaponList.size()); ++i) {
    if (weaponList[static_cast<size_t>(i)]->Exist != WeaponExistState::Owned) continue;
    if (owned++ == index) return i;
  }
  return -1;
}

// An empty list also counts as complete, since 0 equals 0, so the answer means little before
// InitWeapons.
bool GameState::GotAllWeapons() const { return GetOwnedWeaponNum() == static_cast<int>(weaponList.size()); }

int GameState::GetOwnedWeaponNum() const {
  return static_cast<int>(std::ranges::count_if(
      weaponList, [](const auto& weapon) { return weapon->Exist == WeaponExistState::Owned; }));
}

WeaponBuyStatus GameState::BuyWeapon(Weapon& weapon, int price) {
  // A refusal leaves both gun and cash untouched. Whether the gun is already owned or still locked
  // is not examined here, so that is for the caller to check.
  if (cash < price) {
    Log::Info("Not Enough Cash!");
    return WeaponBuyStatus::NotEnoughCash;
  }
  weapon.Exist = WeaponExistState::Owned;
  cash -= price;
  CashNum.Raise();
  return WeaponBuyStatus::Succeed;
}

bool GameState::UpgradeWeapon(Weapon& weapon, int power, int frequency, int accuracy, int reload, int charger,
                              int price) {
  if (cash < price) return false;
  weapon.Upgrade(power, frequency, accuracy, reload, charger);
  cash -= price;
  CashNum.Raise();
  return true;
}

WeaponType GameState::RandomWeaponAlreadyHave() const {
  // The fallback keeps the draw from running on an empty range.
  if (weaponList.empty()) return WeaponType::AssaultRifle;
  return weaponList[static_cast<size_t>(Random().Range(0, static_cast<int>(weaponList.size())))]
      ->GetWeaponType();
}

WeaponType GameState::RandomBattleWeapons() const {
  std::vector<const Weapon*> chosen;
  for (const auto& weapon : weaponList)
    if (weapon->IsSelectedForBattle && weapon->GetWeaponType() != WeaponType::Saw)
      chosen.push_back(weapon.get());
  if (chosen.empty()) return WeaponType::AssaultRifle;
  return chosen[static_cast<size_t>(Random().Range(0, static_cast<int>(chosen.size())))]->GetWeaponType();
}

const std::array<std::string_view, 8> AvatarInfo::AVATAR_NAME{
    "CIVILIAN", "PLUMBER", "NERD", "DOCTOR", "COWBOY", "SWAT", "MARINE", "ENERGY ARMOR"};

// Entries match AVATAR_NAME by position, so the two arrays must be reordered together.
const std::array<std::string_view, 8> AvatarInfo::AVATAR_INFO{
    "AN ORDINARY MAN. NO TRICKS, NO TALENTS, JUST THE WILL TO LIVE.",
    "BUILT LIKE A BOILER. HE CARRIES THE HEAVIEST GUNS AS IF THEY WERE EMPTY.",
    "SHE NOTICES EVERYTHING. NOTHING WORTH PICKING UP SLIPS PAST HER.",
    "TRAINED IN MEDICINE, HE PATCHES HIMSELF UP AS HE GOES.",
    "LIGHT ON HIS FEET AND HARD TO PIN DOWN.",
    "A SEASONED ENFORCER WHO CAN SOAK UP A GREAT DEAL OF PUNISHMENT.",
    "A SOLDIER BY TRADE: NO ONE SHOOTS STRAIGHTER OR HITS HARDER.",
    "A FIGHTER FROM A LATER AGE, ENHANCED BEYOND HUMAN LIMITS IN EVERY WAY.",
};

// The count is part of the type and is repeated in the header. Too many tips fail to compile, but
// too few compile and leave empty ones at the end.
const std::array<std::string_view, 39> AvatarInfo::TIPS_INO{
    "The shotgun tears through anything close, but its pellets scatter at range.",
    "Line up your shot before you pull the trigger: ammunition is precious.",
    "Heavy guns weigh you down. Travel light when you need to run.",
    "Any zombie you put down may leave something behind.",
    "Boomers are deadly, but you can hear them coming.",
    "Keep your eyes on them and your feet moving.",
    "Nurses strike from a distance. Close in or take cover.",
    "A grenade's blast covers a wide circle.",
    "Some of them are fast and leap straight at you.",
    "A power-up boosts your damage for a short while.",
    "The red cross restores all of your health.",
    "Smash wooden crates to find supplies.",
    "Spend wisely: cash rebuilds your guns.",
    "Giants charge in a straight line. Step aside.",
    "The AK-47 is a fine gun in any hands.",
    "A slow gun becomes a strong one once it is rebuilt.",
    "The PGM finds its own target.",
    "The RPG-7 hits everything around the point of impact.",
    "Every survivor has a strength of their own.",
    "The doctor heals his own wounds.",
    "The cowboy outruns everyone.",
    "The plumber shrugs off the weight of any gun.",
    "The energy armour outclasses every other survivor.",
    "The nerd turns up supplies more often.",
    "The marine hits harder than anyone.",
    "The SWAT officer's armour takes a beating.",
    "Check your ammunition before you head out.",
    "Fast guns empty their magazines fast.",
    "The store sells guns and ammunition.",
    "New guns unlock as new levels open.",
    "You run slower while you shoot.",
    "Watch your back.",
    "Pick-ups never vanish. Take them when you need them.",
    "Equip what you buy before the fight starts.",
    "A great gun needs to be rebuilt again and again.",
    "The saw needs no ammunition.",
    "The laser passes through every zombie in its path.",
    "Stronger guns cost more.",
    "Short on cash? Put everything into one gun.",
};

}  // namespace Kestrune
