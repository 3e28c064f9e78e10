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
  // Built with the developer tools; nothing in the single-player game calls them.
  // Floats a one-line tip over the screen.
  void ShowTip(std::string content);
  // The interface template at `name` on the interface's fixed layer, at depth `zorder`; none without one.
  Object* ShowUI(const std::string& name, float zorder);
  // Puts the player back on the level's spawn point.
  void InitScene();
  // Lets the level go without ending it.
  void ClearScene();
  // Readies the player's figure for a game shared between players.
  void AddMultiplayerComponents();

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
