#pragma once

#include <string>
#include <vector>

#include "game/Prelude.h"
#include "game/battle/missions/NPCPath.h"
#include "game/battle/scene/BindLevel.h"

namespace Kestrune {

class NPCCreater;
class BaseEnemySpawn;

enum class EMission {
  NONE = -1,
  KILL_ENEMY = 0,
  PROTECT_NPC = 1,
  TRANSPORT_ITEM = 2,
  HOLD_IN_POSITION = 3,
  REACH_POSITION = 4,
  COLLECT_ITEM = 5,
  KILL_WAVE = 6,
};

enum class EMissionIcon {
  NONE = -1,
  KILL_ENEMY = 0,
  PROTECT_NPC = 1,
  TRANSPORT_ITEM = 2,
  COLLECTION_ITEM = 3,
  REACH_POSITION = 4,
  PLACE_ITEM = 5,
  TIME_ACTION = 6,
  KILL_WAVE = 7,
};

// Only the drop-off point is treated apart; the other kinds label the items for designers.
enum class MissionItemType {
  TRANSPORT_ITEM = 0,
  TRANSPORT_SUBMIT = 1,
  HOLD_TARGET = 2,
  REACH_TARGET = 3,
  COLLIECT_ITEM = 4,
  NPC_PATHPOINT = 5,
};

// One item a mission places when it starts, from "MissionItems/<prefabName>".
struct MissionItemInfo {
  static void Reflect(Schema<MissionItemInfo>& schema);

  Ref<Object> instantiatedObject;
  MissionItemType type = MissionItemType::TRANSPORT_ITEM;
  // Once this item is taken, the drop-off point becomes the target.
  bool needSubmit = false;
  bool deleteWhenComplete = false;
  std::string prefabName;
  Vec3 localPos{0};
  Vec3 localScale{1};
  Vec3 localRotation{0};
  bool alwaysShow = false;
  // The player must stay inside for `stayDuration` seconds rather than only touch it.
  bool forceStay = false;
  float stayDuration = 0;
};

// A goal of the level, placed in its scene. A plot switches it on; its closing plot, not the mission, ends
// the level.
class Mission : public BindLevel {
 public:
  static void Reflect(Schema<Mission>& schema);

  int mID = 0;
  int plotID = -1;
  EMissionIcon targetIcon = EMissionIcon::NONE;
  EMission mType = EMission::NONE;
  // Kills needed, or links of the item chain to pass.
  int targetAmount = 0;
  bool isTimeLimited = false;
  float limitTime = 0;
  bool needHeadShot = false;
  bool needKeyEnemy = false;
  int curAmount = 0;
  float countDown = 0;
  bool isMoveAction = false;
  Ref<NPCCreater> npcCreater;
  int loopAnimation = 0;
  std::vector<NPCPathPoint> pathPoint;
  Ref<BaseEnemySpawn> missionEnemySpawn;
  std::vector<MissionItemInfo> missionItems;
  std::string description_ch;
  std::string description_en;
  std::string intro;
  // Set when the mission is submitted, so that its clock stands still while it stays current.
  bool completed = false;
};

}  // namespace Kestrune
