/*
 * Builds a level behind the black cover, steps it once a frame and releases it at the end, all
 * through the GameApp singleton.
 */
#include "game/battle/GameScript.h"

#include "engine/scene/Scenes.h"
#include "game/battle/GameApp.h"
#include "game/battle/ScreenFade.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"

namespace Kestrune {

REGISTER_COMPONENT(GameScript);

void GameScript::DoLoadScene(std::string sceneName) {
  using DataCenter::CheckpointDataManager;
  const DataCenter::CheckpointData* selected = CheckpointDataManager::SelectCheckpoint();
  GameApp& app = GameApp::GetInstance();
  // SceneID and ID both at -1 count as no selection; the active scene is then built and sceneName
  // is ignored.
  if (!selected || (selected->SceneID == -1 && selected->ID == -1)) {
    ScreenFade::Cover(Scenes::ActiveName());
    app.Init();
    app.CreateScene(Scenes::ActiveName());
    return;
  }
  GlobalData* global = GlobalData::Instance();
  ScreenFade::Cover(global ? global->GetText(selected->Mission) : selected->Mission);
  app.Init();
  app.CreateScene(sceneName);
}

void GameScript::OnFrame() { GameApp::GetInstance().Loop(Time::Delta()); }

void GameScript::OnDestroy() {
  GameApp& app = GameApp::GetInstance();
  // Another GameScript may already be the app's current one; its level must then outlive this
  // component.
  if (app.Script() == this || !app.Script()) app.ReleaseGameScene();
}

}  // namespace Kestrune
