#include "playtest/Saves.h"

#include <array>

#include "engine/storage/Prefs.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/EquipmentDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/LogonAwardSystem.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/foundation/datacenter/Tables.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "game/foundation/datacenter/WeaponPartSystem.h"

namespace Playtest {

namespace {

using namespace DataCenter;

// Where the new player's path hands things over: the level that is current when each guide runs.
constexpr int kLogonAwardLevel = 4, kWeaponGuideLevel = 4, kSniperGiftLevel = 5, kLotteryLevel = 5,
              kTalentGuideLevel = 8, kMedkitLessonLast = 9, kEquipmentGuideLevel = 10;
constexpr int kSecondWeapon = 2002, kFreeSniperRifle = 2101;
constexpr std::array kGuideEquipment{3001, 3002, 3003};
constexpr std::array kEquipmentSlots{EquipmentPosition::Cap, EquipmentPosition::Coat,
                                     EquipmentPosition::Shoes};

// What a player who never buys anything has done with the gold of the levels behind them: each win's gold
// award, then the cheapest upgrade of the guns they carry, again and again, while the gold lasts. The
// upgrades are taken as finished, as they are by the time the player is at that level.
void SpendOnUpgrades(int id) {
  for (const CheckpointData* level : CheckpointDataManager::GetMainLineList()) {
    if (level->ID < id && !level->AwardItem.empty() && level->AwardItem[0] == 1 && !level->AwardCount.empty())
      ItemDataManager::SetCurrency(CommonDataType::GOLD, level->AwardCount[0]);
  }
  const PlayerData& player = PlayerDataManager::Player();
  while (true) {
    WeaponPartData* cheapest = nullptr;
    int price = 0;
    for (int weapon : {player.Weapon1, player.Weapon2}) {
      if (weapon == 0 || weapon == kFreeSniperRifle) continue;
      std::vector<WeaponPartData*> parts;
      WeaponPartSystem::GetAllParts(weapon, parts);
      for (WeaponPartData* part : parts) {
        if (!part || part->State != WeaponAttributeState::IDEL || part->Level >= part->MaxLevel) continue;
        if (part->Level < 0 || part->Level >= static_cast<int>(part->RequiredPrice.size())) continue;
        const int cost = part->RequiredPrice[part->Level];
        if (!cheapest || cost < price) cheapest = part, price = cost;
      }
    }
    if (!cheapest || price > ItemDataManager::GetCurrency(CommonDataType::GOLD)) break;
    ItemDataManager::SetCurrency(CommonDataType::GOLD, -price);
    WeaponPartSystem::StartUpgrade(cheapest);
    WeaponPartSystem::FinishUpgrade(cheapest);
  }
}

}  // namespace

void PrepareSave(const RunOptions& options, int id) {
  GameRun run(options);
  LoadTables();
  GlobalData& global = *GlobalData::Instance();
  global.Init();
  // The player has already been in today.
  global.ResetNewDay();

  for (CheckpointData* level : CheckpointDataManager::GetMainLineList()) {
    if (level->ID < id) CheckpointDataManager::SetCheckpointPassed(level);
  }
  // The side sniper posts open one after another: those before this one are behind the player.
  const CheckpointData* wanted = CheckpointDataManager::GetCheckpointData(id);
  if (wanted && wanted->Type == DataCenter::CheckpointType::SNIPE) {
    for (const auto& level : CheckpointDataManager::GetCheckpoints())
      if (level->Type == DataCenter::CheckpointType::SNIPE && level->ID < id)
        CheckpointDataManager::SetCheckpointPassed(level.get());
  }
  // Levels 1 and 2 teach walking, shooting and the grenade.
  if (id > 1) global.SetFirstMove(0), global.SetFirstShoot(0);
  if (id > 2) global.SetFirstShouLei(0);
  if (id > kWeaponGuideLevel) {
    global.SetFirstWeapon(0);
    global.SetFirstBox(0);
    global.SetFirstBoxGuide(0);
    WeaponDataManager::CollectWeapon(kSecondWeapon);
    PlayerDataManager::Equip(EquipmentPosition::Weapon2, kSecondWeapon);
  }
  // The day's log-on award is offered from level 5 on, and taken the first time the lobby shows it.
  if (id > kLogonAwardLevel) {
    for (const auto& award : LogonAwardSystem::LogonAwards()) {
      if (award->State == LogonAward::Receivable) LogonAwardSystem::SetAwardReceived(award.get());
    }
  }
  // From level 6 the lobby offers a spin on each later start; the player has spun today's.
  if (id > kLotteryLevel) GlobalData::SetAdvertisementLotteryTimes(0);
  if (id > kSniperGiftLevel) {
    WeaponDataManager::CollectWeapon(kFreeSniperRifle);
    // The map's note on the sniper button has been read.
    Engine::Prefs::SetString("InitSnipeTeach", "false");
  }
  if (id > kTalentGuideLevel) global.SetFirstTalent(0);
  if (id > kMedkitLessonLast) global.SetFirstMedic(0);
  if (id > kEquipmentGuideLevel) {
    global.SetFirstEquipMent(0);
    for (size_t i = 0; i < kGuideEquipment.size(); ++i) {
      const EquipmentData* piece = EquipmentDataManager::GetEquipmentData(kGuideEquipment[i]);
      if (piece && piece->State == EquipmentState::未解锁) EquipmentDataManager::Collect(kGuideEquipment[i]);
      PlayerDataManager::Equip(kEquipmentSlots[i], kGuideEquipment[i]);
    }
  }
  SpendOnUpgrades(id);
  // The frame's changes are saved together at its end.
  run.Step(2);
}

}  // namespace Playtest
