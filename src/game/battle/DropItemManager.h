#pragma once

#include <vector>

#include "game/Prelude.h"
#include "game/battle/drops/DropItem.h"
#include "game/enemies/EnemyKinds.h"
#include "game/foundation/Singleton.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"

namespace Engine {
class AudioSource;
}

// What enemies, bosses and chests drop, and the pool of pick-ups on the ground. It lives for the whole run
// and keeps its pool; the counters and the drop record cover one level, from one `Recycle` to the next.
class DropItemManager : public Singleton<DropItemManager> {
 public:
  static void Reflect(Schema<DropItemManager>& schema);

  void DoDropItem(Kestrune::EnemyProbability probability, Vec3 pos, DataCenter::CheckpointType type);
  void ShowDrop(Kestrune::EnemyProbability type, Vec3 pos);
  std::vector<DropItemType> GetDropItem(Kestrune::EnemyProbability type);
  void ShowGoldBarrierDrop(Kestrune::EnemyProbability type, Vec3 pos);
  void ShowBossDieDrop(Vec3 pos);
  void ShowBossHitDrop(Vec3 pos);
  void ShowTreasureChestsDrop(Vec3 pos);
  DropItem& CreateDropItem(DropItemType type, Vec3 pos, bool isbox);
  void AddDropItem(DropItemType item) { DropList.push_back(item); }
  const std::vector<DropItemType>& GetDropList() const { return DropList; }
  bool isCannon() const;
  bool CanDropDebrisByNormal();
  bool CanDropDebrisByElite();
  void Recycle();
  // The pick-up clip, heard on every pick-up.
  void PlayPickUpClip();

  std::vector<DropItemType> DropList;
  std::vector<Ref<DropItem>> Pool;
  int DebrisCount = 0;
  float rate = 0;
  int GoldCount = 0;
  int DnaCount = 0;
  bool CanDrop = true;
  Ref<Engine::AudioSource> pickUpClip;

 private:
  void OnFrame() override;
  // A chance of `percent` in a hundred.
  static bool Chance(int percent);
  static int Count(int from, int to);
  bool DebrisChance(float scale);
  void GrantTableDebris(std::vector<DropItemType>& list);
  Routine ShowDropItemContiguous(std::vector<DropItemType> list, Vec3 pos);
  void CreateAll(const std::vector<DropItemType>& list, Vec3 pos);
};
