#include "game/publisher/SdkCallbackManager.h"

#include "game/foundation/datacenter/CheckpointDataManager.h"

using DataCenter::CheckpointDataManager;

int SdkCallbackManager::GetGameLevel(bool isMax) {
  // Before the first choice the selected checkpoint is a placeholder of id -1.
  const auto* selected = CheckpointDataManager::SelectCheckpoint();
  if (!selected || selected->ID < 0) return 0;
  if (!isMax) return selected->ID;
  const auto* current = CheckpointDataManager::GetCurrentCheckpoint();
  return current ? current->ID : 0;
}
