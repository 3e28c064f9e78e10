/*
 * Starts a chosen level on the first frame when no game scene exists yet, and otherwise leaves the
 * running one alone. It needs both a level script in the scene and a table row for the id.
 */
#include "game/devtools/DevLevel.h"

#include "engine/scene/Scenes.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScript.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"

REGISTER_COMPONENT(DevLevelStart);

using namespace Kestrune;

void DevLevelStart::Reflect(Schema<DevLevelStart>& schema) {
  schema.Field("checkpoint", &DevLevelStart::checkpoint);
}

void DevLevelStart::OnFirstFrame() {
  using DataCenter::CheckpointDataManager;
  if (GameApp::GetInstance().GetGameScene()) return;
  auto* level = FindComponent<GameScript>();
  DataCenter::CheckpointData* row = CheckpointDataManager::GetCheckpointData(checkpoint);
  if (!level || !row) {
    Log::Error("{} cannot start level {}: {}", Scenes::ActiveName(), checkpoint,
               level ? "there is no such level" : "the scene holds no level");
    return;
  }
  // Selected before the page opens and loading starts, so both find the level already chosen.
  CheckpointDataManager::SelectCheckpoint(row);
  if (UiManager* ui = UiManager::Instance()) ui->ShowPage(PageName::InGamePage);
  level->DoLoadScene(Scenes::ActiveName());
}
