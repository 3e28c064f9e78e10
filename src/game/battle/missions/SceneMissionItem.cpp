/*
 * Turns a touch, or a long enough stay, into one step of the current mission's chain. Init places
 * the item and keeps its settings, the trigger callbacks start and stop the count, and OnFrame
 * runs it while the game is being played. Both ways end in DoTriggerItem, which hides the item and
 * asks SceneMissions for the next target.
 */
#include "game/battle/missions/SceneMissionItem.h"

#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/battle/missions/SceneMissions.h"
#include "game/battle/missions/SceneNPC.h"

namespace Kestrune {

REGISTER_COMPONENT(SceneMissionItem);

void SceneMissionItem::Reflect(Schema<SceneMissionItem>& schema) {
  schema.Field("forceStay", &SceneMissionItem::forceStay)
      .Field("stayDuration", &SceneMissionItem::stayDuration)
      .Field("alwaysShow", &SceneMissionItem::alwaysShow)
      .Field("type", &SceneMissionItem::type)
      .Field("pathFindPoint", &SceneMissionItem::pathFindPoint);
}

SceneMissionItem& SceneMissionItem::Init(MissionItemInfo& info) {
  gameScene = GameApp::GetInstance().GetGameScene();
  // The parent comes first because the position, scale and rotation below are relative to it.
  if (gameScene && gameScene->sceneMissions()) Owner().SetParent(&gameScene->sceneMissions()->Owner());
  Owner().SetLocalPosition(info.localPos);
  Owner().SetLocalScale(info.localScale);
  Owner().SetLocalEuler(info.localRotation);
  // The callbacks and OnFrame read forceStay and stayDuration from this copy, not from the
  // component's own fields of the same names.
  itemInfo = info;
  return *this;
}

Vec3 SceneMissionItem::GetPathFindPosition() const {
  return pathFindPoint ? pathFindPoint->Position() : Owner().Position();
}

void SceneMissionItem::DoTriggerItem() {
  // A drop-off point is taken again for every item carried to it.
  countTime = 0;
  startCount = false;
  // Hiding comes before the chain moves on, since the chain may make this same object the target
  // again and switch it back on.
  Owner().SetActive(false);
  SceneMissions* missions = gameScene ? gameScene->sceneMissions() : nullptr;
  if (missions) {
    if (itemInfo.needSubmit) {
      missions->ChangeMissionTargetToSubmit();
    } else {
      missions->ChangeMissionTargetToNext(false);
    }
  }
  if (gameScene) {
    gameScene->SetUIDisplayEvnt(UIDisplayEvnt::MISSION_ITEM_PERCENT, {0.f, 0.f});
    gameScene->SetUIDisplayEvnt(UIDisplayEvnt::TRIGGER_MISSIONITEM);
  }
}

void SceneMissionItem::Delete() {
  Owner().SetActive(false);
  Owner().Destroy();
}

void SceneMissionItem::OnTriggerEnter(Collider& /*other*/) {
  if (gameScene) gameScene->SetUIDisplayEvnt(UIDisplayEvnt::ON_MISSIONITEM);
  if (!itemInfo.forceStay) {
    DoTriggerItem();
  } else {
    startCount = true;
  }
}

void SceneMissionItem::OnTriggerExit(Collider& /*other*/) {
  // Leaving pauses the count without clearing it: with a stay of 5 seconds, a player who leaves
  // after 3 needs only 2 more on return.
  if (itemInfo.forceStay) startCount = false;
  if (gameScene) gameScene->SetUIDisplayEvnt(UIDisplayEvnt::EXIT_MISSIONITEM);
}

void SceneMissionItem::OnFrame() {
  if (!startCount || countTime >= itemInfo.stayDuration || !gameScene) return;
  if (gameScene->GetPlayingState() != PlayingState::GamePlaying) return;
  countTime += Time::Delta();
  gameScene->SetUIDisplayEvnt(UIDisplayEvnt::MISSION_ITEM_PERCENT, {countTime, itemInfo.stayDuration});
  if (countTime >= itemInfo.stayDuration) DoTriggerItem();
}

}  // namespace Kestrune
