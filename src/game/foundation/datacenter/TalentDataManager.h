#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/Prelude.h"

namespace DataCenter {

// The bonus kinds of talents. Each reader takes the kinds it applies.
enum class Talent {
  PICKUP_RANGE = 0,
  BULLET_ACROSS_PROBABILITY = 1,
  RADAR_RANGE = 2,
  BOMB_RANGE = 3,
  CONTINUOUS_KILL_COIN = 4,
  ADRENALINE_TIME = 5,
  NO_CONSUME_BULLET_PROBABILITY = 6,
  FLASH_RELOAD_PROBABILITY = 7,
  BOMB_DAMAGE = 8,
  BULLET_LIMIT = 9,
  TURRET_DETECT_RANGE = 10,
  AIM_MOVESPEED = 11,
  DOUBLE_COIN_PROBABILITY = 12,
  DAMAGE_2_ELITE = 13,
  TURRET_DAMAGE = 14,
  DOUBLE_DNA_PROBABILITY = 15,
  MORE_DIAMOND = 16,
  HEADSHOT_DAMAGE = 17,
  DAMAGE_2_NORMAL = 18,
  CRITICAL_PROBABILITY = 19,
};

// One talent of one tree.
struct TalentData {
  static void Reflect(Schema<TalentData>& schema);

  int ID = 0;
  std::string Name;
  std::string Describe;
  std::string Icon;
  // The tree.
  int Root = 0;
  // 1 to 5.
  int Tier = 0;
  // From 1 within the tier.
  int Index = 0;
  // Points spent in the tree that open it.
  int RequirePoints = 0;
  int MaxLevel = 0;
  Talent Type = Talent::PICKUP_RANGE;
  // The bonus at each level from 0, in ten-thousandths.
  std::vector<int> Value;
  int Level = 0;
  bool Unlock = false;
};

// The DNA price of the `Level`-th point spent in a tree.
struct TalentCost {
  static void Reflect(Schema<TalentCost>& schema);

  int Level = 0;
  int Cost = 0;
};

struct TalentSaveData {
  static void Reflect(Schema<TalentSaveData>& schema);

  int ID = 0;
  int Level = 0;
  bool Unlock = false;
};

// The talent trees, their points and costs, saved under "TalentDatas".
class TalentDataManager {
 public:
  static constexpr int FirstTier = 1;
  static constexpr int LastTier = 5;

  static const std::vector<std::unique_ptr<TalentData>>& Talents();

  static std::vector<TalentData*> GetTalentTree(int id);
  static TalentData* GetTalentData(int id);
  static TalentData* GetTalentData(int root, int tier, int index);

  // The selected role's bonus of a kind, as a fraction; 0 when its tree has none.
  static float GetTalentValue(Talent type);
  // One point into a talent; opens whatever the tree's points now reach. The panel checks price and level.
  static void Upgrade(int id);

  // Over the whole tree when `tier` is 0, else over that tier.
  static int GetCurrentPoints(int root, int tier);
  static int GetTotalPoints(int root, int tier);
  static int GetUnlockNeedPoints(int root, int tier);
  static bool isTierUnlocked(int root, int tier);

  static int GetTalentCost(int level);
  // The next point's price; 0 for a full tree.
  static int GetUpgradeCost(int root);
  // The DNA spent on the tree.
  static int GetTotalCost(int root);
  // Empties a tree and refunds nine tenths of what it cost.
  static void Reset(int root);
};

}  // namespace DataCenter
