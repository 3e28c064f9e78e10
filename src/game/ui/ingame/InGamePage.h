#pragma once

#include "game/Prelude.h"
#include "game/battle/LevelContracts.h"

namespace Kestrune {

// The battle HUD, bound by the level as its `IGameUIControl`. Declared with the least the level needs; the
// in-level interface's issue makes it a page and fills it in.
class InGamePage : public Component, public IGameUIControl {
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
