#pragma once

#include "game/Prelude.h"
#include "game/battle/missions/Mission.h"

namespace Kestrune {

class GameScene;

// A mission item's trigger: touched, or stayed in for a time, it moves its mission's chain on. The mission
// character builds on it.
class SceneMissionItem : public Component {
 public:
  static void Reflect(Schema<SceneMissionItem>& schema);

  virtual SceneMissionItem& Init(MissionItemInfo& info);
  virtual Vec3 GetPathFindPosition() const;
  virtual void DoTriggerItem();
  virtual void Delete();

  bool forceStay = false;
  float stayDuration = 0;
  bool alwaysShow = false;
  MissionItemType type = MissionItemType::TRANSPORT_ITEM;
  Ref<Object> pathFindPoint;

  float CountTime() const { return countTime; }

 protected:
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  GameScene* gameScene = nullptr;
  float countTime = 0;
  bool startCount = false;
  MissionItemInfo itemInfo;
};

}  // namespace Kestrune
