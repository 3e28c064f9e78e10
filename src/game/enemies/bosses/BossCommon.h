#pragma once

#include "game/battle/DropItemManager.h"
#include "game/enemies/Enemy.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"

namespace Kestrune {

// On a boss checkpoint every hit on a boss may shake loot out of it.
inline void DropOnBossHit(const Enemy& boss) {
  DataCenter::CheckpointData* checkpoint = DataCenter::CheckpointDataManager::SelectCheckpoint();
  if (!checkpoint || checkpoint->Type != DataCenter::CheckpointType::BOSS) return;
  DropItemManager* drops = DropItemManager::Instance();
  Object* spine = boss.Attr() ? boss.Attr()->BoneAt(static_cast<int>(Bone::MiddleSpine)) : nullptr;
  if (drops) drops->ShowBossHitDrop(spine ? spine->Position() : boss.Position());
}

}  // namespace Kestrune
