#include "game/devtools/Multiplayer.h"

#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/battle/scene/SceneLoader.h"
#include "game/devtools/QuietTools.h"
#include "game/foundation/UiManager.h"

REGISTER_COMPONENT(GameScriptMultiplayer);

void GameScriptMultiplayer::OnFirstFrame() {
  Log::Info("start");
  Kestrune::GameApp& app = Kestrune::GameApp::GetInstance();
  app.Init();
  app.CreateScene(Scenes::ActiveName());
}

// The player's figure is made once the level's objects are in place, so it is readied for the others then.
void GameScriptMultiplayer::OnFrame() {
  Kestrune::GameApp& app = Kestrune::GameApp::GetInstance();
  app.Loop(Time::Delta());
  Kestrune::GameScene* level = app.GetGameScene();
  if (readied || !level || !level->StartLogic()) return;
  app.AddMultiplayerComponents();
  readied = true;
}

void GameScriptMultiplayer::OnDestroy() { Kestrune::GameApp::GetInstance().ReleaseGameScene(); }

namespace Kestrune {

void GameScene::AddNetworkComponents() {
  if (Object* figure = player ? player->GetTransform() : nullptr) figure->GetOrAdd<PlayerNetworkViewScript>();
}

void GameApp::AddMultiplayerComponents() {
  if (scene) scene->AddNetworkComponents();
}

void GameApp::InitScene() {
  if (!scene || !scene->GetPlayer() || !scene->sceneLoader()) return;
  if (Object* spawn = scene->sceneLoader()->GetPlayerSpawnPoint(scene->SelectedLevel()))
    scene->GetPlayer()->SetPlayerPosition(spawn->Position());
}

// The level is let go without the calls of its end; as it owns its pools, they go with it.
void GameApp::ClearScene() { scene.reset(); }

Object* GameApp::ShowUI(const std::string& name, float zorder) {
  if (!TemplateExists(name)) return nullptr;
  UiManager* ui = UiManager::Instance();
  Object& shown = Instantiate(name, ui ? ui->FixedRoot.Get() : nullptr);
  shown.SetLocalPosition({0, 0, zorder});
  shown.SetLocalScale(Vec3{1});
  if (auto* rect = shown.Get<RectTransform>()) {
    rect->SetAnchoredPosition(Vec2{0});
    rect->SetSizeDelta(Vec2{0});
  }
  shown.SetName(name);
  return &shown;
}

}  // namespace Kestrune
