#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scenes.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/battle/GameScript.h"
#include "game/battle/missions/Mission.h"
#include "game/enemies/Enemy.h"
#include "support/RunTest.h"

namespace Kestrune::Testing {

// A HUD that writes down what the level tells it.
class HudRecorder : public IGameUIControl {
 public:
  void MissionComplete() override { calls.push_back("complete"); }
  void MissionStart(Mission& mission) override { calls.push_back(fmt::format("start {}", mission.mID)); }
  void SetInstantiatedInterface(IGameSceneControl&, IPlayerControl*) override { calls.push_back("bound"); }
  void GameFalied() override { calls.push_back("failed"); }
  void SetUIDisplayMode(GamePlayingMode) override {}
  void SetUIDisplayEvnt(UIDisplayEvnt evnt, std::span<const float> param) override {
    if (evnt == UIDisplayEvnt::CONTINOUS_KILL) streaks.push_back(param.empty() ? -1 : param[0]);
    events.emplace_back(evnt, std::vector<float>(param.begin(), param.end()));
  }
  void SetGameControlMode(GameControlMode) override {}
  // A sniper's introduction is closed at once, as a player taps its start button.
  void SetLevelDescription(const std::string&, const std::string&) override;
  void ShowPickup(int type, int count) override { pickups.insert(pickups.end(), count, type); }

  std::vector<std::string> calls;
  std::vector<float> streaks;
  std::vector<std::pair<UIDisplayEvnt, std::vector<float>>> events;
  std::vector<int> pickups;
};

// A ward with one level: walking in from the spawn point plays the opening, which starts the first
// mission; its closing plot ends the level. `extra` adds objects to the scene, `grouped` to the group that
// level 0 switches on, and `binds` lists its bound parts.
std::string LevelScene(const std::string& spawn, const std::string& mission, const std::string& extra = {},
                       const std::string& binds = {}, const std::string& grouped = {});

inline const std::string kSpawn = R"(<Spawn levels="0" bindObject="@Spawn0" />)";

class BattleTest : public ::Testing::RunTest {
 protected:
  BattleTest();
  GameScene& Open(const std::string& scene);
  // Opens the scene and steps until the level plays.
  GameScene& Play(const std::string& scene);
  // Opens the shipped scene of a row of the checkpoint table as that level, and steps until it plays.
  GameScene& PlayCheckpoint(int id);
  Enemy& Spawn(Vec3 position);
  // Strikes down every standing zombie of the level, as a player's head shots would; how many fell.
  int StrikeDownEnemies(GameScene& level);

  HudRecorder hud;
};

}  // namespace Kestrune::Testing
