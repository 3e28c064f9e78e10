#include "game/foundation/datacenter/Tables.h"

#include "game/foundation/AssetDownloadManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/datacenter/AchievementDataManager.h"
#include "game/foundation/datacenter/BoxDataManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/DailyMissionSystem.h"
#include "game/foundation/datacenter/DebrisDataManager.h"
#include "game/foundation/datacenter/DialogueDataManager.h"
#include "game/foundation/datacenter/EachLevelGiftSystem.h"
#include "game/foundation/datacenter/EnemyDataManager.h"
#include "game/foundation/datacenter/EquipmentDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/LevelPassGiftSystem.h"
#include "game/foundation/datacenter/LogonAwardSystem.h"
#include "game/foundation/datacenter/PropDataManager.h"
#include "game/foundation/datacenter/RoleDataManager.h"
#include "game/foundation/datacenter/StoreDataManager.h"
#include "game/foundation/datacenter/TalentDataManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "game/foundation/datacenter/WeaponPartSystem.h"

namespace DataCenter {

void LoadTables() {
  // Asking a manager for its rows starts it, and it reads all of its tables at once.
  AchievementDataManager::Achievements();
  AssetDownloadManager::AssetDatas();
  BoxDataManager::BoxList();
  CheckpointDataManager::GetCheckpoints();  // and CheckpointScene
  DailyMissionSystem::Missions();
  DebrisDataManager::Debris();
  DialogueDataManager::GetDialogues();
  EachLevelGiftSystem::GetEachLevelGiftDatas();
  EnemyDataManager::EnemyDatas();      // and EnemyWeight
  EquipmentDataManager::Equipments();  // and EquipmentSetData
  ItemDataManager::CommonDatas();      // and BossExtraAward
  LevelPassGiftSystem::Gifts();
  LogonAwardSystem::LogonAwards();
  PropDataManager::Props();
  RoleDataManager::Roles();        // and RoleAttribute
  StoreDataManager::StoreDatas();  // and ChargePoint
  TalentDataManager::Talents();    // and TalentCost
  WeaponDataManager::Weapons();
  WeaponPartSystem::WeaponParts();
  // The texts are read again whenever the language is set; this reads them before anything is shown.
  GlobalData::FilterLanguage(LanguageEnum::English);
}

}  // namespace DataCenter
