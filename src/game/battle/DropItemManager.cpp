/*
 * Decides what enemies, bosses and chests leave behind and puts it on the ground. DoDropItem picks
 * a table from the enemy's kind and the level's type; the table fills a list, and CreateDropItem
 * turns each entry into a pick-up from the pool. Debris has its own odds and limits, kept in
 * counters that GrantTableDebris raises. Hits on a boss are held back by a timer that OnFrame
 * advances, and Recycle starts the counters again for the next level.
 */
#include "game/battle/DropItemManager.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/datacenter/DebrisDataManager.h"

using namespace DataCenter;
using Kestrune::EnemyProbability;

namespace {
constexpr float kBossHitGap = 0.5f;
constexpr int kBossHitCap = 40;
constexpr float kChestItemGap = 0.1f;
}  // namespace

void DropItemManager::Reflect(Schema<DropItemManager>& schema) {
  schema.Field("pickUpClip", &DropItemManager::pickUpClip);
}

// The roll is a whole number from 0 to 99, so Chance(15) passes on 0 to 14, fifteen in a hundred.
bool DropItemManager::Chance(int percent) { return Random().Range(0, 100) <= percent - 1; }

// Both ends are included: Count(3, 5) gives 3, 4 or 5. The added 1 is there because Range leaves
// out its upper end.
int DropItemManager::Count(int from, int to) { return Random().Range(from, to + 1); }

bool DropItemManager::isCannon() const {
  Kestrune::GameScene* level = Kestrune::GameApp::GetInstance().GetGameScene();
  return level && level->PlayingMode() == Kestrune::GamePlayingMode::Cannon;
}

void DropItemManager::DoDropItem(EnemyProbability probability, Vec3 pos, CheckpointType type) {
  // A boss gets the big shower only in a level of type BOSS; elsewhere it uses a table like other
  // enemies.
  if (probability == EnemyProbability::BOSS && type == CheckpointType::BOSS) {
    ShowBossDieDrop(pos);
  } else if (type == CheckpointType::GOLD) {
    ShowGoldBarrierDrop(probability, pos);
  } else {
    ShowDrop(probability, pos);
  }
}

void DropItemManager::CreateAll(const std::vector<DropItemType>& list, Vec3 pos) {
  for (DropItemType item : list) CreateDropItem(item, pos, false);
}

void DropItemManager::ShowDrop(EnemyProbability type, Vec3 pos) { CreateAll(GetDropItem(type), pos); }

// Books the debris in the level's count, the saved count and the drop record at once, so the
// limits in DebrisChance see it before the next roll.
void DropItemManager::GrantTableDebris(std::vector<DropItemType>& list) {
  ++DebrisCount;
  GlobalData::SetDebrisDropCount(GlobalData::DebrisDropCount() + 1);
  AddDropItem(DropItemType::DEBRIS);
  list.push_back(DropItemType::DEBRIS);
}

// Asking has side effects: debris is booked here, before anything is on the ground, so a call just
// to look would use up the allowance. While the cannon is manned, blood and bullets are left out.
std::vector<DropItemType> DropItemManager::GetDropItem(EnemyProbability type) {
  std::vector<DropItemType> list;
  auto add = [&list](DropItemType item, int count) { list.insert(list.end(), count, item); };
  bool cannon = isCannon();
  switch (type) {
    case EnemyProbability::NORMAL:
      if (CanDropDebrisByNormal()) GrantTableDebris(list);
      if (Chance(15)) add(DropItemType::GOLD, 1);
      if (Chance(5)) add(DropItemType::DNA, 1);
      if (!cannon && Chance(5)) add(DropItemType::BLOOD, 1);
      if (!cannon && Chance(10)) add(DropItemType::BULLET, 1);
      break;
    case EnemyProbability::ELITE:
      if (CanDropDebrisByElite()) GrantTableDebris(list);
      add(DropItemType::GOLD, Count(3, 5));
      if (Chance(5)) add(DropItemType::DNA, 1);
      if (!cannon) add(DropItemType::BULLET, 1);
      if (!cannon && Chance(5)) add(DropItemType::BLOOD, Count(1, 3));
      break;
    case EnemyProbability::BOSS:
      if (CanDropDebrisByElite()) GrantTableDebris(list);
      add(DropItemType::GOLD, Count(3, 4));
      if (Chance(5)) add(DropItemType::DNA, 1);
      if (!cannon && Chance(30)) add(DropItemType::BULLET, 1);
      if (!cannon && Chance(5)) add(DropItemType::BLOOD, Count(3, 4));
      break;
    default: break;
  }
  return list;
}

// Kinds other than NORMAL and ELITE leave the list empty, and NORMAL enemies have no debris roll
// here.
void DropItemManager::ShowGoldBarrierDrop(EnemyProbability type, Vec3 pos) {
  std::vector<DropItemType> list;
  auto add = [&list](DropItemType item, int count) { list.insert(list.end(), count, item); };
  if (type == EnemyProbability::NORMAL) {
    add(DropItemType::GOLD, Count(1, 5));
    if (Chance(15)) add(DropItemType::BULLET, 1);
    if (Chance(5)) add(DropItemType::DNA, 1);
    if (Chance(10)) add(DropItemType::BLOOD, Count(3, 4));
  } else if (type == EnemyProbability::ELITE) {
    if (CanDropDebrisByElite()) GrantTableDebris(list);
    add(DropItemType::GOLD, Count(15, 20));
    if (Chance(10)) add(DropItemType::BULLET, 1);
    if (Chance(5)) add(DropItemType::DNA, 1);
    if (Chance(5)) add(DropItemType::BLOOD, Count(3, 4));
  }
  CreateAll(list, pos);
}

void DropItemManager::ShowBossDieDrop(Vec3 pos) {
  std::vector<DropItemType> list(Count(20, 30), DropItemType::GOLD);
  list.insert(list.end(), Count(10, 20), DropItemType::DNA);
  CreateAll(list, pos);
}

void DropItemManager::ShowBossHitDrop(Vec3 pos) {
  if (!CanDrop) return;
  // The wait restarts even if every roll below fails. The rolls are separate, so one hit can give
  // all three items; only gold and DNA have a cap for the level.
  rate = 0;
  CanDrop = false;
  std::vector<DropItemType> list;
  if (Chance(40)) list.push_back(DropItemType::BULLET);
  if (Chance(40) && GoldCount < kBossHitCap) {
    list.push_back(DropItemType::GOLD);
    ++GoldCount;
  }
  if (Chance(20) && DnaCount < kBossHitCap) {
    list.push_back(DropItemType::DNA);
    ++DnaCount;
  }
  CreateAll(list, pos);
}

void DropItemManager::ShowTreasureChestsDrop(Vec3 pos) {
  int gold = Count(4, 7), dna = Count(1, 3), bullet = Count(1, 2);
  std::vector<DropItemType> list;
  // The chest's debris keeps to the level's and the day's limits but does not count towards them.
  if (CanDropDebrisByElite()) list.push_back(DropItemType::DEBRIS);
  list.insert(list.end(), gold, DropItemType::GOLD);
  list.insert(list.end(), dna, DropItemType::DNA);
  list.insert(list.end(), bullet, DropItemType::BULLET);
  Run(ShowDropItemContiguous(std::move(list), pos));
}

// Takes the list by value because the routine outlives its caller. A full chest holds 1 debris, 7
// gold, 3 DNA and 2 bullets, so the thirteenth item appears about 1.2 s after the first.
Routine DropItemManager::ShowDropItemContiguous(std::vector<DropItemType> list, Vec3 pos) {
  for (DropItemType item : list) {
    CreateDropItem(item, pos, true);
    co_await Seconds(kChestItemGap);
  }
}

DropItem& DropItemManager::CreateDropItem(DropItemType type, Vec3 pos, bool isbox) {
  for (Ref<DropItem>& pooled : Pool) {
    // A pooled item is free once its object is inactive; entries whose object is gone are passed
    // over.
    if (!pooled || pooled->Type != type || pooled->Owner().IsActiveSelf()) continue;
    // Position and chest flag are set before the object is switched on, so code that runs on
    // activation sees the new values.
    pooled->Owner().SetPosition(pos);
    pooled->isTreasureChest = isbox;
    pooled->Owner().SetActive(true);
    return *pooled;
  }
  const Object& source = LoadTemplate(fmt::format("DropItem/{}", DropItemTypeName(type)));
  Object& made = Instantiate(source, pos, Quat{1, 0, 0, 0}, &Owner());
  // Switched off while its fields are filled in, then on again, so that activation finds the right
  // type and chest flag.
  made.SetActive(false);
  DropItem& item = made.Require<DropItem>();
  item.isTreasureChest = isbox;
  item.Type = type;
  Pool.emplace_back(&item);
  made.SetActive(true);
  return item;
}

bool DropItemManager::DebrisChance(float scale) {
  // Allows two booked debris in a level and four in the saved count.
  if (DebrisCount > 1 || GlobalData::DebrisDropCount() > 3 || !DebrisDataManager::HasDebris()) return false;
  int r = Random().Range(0, 100);
  float n = static_cast<float>(DebrisDataManager::GetCurrentDebrisCount());
  float total = static_cast<float>(DebrisDataManager::GetTotalDebrisCount());
  if (total <= 0) return false;
  // The count is used as it is up to 17, then grows at a seventh of the pace, so the odds fall
  // more slowly for a large collection: 35 counts as 20.
  float m = std::min(n, n / 7 + 15);
  // With a total of 100 and 8 held, q is 0.93 to the 13th, about 0.39. A scale of 100 then passes
  // on rolls 0 to 38, and a scale of 5 only on 0 and 1.
  float q = std::pow(1 - (m - 1) / total, 13.f);
  return q * scale > static_cast<float>(r);
}

bool DropItemManager::CanDropDebrisByNormal() {
  CheckpointData* current = CheckpointDataManager::GetCurrentCheckpoint();
  // The first chapter's levels with an ID below 5 give no debris from normal enemies.
  bool early = current && current->Chapters == ChapterEnum::CHAPTERNAME_01 && current->ID < 5;
  if (early) return false;
  return DebrisChance(0.05f * 100);
}

bool DropItemManager::CanDropDebrisByElite() { return DebrisChance(100); }

// Hides the pick-ups but keeps them pooled for reuse. The saved debris count is left alone, as it
// spans levels.
void DropItemManager::Recycle() {
  DropList.clear();
  DebrisCount = 0;
  rate = 0;
  GoldCount = 0;
  DnaCount = 0;
  CanDrop = true;
  for (Ref<DropItem>& pooled : Pool) {
    if (pooled) pooled->Owner().SetActive(false);
  }
}

void DropItemManager::PlayPickUpClip() {
  GameAudioManager* audio = GameAudioManager::Instance();
  if (!audio) return;
  // The chime the audio manager holds; a template's own source stands in for one without.
  if (audio->PickUpClip)
    audio->PlaySoundInGame(audio->PickUpClip);
  else
    audio->PlaySoundInGame(pickUpClip.Get());
}

void DropItemManager::OnFrame() {
  // Drops open on the frame after the wait is filled: with frames of 0.25 s, two fill it and the
  // third sets CanDrop.
  if (rate < kBossHitGap) {
    CanDrop = false;
    rate += Time::Delta();
  } else {
    CanDrop = true;
  }
}

REGISTER_COMPONENT(DropItemManager);
