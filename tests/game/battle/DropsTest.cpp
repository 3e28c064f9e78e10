/*
 * Checks how pick-ups fall, are collected, are reused from the pool and are chosen for each class
 * of enemy. The tests go through the DropItemManager singleton and read results from the item
 * itself, the player's weapon or health, the manager's drop list and pool, and the pick-ups noted
 * by the HUD double. Items stay in the pool when they are taken, so a test must look at whether an
 * item is active to tell a live drop from an idle one. Random drops are checked by ranges or by
 * many repeats.
 */
#include <algorithm>

#include "BattleFixture.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/DropItemManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"

namespace Kestrune {
namespace {

using testing::Each;
using testing::Eq;
using Testing::kSpawn;
using Testing::LevelScene;

const std::string kKill = R"(<Mission mID="1" plotID="2" mType="KILL_ENEMY" targetAmount="5" />)";

class DropsTest : public Testing::BattleTest {
 protected:
  DropItemManager& Drops() { return *DropItemManager::Instance(); }
  // The HUD records pick-ups as plain numbers, hence the cast before comparing.
  int Count(DropItemType type) const {
    return static_cast<int>(std::count(hud.pickups.begin(), hud.pickups.end(), static_cast<int>(type)));
  }
};

TEST_F(DropsTest, DropsFallLandAndAreCollectedByThemselvesWhereNoWalkReachesThem) {
  GameScene& level = Play(LevelScene(kSpawn, kKill));
  // The two drops lie six units to either side, away from the player, so their collection below is
  // not the result of walking over them.
  DropItem& gold = Drops().CreateDropItem(DropItemType::GOLD, {6, 2, 0}, false);
  DropItem& blood = Drops().CreateDropItem(DropItemType::BLOOD, {-6, 2, 0}, false);
  ASSERT_TRUE(StepUntil([&] { return gold.landed && blood.landed; }, 5)) << "the pick-ups come to rest";
  EXPECT_NEAR(gold.Owner().Position().y, 0, 0.15f) << "on the floor";
  // This ward has no navigation mesh, so no walk leads from a drop to the player.
  EXPECT_FALSE(gold.CanPick);
  EXPECT_FLOAT_EQ(gold.Duration, DropItem::kAutoCollectDuration);

  // The hit makes room for the healing: 20 points lost and 5 regained leave the player 15 below
  // kBaseHp.
  level.GetPlayer()->OnHit(20, false, AttackType::NORMAL);
  ASSERT_TRUE(StepUntil([&] { return !gold.Owner().IsActiveSelf() && !blood.Owner().IsActiveSelf(); }, 1));
  // Both items reach the HUD, but only the gold enters the drop list; blood is used up on the
  // spot.
  EXPECT_EQ(Drops().GetDropList(), std::vector<DropItemType>{DropItemType::GOLD});
  EXPECT_EQ(Count(DropItemType::GOLD), 1);
  EXPECT_EQ(Count(DropItemType::BLOOD), 1);
  EXPECT_FLOAT_EQ(level.GetPlayer()->Hp(), Player::kBaseHp - 15) << "blood gives 5 hit points";
}

TEST_F(DropsTest, APlayerWalkingOverAPickUpTakesItAndAReusedOneStartsFromItsTemplate) {
  GameScene& level = Play(LevelScene(kSpawn, kKill));
  // Rounds spent and reloaded leave room in the reserve for the pick-up's half magazine.
  Weapon* gun = level.GetPlayer()->GetWeapon();
  ASSERT_TRUE(gun) << "the player carries the equipped gun";
  // Emptying the magazine and reloading moves rounds out of the reserve, which is what MaxGunLoad
  // reports here.
  for (int i = 0; i < gun->MaxCapacity(); ++i) gun->Fire(0);
  gun->ReloadBullet();
  int reserve = gun->MaxGunLoad();
  // With a full reserve the refill would change nothing and the check below would prove nothing.
  ASSERT_LT(reserve, gun->MaxBulletNum());
  // Half a magazine is rounded up, so a capacity of 25 would give 13 rounds, and the sum is capped
  // at MaxBulletNum.
  int refill = std::min(gun->MaxBulletNum(), reserve + (gun->MaxCapacity() + 1) / 2);
  DropItem& ammo = Drops().CreateDropItem(DropItemType::BULLET, {0, 1.5f, 0}, false);
  ASSERT_TRUE(StepUntil([&] { return !ammo.Owner().IsActiveSelf(); }, 3));
  EXPECT_EQ(gun->MaxGunLoad(), refill);
  EXPECT_EQ(Count(DropItemType::BULLET), 1);

  // Last time it ended as an automatic pick-up; from the pool it is a fresh drop again.
  ammo.CanPick = false;
  // Were this kept on reuse, it would run out well within the 0.2 seconds stepped below.
  ammo.Duration = 0.01f;
  // Dropped eight units to the side so that the player does not take it, which keeps the reserve
  // at its refilled value.
  DropItem& again = Drops().CreateDropItem(DropItemType::BULLET, {8, 3, 0}, true);
  EXPECT_EQ(&again, &ammo) << "an idle pick-up of the kind is reused";
  EXPECT_TRUE(again.CanPick);
  EXPECT_FLOAT_EQ(again.Duration, 6);
  EXPECT_FLOAT_EQ(again.delay, 0.5f) << "a chest's item waits before it can be taken";
  StepFor(0.2f);
  EXPECT_TRUE(again.Owner().IsActiveSelf()) << "it does not vanish in mid-air";
  EXPECT_EQ(gun->MaxGunLoad(), refill);
}

TEST_F(DropsTest, BossesDropByTheirCheckpointAndBossHitsAreGatedAndCapped) {
  Play(LevelScene(kSpawn, kKill));
  Drops().DoDropItem(EnemyProbability::BOSS, {3, 1, 3}, DataCenter::CheckpointType::BOSS);
  int gold = 0, dna = 0, other = 0;
  for (const Ref<DropItem>& item : Drops().Pool) {
    if (!item->Owner().IsActiveSelf()) continue;
    // Sorts each active item into one of three tallies, so a drop of an unexpected kind shows up
    // in the last one.
    item->Type == DropItemType::GOLD ? ++gold : item->Type == DropItemType::DNA ? ++dna : ++other;
  }
  EXPECT_GE(gold, 20);
  EXPECT_LE(gold, 30);
  EXPECT_GE(dna, 10);
  EXPECT_LE(dna, 20);
  EXPECT_EQ(other, 0);

  // Clears the first boss's drops, so that anything active afterwards must come from the second.
  // It also closes the gate that the boss-hit check relies on.
  Drops().Recycle();
  Drops().DoDropItem(EnemyProbability::BOSS, {3, 1, 3}, DataCenter::CheckpointType::GOLD);
  EXPECT_TRUE(std::none_of(Drops().Pool.begin(), Drops().Pool.end(), [](const Ref<DropItem>& item) {
    return item->Owner().IsActiveSelf();
  })) << "a boss in a gold level drops nothing";

  Drops().ShowBossHitDrop({0, 1, 0});
  EXPECT_FALSE(Drops().CanDrop) << "closed for half a second after a recycle";
  StepFor(0.55f);
  for (int hit = 0; hit < 400; ++hit) {
    // Reopened by hand before every hit, so that the gate refuses none of the 400 and only the
    // caps can hold the counts at 40.
    Drops().CanDrop = true;
    Drops().ShowBossHitDrop({0, 1, 0});
  }
  EXPECT_EQ(Drops().GoldCount, 40);
  EXPECT_EQ(Drops().DnaCount, 40);
}

TEST_F(DropsTest, AnEliteAlwaysDropsAmmunitionOutsideCannonLevelsAndAnUnknownClassNothing) {
  Play(LevelScene(kSpawn, kKill));
  // One call could contain ammunition by luck, so the rule is tried 300 times, and exactly one
  // BULLET is required each time.
  for (int i = 0; i < 300; ++i) {
    std::vector<DropItemType> normal = Drops().GetDropItem(EnemyProbability::ELITE);
    ASSERT_TRUE(std::count(normal.begin(), normal.end(), DropItemType::BULLET) == 1);
  }
  EXPECT_TRUE(Drops().GetDropItem(static_cast<EnemyProbability>(7)).empty());
}

}  // namespace
}  // namespace Kestrune
