/*
 * Uses props by id in a running level and watches what they do to the player and to spawned
 * zombies. Tests go through one helper that asks the prop manager for a prop and hands it back as
 * its own class, then step time until an effect shows. Between them they cover healing, blasts, a
 * mine armed by a launcher, turret fire and a decoy, as well as the reuse of idle props from the
 * pool.
 */
#include "BattleFixture.h"
#include "engine/audio/AudioSource.h"
#include "game/battle/GamePropManager.h"

namespace Kestrune {
namespace {

using Testing::kSpawn;
using Testing::LevelScene;

const std::string kKill = R"(<Mission mID="1" plotID="2" mType="KILL_ENEMY" targetAmount="5" />)";

class PropsTest : public Testing::BattleTest {
 protected:
  GamePropManager& Props() { return *GamePropManager::Instance(); }
  template <class T>
  T& Use(int id, Vec3 at, Vec3 dir = Vec3{0}) {
    // The id decides which prop comes; T only names the class the caller expects it to be, so the
    // two must agree.
    GameProp* prop = Props().UseProp(id, at, dir);
    EXPECT_NE(prop, nullptr);
    return *dynamic_cast<T*>(prop);
  }
};

TEST_F(PropsTest, AMedkitHealsByItsRowAndHidesAndAGrenadeInFlightIsASecondOne) {
  GameScene& level = Play(LevelScene(kSpawn, kKill));
  Player& player = *level.GetPlayer();
  // Taking half the hit points first leaves room for the heal to show.
  player.OnHit(player.MaxHp() / 2, false, AttackType::NORMAL);
  float hurt = player.Hp();
  ASSERT_LT(hurt, player.MaxHp());
  auto& medkit = Use<MedkitProp>(4001, {0, 1, 0});
  EXPECT_FLOAT_EQ(player.Hp(), std::min(player.MaxHp(), hurt + 20)) << "the medkit's row heals 20";
  ASSERT_TRUE(StepUntil([&] { return !medkit.Owner().IsActiveSelf(); }, 2));

  auto& first = Use<GrenadeProp>(4003, {0, 1, 5}, {0, 1, 1});
  // The first grenade is still in flight, so this call cannot take it back from the pool and a
  // second one is made.
  auto& second = Use<GrenadeProp>(4003, {0, 1, 5}, {0, 1, 1});
  EXPECT_NE(&first, &second);
  ASSERT_TRUE(StepUntil([&] { return !first.Owner().IsActiveSelf() && !second.Owner().IsActiveSelf(); }, 4));
  EXPECT_EQ(&Use<GrenadeProp>(4003, {0, 1, 5}), &first) << "an idle grenade is used again";
  // One medkit and two grenades: the third grenade call reused the first object and added nothing.
  EXPECT_EQ(Props().PropPool.size(), 3u);
}

TEST_F(PropsTest, AGrenadeThatMeetsAZombieBlowsOnceOnTheFloorAndHurtsByClass) {
  GameScene& level = Play(LevelScene(kSpawn, kKill));
  Enemy& zombie = Spawn({0, 0, 6});
  Enemy& behind = Spawn({1.5f, 0, 7});
  float full = zombie.MaxHp();
  // It starts two units short of the zombie at z 6 and flies level along z at height 1.3, so the
  // body stops it rather than the floor.
  auto& grenade = Use<GrenadeProp>(4003, {0, 1.3f, 4}, {0, 0, 1});
  ASSERT_TRUE(StepUntil([&] { return grenade.Blasts() > 0; }, 2)) << "it meets the zombie before its fuse";
  // Time enough for further contacts to set off a second blast, if contacts could still do so.
  StepFor(1.5f);
  EXPECT_EQ(grenade.Blasts(), 1) << "the many bone colliders set it off once";
  EXPECT_LT(grenade.Owner().Position().y, 0.3f) << "it bursts on the floor under it";
  // Half an ordinary zombie's hit points plus the row's 30, grown by the checkpoint.
  EXPECT_NEAR(full - zombie.HP(), std::min(full, 0.5f * full + grenade.Value), 0.01f);
  // About 1.8 units from the first zombie, this one is hurt by the blast without being touched.
  EXPECT_LT(behind.HP(), behind.MaxHp());
  (void)level;
  TakeErrors();
}

TEST_F(PropsTest, ALandmineWaitsForAnEnemyAndStopsItsWarning) {
  Play(LevelScene(kSpawn, kKill));
  auto& mine = Use<LandmineProp>(4004, {0, 0, 8});
  ASSERT_TRUE(mine.WarningSound);
  EXPECT_TRUE(mine.WarningSound->IsPlaying());
  StepFor(3);
  EXPECT_TRUE(mine.Owner().IsActiveSelf()) << "a mine never times out";
  Enemy& zombie = Spawn({0, 0, 8});
  // Damage comes before the mine is hidden, so the warning is checked between the two and the
  // hiding is waited for separately.
  ASSERT_TRUE(StepUntil([&] { return zombie.HP() < zombie.MaxHp(); }, 1));
  EXPECT_FALSE(mine.WarningSound->IsPlaying());
  ASSERT_TRUE(StepUntil([&] { return !mine.Owner().IsActiveSelf(); }, 2));
  TakeErrors();
}

// A mine laid in the level's own group, switched off, is armed by its launcher when the level switches the
// group on, and then waits for an enemy like one the player laid.
TEST_F(PropsTest, ALauncherArmsTheMineOfItsLevelWhenTheLevelSwitchesItOn) {
  Play(LevelScene(kSpawn, kKill, {}, {},
                  R"(<Object name="Launcher"><GamePropLauncher CurrentProp="@Mine" /></Object>
                     <Object name="Mine" base="GameProp/Landmine" position="0 0 8" active="false" />)"));
  Object* mine = FindObject("Mine");
  ASSERT_NE(mine, nullptr);
  // The mine is written with active="false", so being active here shows that it was switched on
  // after loading.
  EXPECT_TRUE(mine->IsActive());
  Enemy& zombie = Spawn({0, 0, 8});
  ASSERT_TRUE(StepUntil([&] { return zombie.HP() < zombie.MaxHp(); }, 1));
  TakeErrors();
}

TEST_F(PropsTest, ATurretTurnsToTheNearestZombieInSightAndShootsOncePerRate) {
  Play(LevelScene(
      kSpawn, kKill,
      R"(<Object name="Screen" position="-6 1 6" layer="11"><BoxCollider size="4 3 0.2" /></Object>)"));
  // From the turret at z 3 this zombie is about 8.5 units away and the open one about 7.1, so the
  // open one is the nearer at the start.
  Enemy& hidden = Spawn({-6, 0, 9});
  Enemy& open = Spawn({5, 0, 8});
  auto& turret = Use<TurretProp>(4005, {0, 0, 3});
  StepFor(2);
  EXPECT_GE(turret.Shots(), 3);
  // Two seconds hold five intervals of 0.4 s, and a shot at the very start makes six; the lower
  // bound of three leaves time for turning.
  EXPECT_LE(turret.Shots(), 6) << "once a 0.4 s at most";
  EXPECT_LT(open.HP(), open.MaxHp());
  EXPECT_FLOAT_EQ(hidden.HP(), hidden.MaxHp()) << "no shot through a wall it has not locked onto";

  ASSERT_FALSE(turret.Bullets.empty()) << "each shot is drawn as a tracer";
  EXPECT_LT(static_cast<int>(turret.Bullets.size()), turret.Shots()) << "a spent tracer flies again";
  TurretBullet& round = *turret.Bullets.front();
  // Caught as it leaves the muzzle: the first spent tracer is the next one fired.
  ASSERT_TRUE(StepUntil([&] { return !round.Owner().IsActiveSelf(); }, 1));
  ASSERT_TRUE(StepUntil([&] { return round.Owner().IsActiveSelf(); }, 1));
  const Vec3 to = open.GetAimBone()->Position() - round.Position();
  // A dot product of 0.98 allows about 11 degrees between the flight and the line to the aim bone.
  EXPECT_GT(glm::dot(glm::normalize(to), round.Owner().Forward()), 0.98f) << "it flies at the zombie";
  // The limit is the flight time, distance over speed, plus 0.05 s for the frame in which it
  // arrives.
  EXPECT_TRUE(StepUntil([&] { return !round.Owner().IsActiveSelf(); }, glm::length(to) / round.Speed + 0.05f))
      << "and is gone once it gets there";
  TakeErrors();
}

TEST_F(PropsTest, ADecoyDrawsTheZombiesNearItAndLetsThemGoWhenHidden) {
  Play(LevelScene(kSpawn, kKill));
  Enemy& near = Spawn({2, 0, 6});
  Enemy& far = Spawn({30, 0, 6});
  auto& decoy = Use<SneerBomb>(4006, {0, 0.5f, 5});
  StepFor(0.7f);
  EXPECT_EQ(near.forceFocusTarget, static_cast<EnemyTarget*>(&decoy));
  // Only the decoy is ruled out as the far zombie's target; it may have another or none.
  EXPECT_NE(far.forceFocusTarget, static_cast<EnemyTarget*>(&decoy));
  EXPECT_TRUE(decoy.WarningSound->IsPlaying());
  Props().Recycle();
  EXPECT_EQ(near.forceFocusTarget, nullptr) << "a hidden decoy holds no one";
  EXPECT_FALSE(decoy.WarningSound->IsPlaying());
  TakeErrors();
}

}  // namespace
}  // namespace Kestrune
