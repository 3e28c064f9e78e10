#pragma once

#include "game/Prelude.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"

namespace Kestrune {

// The running level as enemies and spawners see it; none outside a level, where they stand still and report
// nothing.
inline GameScene* CurrentLevel() { return GameApp::GetInstance().GetGameScene(); }

inline bool IsPlaying(const GameScene* level) {
  return level && level->GetPlayingState() == PlayingState::GamePlaying;
}
inline bool IsWaitForEnd(const GameScene* level) {
  return level && level->GetPlayingState() == PlayingState::WaitForEnd;
}
inline bool IsPlayingOrWaitForEnd(const GameScene* level) { return IsPlaying(level) || IsWaitForEnd(level); }
inline bool IsSnipeMode(const GameScene* level) {
  return level && level->PlayingMode() == GamePlayingMode::SnipeMode;
}

// The object of the level's camera, whose turn health bars follow.
inline Object* LevelCamera(GameScene* level) {
  BaseCameraScript* camera = level ? level->GetCamera() : nullptr;
  return camera ? &camera->Owner() : nullptr;
}

inline Object* PlayerObject(GameScene* level) {
  Player* player = level ? level->GetPlayer() : nullptr;
  return player ? player->GetTransform() : nullptr;
}

// `power` over the fighting strength the selected checkpoint asks for; 1 without a checkpoint, and any
// positive power meets a checkpoint that asks for none.
float FightPowerRatio(float power);

}  // namespace Kestrune
