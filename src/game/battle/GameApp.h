#pragma once

#include <memory>
#include <string>

#include "game/Prelude.h"

namespace Kestrune {

class GameScene;
class GameScript;

// The run-long owner of the level being played, if any.
class GameApp {
 public:
  static GameApp& GetInstance();
  // Floats a one-line tip over the screen; built with the developer tools, and nothing live calls it.
  void ShowTip(std::string content);

  void Init();
  // Makes a new level for the loaded scene and sets it up.
  void CreateScene(const std::string& sceneName);
  void Loop(float deltaTime);
  void ReleaseGameScene();
  GameScene* GetGameScene() const { return scene.get(); }
  GameScript* Script() const { return script.Get(); }
  bool IsInit() const { return isInit; }

 private:
  std::unique_ptr<GameScene> scene;
  Ref<GameScript> script;
  bool isInit = false;
};

}  // namespace Kestrune
