#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "game/foundation/Singleton.h"

// The counters of the run and of the level being played: kills, head shots, bosses and revives.
class DynamicData : public Singleton<DynamicData> {
 public:
  static void Reflect(Schema<DynamicData>& schema);

  void DoKillEnemy();
  void DoHeadShot();
  void DoKillBoss();
  // Clears the level's counts; `isReset` keeps the head-shot subscribers.
  void ClearLevelData(bool clearReviveData, bool isReset);

  int KillNum() const { return killNum; }
  int HeadShotNum() const { return headShotNum; }
  int KillBoss() const { return killBoss; }

  Event<int> OnHeadShotNumChanged;
  bool isInit = false;
  int SelectLevel = 1;
  int playerEquiGunIndex = 0;
  int totalKillNum = 0;
  int totalHeadShotNum = 0;
  bool teachFinished = true;
  int reviveNum = 0;
  float levelStartTime = 0;
  std::function<void(int)> killNumListener;
  std::function<void(int)> headShotNumListener;
  std::function<void(int)> bossKillListener;
  std::string targetScene;

 private:
  int headShotNum = 0;
  int killNum = 0;
  int killBoss = 0;
};
