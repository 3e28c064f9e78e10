#include "game/battle/GameScene.h"
#include "game/battle/missions/SceneMissions.h"
#include "game/battle/missions/SceneNPC.h"
#include "game/enemies/Enemy.h"
#include "game/ui/ingame/MiniMap.h"

namespace Kestrune {

namespace {

// Gives `object` a mark of `kind` on the minimap, or turns its mark to that kind; a mark is shown while
// `shown` holds.
void Mark(Object& object, IconType kind, bool shown = true) {
  MiniMapIcon* icon = object.Get<MiniMapIcon>();
  if (!icon) {
    icon = &object.Add<MiniMapIcon>();
    // Its marker is made on its first frame, of the last kind.
    icon->iconTypes = {kind};
  } else if (icon->iconTypes.empty() || icon->iconTypes.back() != kind) {
    icon->SetIconType(kind);
  }
  if (icon->IsEnabled() != shown) icon->SetEnabled(shown);
}

}  // namespace

// The minimap marks the player, the standing dead, the mission's character and the mission's goal.
void GameScene::MarkForMiniMap() {
  MiniMapSystem* system = MiniMapSystem::GetInstances();
  if (!system) return;
  if (Object* body = PlayerObject()) {
    Mark(*body, IconType::Role);
    system->PlayerTrans = body;
  }
  for (const auto& [name, enemy] : enemyList) {
    if (Object* body = enemy ? enemy->GetTransform() : nullptr)
      Mark(*body, IconType::Enemy, !enemy->IsDead());
  }
  const Mission* mission = missions ? missions->CurMission() : nullptr;
  if (!mission) return;
  if (SceneNPC* npc = mission->npcCreater ? mission->npcCreater->npc.Get() : nullptr) {
    Mark(npc->Owner(), mission->completed ? IconType::NPC_Mission_Complete : IconType::NPC_Mission);
  }
  if (Object* goal = missions->MissionTarget(); goal && !mission->completed)
    Mark(*goal, IconType::MissionTarget);
}

}  // namespace Kestrune
