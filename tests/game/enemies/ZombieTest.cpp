#include <string>

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyDeadBody.h"
#include "game/enemies/EnemyWard.h"
#include "game/player/Player.h"

namespace Kestrune {
namespace {

// The shipped common zombie in the walled ward: the player stands at the origin, the zombie starts beyond
// the wall, whose only way round is at its +x end.
class ZombieTest : public Testing::EnemyWardTest {
 protected:
  ZombieTest() { Open(); }

  static Player& ThePlayer() { return *Level().GetPlayer(); }
  static float ToPlayer(const Enemy& zombie) {
    return Distance(Flat(zombie.Position()), Flat(ThePlayer().GetTransform()->Position()));
  }

  static std::string Where(const Enemy& zombie) {
    Vec3 at = zombie.Position();
    return fmt::format("{:.2f} {:.2f} {:.2f} in {}", at.x, at.y, at.z, EnumName(zombie.GetState()->key));
  }

  int deaths = 0;
};

TEST_F(ZombieTest, FindsThePlayerRoundTheWallStrikesFlinchesAndFallsOnce) {
  Enemy& zombie = Spawn(Enemy::CATCHING_STATE, Vec3(-4, 0, 12), deaths);
  EXPECT_EQ(zombie.Name(), "E_1");
  EXPECT_TRUE(FindObject("E_1|Head")) << "its hit bones answer to its name";
  EXPECT_EQ(FindObject("E_1|Head")->Layer(), 9);

  ASSERT_TRUE(StepUntil([&] { return zombie.Position().x > 9.5f; }, 20))
      << "it goes round the wall's end: " << Where(zombie);
  // A hit while it walks makes it flinch; it takes up the chase again by itself.
  zombie.OnHit(DamageProperty(1), WeaponType::AssaultRifle, zombie.Position(), Bone::LeftArm);
  EXPECT_TRUE(zombie.IsInState(Enemy::GOTHIT_STATE));
  EXPECT_EQ(zombie.Nav()->speed, 0);
  ASSERT_TRUE(StepUntil([&] { return !zombie.IsInState(Enemy::GOTHIT_STATE); }, 2)) << Where(zombie);
  EXPECT_FALSE(zombie.IsDead());

  ASSERT_TRUE(StepUntil([&] { return ToPlayer(zombie) < zombie.AttackRange(); }, 30)) << Where(zombie);
  float full = ThePlayer().Hp();
  ASSERT_TRUE(StepUntil([&] { return ThePlayer().Hp() < full; }, 6)) << "its claws reach the player";

  Kill(zombie, Bone::Head);
  Step();
  EXPECT_TRUE(zombie.IsDead());
  EXPECT_EQ(Level().PlayerKill(), 1);
  EXPECT_EQ(Level().PlayerHeadShot(), 1);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(Level().GetAllEnemiesCount(), 0);
  EXPECT_FALSE(zombie.EnemyObject()->IsActiveSelf()) << "the live body goes back to the pool";
  EXPECT_EQ(EnemyDeadBody::Count(), 1) << "a ragdoll lies in its place";
  Kill(zombie);
  StepFor(1);
  EXPECT_EQ(Level().PlayerKill(), 1) << "a second killing blow counts nothing";
  StepFor(8);
  EXPECT_EQ(EnemyDeadBody::Count(), 0) << "the ragdoll removes itself";
}

// Every frame time a phone may show, over a chase that lasts long enough to strike.
class ZombieFrameTest : public ZombieTest, public testing::WithParamInterface<float> {};

TEST_P(ZombieFrameTest, NoFrameTimeLeavesAZombieStuck) {
  float frame = GetParam();
  Enemy& zombie = Spawn(Enemy::CATCHING_STATE, Vec3(-4, 0, 12), deaths);
  StepFor(3, frame);
  zombie.OnHit(DamageProperty(1), WeaponType::AssaultRifle, zombie.Position(), Bone::RightKnee);
  ASSERT_TRUE(zombie.IsInState(Enemy::GOTHIT_STATE)) << Where(zombie);
  ASSERT_TRUE(StepUntil([&] { return !zombie.IsInState(Enemy::GOTHIT_STATE); }, 2, frame)) << Where(zombie);
  ASSERT_TRUE(StepUntil([&] { return ToPlayer(zombie) < zombie.AttackRange(); }, 40, frame))
      << "stuck at " << Where(zombie) << " with frames of " << frame;
  float full = ThePlayer().Hp();
  ASSERT_TRUE(StepUntil([&] { return ThePlayer().Hp() < full; }, 6, frame)) << Where(zombie);
}

INSTANTIATE_TEST_SUITE_P(Frames, ZombieFrameTest, testing::Values(1 / 144.f, 1 / 60.f, 1 / 30.f, 1 / 15.f));

TEST_F(ZombieTest, PauseAndFreezeAtAnyMomentLeaveItAbleToGoOn) {
  Enemy& zombie = Spawn(Enemy::CATCHING_STATE, Vec3(6, 0, 0), deaths);
  // Stop it at several moments of its approach and strike, each time for a while.
  for (int moment = 0; moment < 6; ++moment) {
    StepFor(0.35f);
    bool freeze = moment % 2 == 1;
    if (freeze) {
      Level().FreezeAllEnemies();
    } else {
      Level().StopAllEnemy();
    }
    Vec3 held = zombie.Position();
    StepFor(0.5f);
    if (freeze) {
      EXPECT_LT(Distance(zombie.Position(), held), 0.05f) << "a frozen zombie stands still";
    }
    if (freeze) {
      Level().UnFreezeAllEnemies();
    } else {
      Level().ResumeAllEnemy();
    }
    EXPECT_FLOAT_EQ(zombie.GetAnimator()->speed, 1);
    EXPECT_TRUE(zombie.Nav()->IsEnabled());
  }
  float full = ThePlayer().Hp();
  ASSERT_TRUE(StepUntil([&] { return ThePlayer().Hp() < full; }, 8)) << "it still reaches and strikes";
}

}  // namespace
}  // namespace Kestrune
