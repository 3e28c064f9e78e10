#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/Prelude.h"

namespace DataCenter {

// A level's kind. The main line is made of kinds 1, 7 and 9; above 10 are the random missions.
enum class CheckpointType {
  None = 0,
  MAINLINE = 1,
  BOSS = 2,
  GOLD = 3,
  ENDLESS = 4,
  SNIPE = 5,
  WEAPON = 6,
  RACING = 7,
  MAINLINE_SNIPE = 9,
  WIPE_OUT = 11,
  LIMIT_TIME = 12,
  CARRY = 13,
  COLLECT = 14,
  ARRIVE = 15,
  CONVOY = 16,
  REPAIR = 17,
  BATTERY = 18,
};

enum class ChapterEnum { None = 0, CHAPTERNAME_01 = 1, CHAPTERNAME_02 = 2, CHAPTERNAME_03 = 3 };

// One level ("checkpoint") of the map.
struct CheckpointData {
  static void Reflect(Schema<CheckpointData>& schema);

  int ID = 0;
  // Text keys: the level's name, the mission title shown while it loads, its description.
  std::string Name;
  std::string Mission;
  std::string Describe;
  CheckpointType Type = CheckpointType::None;
  ChapterEnum Chapters = ChapterEnum::None;
  // From 1 within the chapter.
  int Index = 0;
  // The `CheckpointScene` row of its scene, and the level index that the scene's parts are bound to.
  int SceneID = 0;
  // Which column of the enemies' `HP` and `Damage` this level uses.
  int DataID = 0;
  int RequireFighting = 0;
  // Seconds a timed level stays open after it was started.
  int TimeLimit = 0;
  std::vector<int> AwardItem;
  std::vector<int> AwardCount;
  bool Unlock = false;
  bool Passed = false;
  int Stars = 0;
};

struct CheckpointScene {
  static void Reflect(Schema<CheckpointScene>& schema);

  int ID = 0;
  std::string Scene;
  float interval = 0;
};

struct CheckpointSaveData {
  static void Reflect(Schema<CheckpointSaveData>& schema);

  int ID = 0;
  bool Unlock = false;
  bool Passed = false;
};

// The map of levels: which exist, which are open and won, which is the player's current one and which was
// chosen for the next battle. Progress is saved under "CheckpointDatas".
class CheckpointDataManager {
 public:
  static constexpr int OpenGoleLevel = 3;
  static constexpr int OpenSniperLevel = 4;
  static constexpr int OpenBossLevel = 5;
  static constexpr int OpenWeaponLevel = 7;
  static constexpr int OpenRandomLevel = 10;
  static constexpr int LimitBossTime = 120;

  static const std::vector<std::unique_ptr<CheckpointData>>& GetCheckpoints();
  static const std::vector<std::unique_ptr<CheckpointScene>>& GetCheckpointScene();
  static CheckpointScene* GetCheckpointScene(int id);

  // The first row of that id, or of that chapter and index, or of that scene; none when there is none.
  static CheckpointData* GetCheckpointData(int id);
  static CheckpointData* GetCheckpointData(ChapterEnum chapter, int index);
  static CheckpointData* GetCheckPointDataBySceneID(int sceneID);
  // The rows of one chapter in table order.
  static std::vector<CheckpointData*> GetChaptersLine(ChapterEnum chapter);

  // The main line (kinds 1, 7, 9) by chapter, then index.
  static std::vector<CheckpointData*> GetMainLineList();
  // The last won level of the main line; its first level when none is won.
  static CheckpointData* GetMaxPassedCheckpoint();
  // The first main-line level not yet won; the last when all are.
  static CheckpointData* GetCurrentCheckpoint();
  // The current level's place in the main line, from 1.
  static int GetCurrentCheckpointIndex();

  // A random mission of a chapter the player has reached; none when there is none.
  static CheckpointData* GetRandomCheckpoint();
  static int GetBossCheckpointCount();
  // The boss levels by id, element `index`; none out of range.
  static CheckpointData* GetBossCheckpoint(int index);
  static CheckpointData* GetGoldCheckpoint();
  static CheckpointData* GetWeaponCheckpoint();
  // The first side sniper level not yet won, or the last.
  static CheckpointData* GetSnipeCheckpoint();

  // The scene of a `CheckpointScene` row; empty when there is none.
  static std::string GetScene(int id);

  // Marks a level won and saves. A main-line win also opens the next main-line level and counts the
  // achievement; a level already won changes nothing.
  static void SetCheckpointPassed(CheckpointData* data);
  static void SetCheckpointPassed(ChapterEnum chapter, int index);

  // The level chosen for the next battle. Until one is, a row of its own with `ID` and `SceneID` -1.
  static CheckpointData* SelectCheckpoint();
  static void SelectCheckpoint(CheckpointData* checkpoint);

  // Wins counted by the result page in this run; not saved.
  static int& SuccessTimes();
};

}  // namespace DataCenter
