/*
 * Owns the current level and forwards frames to it, one level at a time.
 */
#include "game/battle/GameApp.h"

#include "engine/scene/Scenes.h"
#include "game/battle/GameScene.h"
#include "game/battle/GameScript.h"

namespace Kestrune {

GameApp& GameApp::GetInstance() { return RunState<GameApp>(); }

void GameApp::Init() { isInit = true; }

void GameApp::CreateScene(const std::string& sceneName) {
  ReleaseGameScene();
  script = FindComponent<GameScript>();
  // Stored before Init runs, so code called from there can already reach the level through
  // GetGameScene.
  scene = std::make_unique<GameScene>();
  scene->Init(sceneName);
}

void GameApp::Loop(float deltaTime) {
  if (scene) scene->DoLogic(deltaTime);
}

void GameApp::ReleaseGameScene() {
  if (!scene) return;
  scene->Dispose();
  scene.reset();
}

}  // namespace Kestrune
