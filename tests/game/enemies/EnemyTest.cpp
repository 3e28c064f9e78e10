/*
 * Puts enemies through hits, forced states and stepped frames in an opened level, then reads the
 * outcome from the enemy, its pooled body and the level's counters. A death shows in two counts,
 * the level's kills by the player and the fixture's own counter, and the two differ when no weapon
 * of the player's was the cause. Tests step at least one frame between the blow and the check for
 * death. Spawn codes and patrol paths are tested without spawning an enemy.
 */
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyWard.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/player/Player.h"

namespace Kestrune {
namespace {

using Testing::EnemyWardTest;

class EnemyTest : public EnemyWardTest {
 protected:
  EnemyTest() {
    UsePlainBodies();
    Open();
  }

  // Hides the base class's Spawn, hence the qualified call, and hands over the counter that the
  // deaths in a test add to.
  Enemy& Spawn(EnemyState* state) { return EnemyWardTest::Spawn(state, Vec3(0, 0, 12), deaths); }

  int deaths = 0;
};

// The random codes may resolve differently on each call, so many rounds are needed for a wrong
// pick to show.
TEST(EnemySpawnTypeTest, RandomCodesResolveToTheirKindsAndVariants) {
  for (int i = 0; i < 200; ++i) {
    auto elite = GetSpawnType(EnemyType::ELITE_RANDOM);
    ASSERT_TRUE(elite);
    EXPECT_LE(static_cast<int>(elite->eType), 2);
    EXPECT_NE(elite->isArmored, elite->isArmed);
    EXPECT_FALSE(elite->isRedEye);

    auto redEye = GetSpawnType(EnemyType::REDEYE_RANDOM);
    ASSERT_TRUE(redEye);
    EXPECT_TRUE(redEye->isRedEye);
    // The choice depends on both flags together: a red eye with armour or a weapon has a kind of
    // at most 2, a plain one of at most 8.
    EXPECT_LE(static_cast<int>(redEye->eType), redEye->isArmored || redEye->isArmed ? 2 : 8);

    auto fat = GetSpawnType(EnemyType::E_FAT_ARMOR);
    EXPECT_TRUE(fat->eType == EnemyType::E_FAT1 || fat->eType == EnemyType::E_FAT2);
  }
  EXPECT_EQ(GetSpawnType(EnemyType::E_SPITTER)->eType, EnemyType::E_SPITTER);
  EXPECT_FALSE(GetSpawnType(static_cast<EnemyType>(40)));
  EXPECT_FALSE(GetSpawnType(EnemyType::E_NONE));
  EXPECT_EQ(GetEnemyTypeByName("E_WOMAN3"), EnemyType::E_WOMAN3);
  EXPECT_EQ(GetEnemyTypeByName("E_NOBODY"), EnemyType::E_NONE);
}

// While the enemy lives, its colliders carry its ID before the bone name, as in E_1|Head; after
// death the bare name Head is found again.
TEST_F(EnemyTest, HitCollidersAnswerToTheEnemyWhileItLivesAndToThemselvesAfter) {
  Enemy& enemy = Spawn(Enemy::IDLE_STATE);
  Object& body = *enemy.EnemyObject();
  EXPECT_EQ(body.Find("E_1|Head"), enemy.Attr()->bones[10].Get());
  EXPECT_EQ(body.Find("E_1|Pelvis"), enemy.Attr()->bones[0].Get());

  enemy.OnHit(DamageProperty(enemy.MaxHp()), WeaponType::AssaultRifle, Bone::Head);
  Step();
  Step();
  EXPECT_TRUE(enemy.IsDead());
  EXPECT_NE(body.Find("Head"), nullptr);
  EXPECT_EQ(Level().PlayerHeadShot(), 1);
}

TEST_F(EnemyTest, DeathIsReportedOnceHoweverItComesAbout) {
  Enemy& enemy = Spawn(Enemy::IDLE_STATE);
  enemy.OnHit(DamageProperty(enemy.MaxHp() / 2), WeaponType::AssaultRifle, Bone::MiddleSpine);
  // Half the hit points are already gone and no frame runs between these two hits, so the second
  // lands on an enemy that is already beaten.
  enemy.OnHit(DamageProperty(enemy.MaxHp()), WeaponType::AssaultRifle, Bone::MiddleSpine);
  enemy.OnHit(DamageProperty(enemy.MaxHp()), WeaponType::AssaultRifle, Bone::MiddleSpine);
  Step();
  Step();
  // A late event or a kept corpse removed afterwards changes nothing.
  enemy.SetState(Enemy::CATCHING_STATE, true);
  enemy.RemoveImmediatelyWithCallBack();
  EXPECT_TRUE(enemy.IsDead());
  EXPECT_EQ(Level().PlayerKill(), 1);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(Level().GetEnemyByID("E_1"), nullptr);
}

TEST_F(EnemyTest, ASleeperKilledWithoutATellingHitStillDies) {
  Enemy& enemy = Spawn(Enemy::WAIT_STATE);
  // Setting hp directly bypasses OnHit, so the next frame has to notice the death by itself, even
  // in the waiting state.
  enemy.hp = 0;
  Step();
  EXPECT_TRUE(enemy.IsDead());
  EXPECT_EQ(Level().PlayerKill(), 0) << "no weapon of the player's killed it";
  EXPECT_EQ(deaths, 1);
}

TEST_F(EnemyTest, EnemiesGrowStrongerWhenThePlayersGunsFallShortOfTheCheckpoint) {
  DataCenter::CheckpointData checkpoint;
  checkpoint.RequireFighting = 1000;
  // The selection is shared beyond this test and will point at a local variable, so the former one
  // is kept and put back at the end. The checks in between are EXPECTs, which do not return early
  // and skip that.
  DataCenter::CheckpointData* before = DataCenter::CheckpointDataManager::SelectCheckpoint();
  DataCenter::CheckpointDataManager::SelectCheckpoint(&checkpoint);
  float table = DataCenter::EnemyDataManager::GetEnemyHp(DataCenter::EnemyDataType::NORMAL);
  struct Case {
    float power;
    float factor;
  };
  // Power is measured against the 1000 required: 790 falls below four fifths and gives six times
  // the table's hit points, 800 and 999 give three times, and 1000 or more leaves them as they
  // are.
  for (Case c : {Case{790, 6}, Case{800, 3}, Case{999, 3}, Case{1000, 1}, Case{2500, 1}}) {
    Level().GetPlayer()->MaxWeaponFightPower = c.power;
    EXPECT_FLOAT_EQ(Spawn(Enemy::IDLE_STATE).MaxHp(), table * c.factor) << c.power;
  }
  checkpoint.RequireFighting = 0;
  EXPECT_FLOAT_EQ(Spawn(Enemy::IDLE_STATE).MaxHp(), table) << "a checkpoint asking for nothing is met";
  DataCenter::CheckpointDataManager::SelectCheckpoint(before);
}

TEST_F(EnemyTest, AHurtEnemyGetsItsAgentSpeedBackWhenItChasesAgain) {
  Enemy& enemy = Spawn(Enemy::IDLE_STATE);
  enemy.OnHit(DamageProperty(1), WeaponType::AssaultRifle, Bone::LeftArm);
  ASSERT_TRUE(enemy.IsInState(Enemy::GOTHIT_STATE));
  EXPECT_EQ(enemy.Nav()->speed, 0);
  enemy.SetAnimationEnd(E_ANIMATION::HURT);
  Step();
  enemy.SetState(Enemy::CATCHING_STATE, true);
  EXPECT_FLOAT_EQ(enemy.Nav()->speed, 0.5f);
}

TEST_F(EnemyTest, APooledBodyComesBackWholeAfterACrushingDeath) {
  Enemy& first = Spawn(Enemy::IDLE_STATE);
  Object& body = *first.EnemyObject();
  first.Freeze();
  first.OnHit(DamageProperty(first.MaxHp(), 0, Vec3(0), true), WeaponType::GrenadeRifle, Bone::Pelvis);
  Step();
  ASSERT_TRUE(first.IsDead());
  ASSERT_FALSE(body.IsActiveSelf());
  // The head is switched off by this death, which gives the loop over the second enemy's bones
  // something to find restored.
  EXPECT_FALSE(first.Attr()->bones[10]->IsActiveSelf());

  Enemy& second = Spawn(Enemy::IDLE_STATE);
  // Without the same body the checks below would say nothing about reuse, so the test stops here
  // if the pool hands out another.
  ASSERT_EQ(second.EnemyObject(), &body) << "the pool hands the same body out again";
  for (const Ref<Object>& bone : second.Attr()->bones) {
    EXPECT_TRUE(bone->IsActiveSelf()) << bone->Name();
    EXPECT_TRUE(bone->Get<Collider>()->IsEnabled()) << bone->Name();
  }
  for (const Ref<SkinnedMeshRenderer>& mesh : second.Attr()->meshs) EXPECT_TRUE(mesh->IsEnabled());
  EXPECT_FLOAT_EQ(second.Nav()->speed, 0.5f);
  EXPECT_FLOAT_EQ(second.NavNormalSpeed(), 0.5f);
  EXPECT_EQ(body.Find("E_2|Head"), second.Attr()->bones[10].Get());
}

TEST_F(EnemyTest, APatrolPathRunsRoundItsPointsAndTheCentreIsSetOnce) {
  std::vector<Object*> points;
  EnemyPatrolInfo info;
  info.patrolInPath = true;
  for (int i = 0; i < 3; ++i) {
    Object& point = Object::Create("Point" + std::to_string(i));
    point.SetPosition(Vec3(static_cast<float>(i), 0, 0));
    info.patrolPath.push_back({&point, 0});
    points.push_back(&point);
  }
  info.SetPatrolCenter(Vec3(5, 0, 0));
  info.SetPatrolCenter(Vec3(9, 0, 0));
  EXPECT_EQ(info.patrolCenter, Vec3(5, 0, 0));
  // With points at x 0, 1 and 2, the first target is the second point; each reset moves one on and
  // wraps after the last, giving 1, 2, 0, 1.
  std::vector<float> targets{info.patrolTarget.x};
  for (int i = 0; i < 3; ++i) {
    info.ResetPatrolRestTime();
    targets.push_back(info.patrolTarget.x);
  }
  EXPECT_EQ(targets, (std::vector<float>{1, 2, 0, 1}));
  for (Object* point : points) point->DestroyNow();
}

}  // namespace
}  // namespace Kestrune
