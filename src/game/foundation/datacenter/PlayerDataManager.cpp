/*
 * Holds the single player record and writes it whole as JSON after each change made through these
 * methods. At start the record is created or read, repaired where needed, and one game log-on is
 * counted. Statistics reach their fields through one enum-to-counter mapping shared by the adding
 * and the reading method. Fighting strength and equipment bonuses are not stored but worked out on
 * request from the worn IDs and the weapon and equipment managers.
 */
#include "game/foundation/datacenter/PlayerDataManager.h"

#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/DataManager.h"
#include "game/foundation/datacenter/EquipmentDataManager.h"
#include "game/foundation/datacenter/Rows.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "game/player/PlayerAttributeData.h"
#include "game/publisher/GameLogManager.h"

namespace DataCenter {

void PlayerData::Reflect(Schema<PlayerData>& schema) {
  schema.Field("Name", &PlayerData::Name)
      .Field("Level", &PlayerData::Level)
      .Field("Experience", &PlayerData::Experience)
      .Field("Role", &PlayerData::Role)
      .Field("Weapon1", &PlayerData::Weapon1)
      .Field("Weapon2", &PlayerData::Weapon2)
      .Field("Prop1", &PlayerData::Prop1)
      .Field("Prop2", &PlayerData::Prop2)
      .Field("Cap", &PlayerData::Cap)
      .Field("Coat", &PlayerData::Coat)
      .Field("Shoes", &PlayerData::Shoes)
      .Field("LogonDays", &PlayerData::LogonDays)
      .Field("LotteryDrawTimes", &PlayerData::LotteryDrawTimes)
      .Field("EarnGoldCoins", &PlayerData::EarnGoldCoins)
      .Field("EarnDiamonds", &PlayerData::EarnDiamonds)
      .Field("KillZombieCounts", &PlayerData::KillZombieCounts)
      .Field("TotalShootTimes", &PlayerData::TotalShootTimes)
      .Field("ShootHitTimes", &PlayerData::ShootHitTimes)
      .Field("ShootHeadTimes", &PlayerData::ShootHeadTimes)
      .Field("CheckpointPassedTimes", &PlayerData::CheckpointPassedTimes)
      .Field("GameDuration", &PlayerData::GameDuration)
      .Field("GameLogonTimes", &PlayerData::GameLogonTimes);
}

namespace {

constexpr std::string_view kSaveKey = "SAVE_KEY_PLAYER";
constexpr std::string_view kMarker = "InitPlayerDataManager";
constexpr int kFirstRole = 1001, kSecondRole = 1002, kThirdRole = 1003;
constexpr int kStarterWeapon = 2001;
constexpr int kStarterProp = 4001;
constexpr int kSetPieces = 3;

// Fields not named here keep their zero defaults, so the second weapon, the first prop and the
// clothing slots start empty.
PlayerData NewGame() {
  return {.Name = "Player", .Level = 1, .Role = kFirstRole, .Weapon1 = kStarterWeapon, .Prop2 = kStarterProp};
}

struct Players {
  void Start() {
    if (DataManager::IsFirstRun(kMarker) || !Prefs::HasKey(kSaveKey)) {
      // A player without a record (a save cut off between the marker and the record) starts anew rather
      // than without a role or a weapon.
      player = NewGame();
      Save();
    } else {
      Read();
    }
    // Has to come after the record is created or read, since either would overwrite the added
    // count. It also saves, so a record repaired in Read is stored straight away.
    PlayerDataManager::SetStatisticsDatas(PlayerStatistics::GameLogonTimes, 1);
  }

  void Save() const { Prefs::SetString(kSaveKey, Json::Write(player)); }

  void Read() {
    const std::string text = Prefs::GetString(kSaveKey);
    // Read over a new game's record, so that a field the save lacks or cannot give still holds something
    // playable; whatever did read is kept.
    player = NewGame();
    try {
      Json::Read(text, player);
    } catch (const ValueError& error) {
      // Start saves again right after Read, which replaces the text under the main key. This copy
      // is what preserves the damaged original.
      Prefs::SetString(DataManager::UnreadableKey(kSaveKey), text);
      Log::Error("The player record is damaged and kept under \"{}\": {}",
                 DataManager::UnreadableKey(kSaveKey), error.what());
    }
    // Runs after a failed read too. A stored level of 0 becomes 1 and one of 250 becomes 100,
    // which keeps the level-based formulas in range.
    player.Level = Rows::Clamp(player.Level, 1, PlayerDataManager::MaxPlayerLevel);
  }

  PlayerData player;
};

Players& State() { return RunState<Players>(); }

// Gives a pointer into the record, so one mapping serves both adding and reading. A new statistic
// needs a case here; a value without one yields null, which the callers treat as no counter.
int* CounterOf(PlayerData& player, PlayerStatistics statistics) {
  switch (statistics) {
    case PlayerStatistics::LogonDays: return &player.LogonDays;
    case PlayerStatistics::LotteryDrawTimes: return &player.LotteryDrawTimes;
    case PlayerStatistics::EarnGoldCoins: return &player.EarnGoldCoins;
    case PlayerStatistics::EarnDiamonds: return &player.EarnDiamonds;
    case PlayerStatistics::KillZombieCounts: return &player.KillZombieCounts;
    case PlayerStatistics::TotalShootTimes: return &player.TotalShootTimes;
    case PlayerStatistics::ShootHitTimes: return &player.ShootHitTimes;
    case PlayerStatistics::ShootHeadTimes: return &player.ShootHeadTimes;
    case PlayerStatistics::CheckpointPassedTimes: return &player.CheckpointPassedTimes;
    case PlayerStatistics::GameDuration: return &player.GameDuration;
    case PlayerStatistics::GameLogonTimes: return &player.GameLogonTimes;
  }
  return nullptr;
}

// Takes the weapon ID stored in a slot, not the slot's index.
int StrengthIn(int slot) {
  return WeaponDataManager::GetCurrentFightingStrength(WeaponDataManager::GetWeaponData(slot));
}

void AddPiece(Kestrune::PlayerAttributeData& bonus, const EquipmentData& piece) {
  // The table lists one value per level, so the same piece gives a different bonus as its level
  // changes.
  const auto value = static_cast<float>(Rows::At(piece.AttributeValue, piece.Level));
  switch (piece.AttributeType) {
    case EquipmentAttribute::HEALTH: bonus.attrHP += value; break;
    case EquipmentAttribute::MOVE_SPEED: bonus.moveSpeed += value; break;
    case EquipmentAttribute::DODGE: bonus.dodge += value; break;
    case EquipmentAttribute::RANGED_DEFENSE: bonus.remoteDefense += value; break;
    case EquipmentAttribute::ATTACK: bonus.attack += value; break;
    case EquipmentAttribute::EXPLODE_DEFENSE: bonus.bombDefense = value; break;
    case EquipmentAttribute::MELEE_DEFENSE: break;
  }
}

// Value is a percentage of what the bonus already holds: with Value 20 and attrHP at 150, 30 is
// added to make 180. The pieces must therefore be summed before this is called.
void AddSet(Kestrune::PlayerAttributeData& bonus, const EquipmentSetData& set) {
  const float p = set.Value * 0.01f;
  switch (set.Type) {
    case EquipmentAttribute::HEALTH: bonus.attrHP += bonus.attrHP * p; break;
    case EquipmentAttribute::MOVE_SPEED: bonus.moveSpeed += bonus.moveSpeed * p; break;
    case EquipmentAttribute::DODGE: bonus.dodge += bonus.dodge * p; break;
    case EquipmentAttribute::RANGED_DEFENSE: bonus.remoteDefense += bonus.remoteDefense * p; break;
    case EquipmentAttribute::ATTACK: bonus.attack += bonus.attack * p; break;
    // A completed set raises the blast defence like every other kind; it must never lower it.
    case EquipmentAttribute::EXPLODE_DEFENSE: bonus.bombDefense += bonus.bombDefense * p; break;
    case EquipmentAttribute::MELEE_DEFENSE: break;
  }
}

}  // namespace

// The reference is to the live record. A change made directly through it is stored only when some
// later call saves.
PlayerData& PlayerDataManager::Player() { return State().player; }

void PlayerDataManager::SetStatisticsDatas(PlayerStatistics statistics, int count) {
  if (int* counter = CounterOf(Player(), statistics)) {
    *counter += count;
    // Tested after adding, so the log is sent when the total lands on 1; going from 1 to 2 sends
    // nothing.
    if (statistics == PlayerStatistics::LogonDays && *counter == 1)
      GameLogManager::SendPageLog("FirstLogon", "null");
  }
  State().Save();
}

int PlayerDataManager::GetStatisticsDatas(PlayerStatistics statistics) {
  const int* counter = CounterOf(Player(), statistics);
  return counter ? *counter : 0;
}

void PlayerDataManager::SelectRole(int id) {
  Player().Role = id;
  State().Save();
}

int PlayerDataManager::GetRole() {
  switch (Player().Role) {
    case kSecondRole: return 1;
    case kThirdRole: return 2;
    default: return 0;
  }
}

// The whole record is saved after the slot is set. An id of 0 leaves the slot empty.
void PlayerDataManager::Equip(EquipmentPosition pos, int id) {
  PlayerData& player = Player();
  switch (pos) {
    case EquipmentPosition::Weapon1: player.Weapon1 = id; break;
    case EquipmentPosition::Weapon2: player.Weapon2 = id; break;
    case EquipmentPosition::Prop1: player.Prop1 = id; break;
    case EquipmentPosition::Prop2: player.Prop2 = id; break;
    case EquipmentPosition::Prop3: break;
    case EquipmentPosition::Cap: player.Cap = id; break;
    case EquipmentPosition::Coat: player.Coat = id; break;
    case EquipmentPosition::Shoes: player.Shoes = id; break;
  }
  State().Save();
}

// Level 1 needs 80 experience and level 10 needs 440.
int PlayerDataManager::GetLevelUpExp() { return 40 * Player().Level + 40; }

bool PlayerDataManager::CanUpgrade() {
  return Player().Level < MaxPlayerLevel && Player().Experience >= GetLevelUpExp();
}

void PlayerDataManager::Upgrade() {
  // The cost depends on the current level, so it is taken before the level rises. At level 1 with
  // 100 experience, 80 is spent and 20 remains at level 2; in the reverse order 120 would be
  // taken, leaving -20.
  Player().Experience -= GetLevelUpExp();
  Player().Level += 1;
  State().Save();
}

void PlayerDataManager::AddExperience(int count) {
  Player().Experience += count;
  State().Save();
}

// At level 5 this gives 1000 gold and 2 diamonds. It reads the level as it stands, so the award
// for a level just reached has to be asked for after Upgrade.
std::pair<int, int> PlayerDataManager::GetUpgradeAward() { return {100 * Player().Level + 500, 2}; }

int PlayerDataManager::GetCurrentFighting() {
  return std::max(StrengthIn(Player().Weapon1), StrengthIn(Player().Weapon2));
}

bool PlayerDataManager::isFightingStrengthShortage(const CheckpointData* data) {
  if (!data || data->Type == CheckpointType::RACING) return false;
  const PlayerData& player = Player();
  // One weapon that reaches the requirement is enough, and equal strength counts. For a
  // requirement of 500, strengths of 450 and 520 give no shortage. Empty slots are passed over, so
  // two empty slots are a shortage.
  if (player.Weapon1 != 0 && StrengthIn(player.Weapon1) >= data->RequireFighting) return false;
  return player.Weapon2 == 0 || StrengthIn(player.Weapon2) < data->RequireFighting;
}

Kestrune::PlayerAttributeData PlayerDataManager::GetEquipmentAttribute() {
  Kestrune::PlayerAttributeData bonus;
  const PlayerData& player = Player();
  // The pieces are added first because the set bonus below scales their sum. A slot whose ID finds
  // no equipment adds nothing.
  for (int worn : {player.Cap, player.Coat, player.Shoes}) {
    if (const EquipmentData* piece = EquipmentDataManager::GetEquipmentData(worn)) AddPiece(bonus, *piece);
  }
  const EquipmentData* cap = EquipmentDataManager::GetEquipmentData(player.Cap);
  // Only the cap's set is looked up, so without a cap no set bonus applies, whatever the coat and
  // shoes are.
  if (cap && EquipmentDataManager::isSetsActivated(cap->SetID) >= kSetPieces) {
    if (const EquipmentSetData* set = EquipmentDataManager::GetSetData(cap->SetID)) AddSet(bonus, *set);
  }
  return bonus;
}

}  // namespace DataCenter
