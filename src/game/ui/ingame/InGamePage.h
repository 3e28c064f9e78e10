#pragma once

#include "game/Prelude.h"
#include "game/battle/LevelContracts.h"
#include "game/foundation/GamePage.h"

namespace Kestrune {

// The battle HUD, the page the level binds as its `IGameUIControl`. An empty page for now: the in-level
// interface fills in what it shows.
class InGamePage : public GamePage, public IGameUIControl {
 public:
  void MissionComplete() override {}
  void MissionStart(Mission& /*_mission*/) override {}
  void SetInstantiatedInterface(IGameSceneControl& /*_gameScene*/, IPlayerControl* /*_player*/) override {}
  void GameFalied() override {}
  void SetUIDisplayMode(GamePlayingMode /*_mode*/) override {}
  void SetUIDisplayEvnt(UIDisplayEvnt /*evnt*/, std::span<const float> /*param*/) override {}
  void SetGameControlMode(GameControlMode /*mode*/) override {}
  void SetLevelDescription(const std::string& /*intro*/, const std::string& /*description*/) override {}
};

}  // namespace Kestrune
