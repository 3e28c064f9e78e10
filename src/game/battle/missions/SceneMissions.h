#pragma once

#include <string>
#include <vector>

#include "engine/content/Node.h"
#include "game/Prelude.h"
#include "game/battle/missions/Mission.h"

namespace Kestrune {

class GameScene;
class SceneMissionItem;

// The level's missions: switches one on when a plot asks, counts it, moves its item chain, runs its clock
// and plays its closing plot when it is done. One mission is current at a time.
class SceneMissions : public Component {
 public:
  static constexpr std::string_view path = "MissionItems/";

  static void Reflect(Schema<SceneMissions>& schema);

  // An id that no mission bears is logged and changes nothing.
  void ActiveMission(int mid);
  void SubmitMission();
  void DoKillEnemy(bool headShot, bool keyEnemy);
  bool SimulateKillEnemy(bool headShot, bool keyEnemy, int& curMissionAmount) const;
  bool CheckEnemyInMission(bool headShot, bool keyEnemy) const;
  // Zero when there is no target.
  Vec3 GetMissionTarget() const;
  EMission GetMissionType() const;
  bool CheckMission() const;
  int GetDis2MissionTarget() const;
  void DoLogic(float dt);
  void Revive();
  void ChangeMissionTargetToSubmit();
  void ChangeMissionTargetToNext(bool isFirst);
  void DetectMissionID() const;

  Mission* CurMission() const { return curMission; }
  Object* MissionTarget() const { return missionTarget.Get(); }
  const std::vector<SceneMissionItem*>& CurMissionItems() const { return curMissionItems; }

  std::vector<Mission> missions;
  std::string xmlPathPrefix;

 private:
  void OnCreate() override;
  Routine Start();
  std::string Describe(const std::string& language, int id) const;
  bool Counts(bool headShot, bool keyEnemy) const;

  Mission* curMission = nullptr;
  GameScene* gameScene = nullptr;
  Ref<Object> missionTarget;
  SceneMissionItem* missionItem = nullptr;
  Ref<Object> submitTaraget;
  SceneMissionItem* submitItem = nullptr;
  std::vector<SceneMissionItem*> curMissionItems;
  Node root_CH, root_EN;
};

}  // namespace Kestrune
