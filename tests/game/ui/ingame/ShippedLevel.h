#pragma once

#include <string>

#include "engine/scene/Scenes.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/battle/GameScript.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"

namespace Kestrune {

// Starts shipped level `id` with its HUD, as the map does for a player who has passed the levels before it
// and thrown the opening's grenade (which keeps the pause button hidden until then).
inline GameScene* OpenShippedLevel(int id) {
  using DataCenter::CheckpointDataManager;
  Scenes::Load("MainScene");
  GlobalData::Instance()->SetFirstShouLei(0);
  for (int before = 1; before < id; ++before)
    CheckpointDataManager::SetCheckpointPassed(CheckpointDataManager::GetCheckpointData(before));
  auto* level = CheckpointDataManager::GetCheckpointData(id);
  CheckpointDataManager::SelectCheckpoint(level);
  const std::string scene = CheckpointDataManager::GetScene(level->SceneID);
  Scenes::Load(scene);
  UiManager::Instance()->ShowPage(PageName::InGamePage);
  FindComponent<GameScript>()->DoLoadScene(scene);
  return GameApp::GetInstance().GetGameScene();
}

}  // namespace Kestrune
