#pragma once

#include "game/Prelude.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"

namespace Kestrune {

// The running level as enemies and spawners see it; none outside a level, where they stand still and report
// nothing.
inline GameScene* CurrentLevel() { return GameApp::GetInstance().GetGameScene(); }

}  // namespace Kestrune
