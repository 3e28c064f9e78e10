/*
 * Counts kills, head shots and bosses, and passes each new figure on to listeners and the daily
 * tasks. Counters go up before anyone is told, so a listener gets the new value.
 */
#include "game/battle/DynamicData.h"

#include "game/ui/progression/DailyTaskMgr.h"

void DynamicData::Reflect(Schema<DynamicData>& schema) {
  schema.Field("SelectLevel", &DynamicData::SelectLevel).Field("teachFinished", &DynamicData::teachFinished);
}

void DynamicData::DoKillEnemy() {
  ++killNum;
  ++totalKillNum;
  if (killNumListener) killNumListener(killNum);
  if (DailyTaskMgr* tasks = DailyTaskMgr::Instance())
    tasks->AddDailyTaskNum(DailyTask::KILL_ZOMBIE, 1, false);
}

void DynamicData::DoHeadShot() {
  ++headShotNum;
  ++totalHeadShotNum;
  OnHeadShotNumChanged.Raise(headShotNum);
  if (headShotNumListener) headShotNumListener(headShotNum);
  if (DailyTaskMgr* tasks = DailyTaskMgr::Instance()) tasks->AddDailyTaskNum(DailyTask::HEADSHOT, 1, false);
}

void DynamicData::DoKillBoss() {
  ++killBoss;
  if (bossKillListener) bossKillListener(killBoss);
}

// Totals and killBoss stay as they are. No listener is told of the zeros, so a display has to read
// them itself.
void DynamicData::ClearLevelData(bool clearReviveData, bool isReset) {
  headShotNum = 0;
  killNum = 0;
  if (clearReviveData) reviveNum = 0;
  if (!isReset) OnHeadShotNumChanged.Clear();
}

REGISTER_COMPONENT(DynamicData);
