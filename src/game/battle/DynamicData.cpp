#include "game/battle/DynamicData.h"

void DynamicData::Reflect(Schema<DynamicData>& schema) {
  schema.Field("SelectLevel", &DynamicData::SelectLevel).Field("teachFinished", &DynamicData::teachFinished);
}

void DynamicData::DoKillEnemy() {
  ++killNum;
  ++totalKillNum;
  if (killNumListener) killNumListener(killNum);
}

void DynamicData::DoHeadShot() {
  ++headShotNum;
  ++totalHeadShotNum;
  OnHeadShotNumChanged.Raise(headShotNum);
  if (headShotNumListener) headShotNumListener(headShotNum);
}

void DynamicData::DoKillBoss() {
  ++killBoss;
  if (bossKillListener) bossKillListener(killBoss);
}

void DynamicData::ClearLevelData(bool clearReviveData, bool isReset) {
  headShotNum = 0;
  killNum = 0;
  if (clearReviveData) reviveNum = 0;
  if (!isReset) OnHeadShotNumChanged.Clear();
}

REGISTER_COMPONENT(DynamicData);
