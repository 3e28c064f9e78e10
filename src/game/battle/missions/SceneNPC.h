#pragma once

#include "game/Prelude.h"
#include "game/battle/LevelContracts.h"
#include "game/battle/missions/SceneMissionItem.h"
#include "game/battle/scene/BindLevel.h"

namespace Kestrune {

// A mission character that the player protects. Declared with the least the missions call; its walking,
// fighting and health come with the mission characters.
class SceneNPC : public SceneMissionItem, public EnemyTarget {
 public:
  void SetMission(Mission* mission) { currentMission = mission; }
  void SetHP2UI(bool show) { hpShown = show; }
  void DoWakeUp() { awake = true; }
  bool HpShown() const { return hpShown; }

  void OnHit(float /*damage*/, bool /*isCritical*/, AttackType /*type*/) override {}
  Object* GetTransform() override { return &Owner(); }
  void DoRevive() override {}
  void DoPause() override {}
  void DoResume() override {}
  bool IsVisible() override { return Owner().IsActive(); }
  EnemyTargetType GetTargetType() override { return EnemyTargetType::NPC; }

 private:
  Mission* currentMission = nullptr;
  bool hpShown = false;
  bool awake = false;
};

// Places a level's mission character.
class NPCCreater : public SceneBindAble {
 public:
  static void Reflect(Schema<NPCCreater>& schema) {
    schema.Base<SceneBindAble>().Field("npc", &NPCCreater::npc);
  }
  Ref<SceneNPC> npc;
};

}  // namespace Kestrune
