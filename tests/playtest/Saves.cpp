#include "playtest/Saves.h"

#include <array>

#include "game/foundation/GlobalData.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/EquipmentDataManager.h"
#include "game/foundation/datacenter/LogonAwardSystem.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/foundation/datacenter/Tables.h"
#include "game/foundation/datacenter/WeaponDataManager.h"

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
  if (id > kSniperGiftLevel) WeaponDataManager::CollectWeapon(kFreeSniperRifle);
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
  // The frame's changes are saved together at its end.
  run.Step(2);
}

}  // namespace Playtest
