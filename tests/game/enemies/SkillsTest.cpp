/*
 * Drives the skills of elite and boss enemies frame by frame and checks their states, timing and
 * damage. A test spawns enemies through the shared fixture, forces a choice by zeroing a cool-down
 * or calls an animation event by hand, then steps the level until a condition holds. State is
 * sampled between steps, so flags set inside the step conditions remember phases that pass before
 * the wait ends. The player, the level and the death counter are shared within a test, so tests
 * that run several rounds heal the player and clear the enemies between them.
 */
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/scene/Scenes.h"
#include "game/enemies/EnemyWard.h"
#include "game/enemies/NormalEnemy.h"
#include "game/enemies/bosses/Bosses.h"
#include "game/enemies/kinds/EliteKinds.h"
#include "game/foundation/ResourceConfigScript.h"
#include "game/player/Player.h"

namespace Kestrune {
namespace {

// The elites' and bosses' skills in the walled ward, on the shipped templates. The player stands at the
// origin facing +z; the enemies start on the open side, to the south.
class SkillsTest : public Testing::EnemyWardTest {
 protected:
  SkillsTest() { Open(); }

  // The identity turn keeps the player facing +z wherever it is put, so a move changes only its
  // place.
  static void MovePlayer(Vec3 to) { ThePlayer().WrapToPosition(to, Quat(1, 0, 0, 0)); }

  // Spawns an enemy already chasing and hands it back as its concrete class, so that tests can
  // reach that class's own fields. T may be a base of the kind spawned: a despot is also made as a
  // Butcher.
  template <class T>
  T& Make(EnemyType type, Vec3 at) {
    Enemy& enemy = Spawn(Enemy::CATCHING_STATE, at, deaths, type);
    // Draining the errors here keeps a boss's health message out of later checks, while any other
    // error logged during the spawn fails the test.
    for (const std::string& error : TakeErrors()) EXPECT_THAT(error, testing::HasSubstr("BOSS HP:"));
    auto* kind = dynamic_cast<T*>(&enemy);
    EXPECT_TRUE(kind);
    return *kind;
  }
  // Deals damage directly, without aiming or firing a weapon. The hit point is one metre above the
  // enemy's position, and the bone is the middle spine unless a test names another.
  static void Hit(Enemy& enemy, float damage, Bone bone = Bone::MiddleSpine) {
    enemy.OnHit(DamageProperty(damage, 10, Vec3(0, 0, -1), false), WeaponType::AssaultRifle,
                enemy.Position() + Vec3(0, 1, 0), bone);
  }

  // Every spawn made through Make shares this counter, so a test can check that each death is
  // reported exactly once.
  int deaths = 0;
};

TEST_F(SkillsTest, TheAxeZombieBuildsUpHurtOnlyOutsideItsReelingAndChargesThroughItsBand) {
  auto& butcher = Make<Butcher>(EnemyType::E_BUTCHER, Vec3(0, 0, -8));
  // Half the damage that triggers a stagger, so two hits reach it exactly. With 1000 health and a
  // share of 0.2, each hit would be 100 and the second would bring the total to 200.
  float step = butcher.MaxHp() * butcher.butcherAttr->change2Hurt / 2;
  Hit(butcher, step);
  EXPECT_TRUE(butcher.IsInState(Enemy::CATCHING_STATE)) << "half the share it shrugs off";
  Hit(butcher, step);
  EXPECT_TRUE(butcher.IsInState(Enemy::GOTHIT_STATE)) << "the whole share makes it stagger";
  // Three halves would pass the threshold again if they counted. The zero below shows both that
  // the stagger cleared the total and that these hits added nothing.
  Hit(butcher, step * 3);
  EXPECT_EQ(butcher.dmg2Hurt, 0) << "nothing builds up while it staggers";
  ASSERT_TRUE(StepUntil([&] { return butcher.IsInState(Enemy::DIZZINESS_STATE); }, 2)) << Where(butcher);
  ASSERT_TRUE(StepUntil([&] { return butcher.IsInState(Enemy::CATCHING_STATE); }, 4)) << Where(butcher);

  // Ready to charge, seven metres off over open floor.
  butcher.skillCD = 0;
  // Health is read only now, after the stagger, so that a loss found below belongs to the wait for
  // the charge.
  float full = ThePlayer().Hp();
  bool paws = false, charged = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        // Both flags latch, because the pawing is over by the time the charge ends. The wait stops
        // at the first step after the charge in which the rush state is gone.
        paws |= butcher.IsInState(Enemy::RUSH_START);
        charged |= butcher.IsInState(Enemy::RUSH_ATTACK);
        return charged && !butcher.IsInState(Enemy::RUSH_ATTACK);
      },
      10))
      << Where(butcher);
  EXPECT_TRUE(paws) << "it paws the floor before it runs";
  EXPECT_LT(ThePlayer().Hp(), full) << "the charge struck the player";
  // The cool-down restarted from its configured value and may have run for a moment since, hence
  // the tolerance of one.
  EXPECT_NEAR(butcher.skillCD, butcher.butcherAttr->skillCD, 1) << "and the charge waits its cool-down again";
}

// The axe zombie and the despot land their swings on a player anywhere within their reach, near or at its
// edge, with the charge held back so that the blow is the swing's own.
TEST_F(SkillsTest, TheAxeZombiesSwingsLandFromAnywhereWithinTheirReach) {
  for (EnemyType type : {EnemyType::E_BUTCHER, EnemyType::E_DESPOT}) {
    for (float share : {0.5f, 0.95f}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(type) << " at " << share);
      auto& butcher = Make<Butcher>(type, Vec3(0, 0, -8));
      butcher.skillCD = 1e6f;
      // A despot passes as a Butcher here, so its skillCD is set through its own type as well, to
      // hold back its skills too.
      if (auto* despot = dynamic_cast<Despot*>(&butcher)) despot->skillCD = 1e6f;
      // The reach is known only once the enemy exists, so it is spawned at eight metres and then
      // moved. With a reach of 2, the second share puts it at z = -1.9, facing the player.
      butcher.EnemyObject()->SetPose(Vec3(0, 0, -butcher.AttackRange() * share), Quat(1, 0, 0, 0));
      ThePlayer().AddHp(ThePlayer().MaxHp());
      const float full = ThePlayer().Hp();
      EXPECT_TRUE(StepUntil([&] { return ThePlayer().Hp() < full; }, 5)) << Where(butcher);
      EXPECT_TRUE(butcher.IsInState(Enemy::ATTACK_STATE)) << Where(butcher);
      // A blow stronger than the health that is left can take no more than that health, so the
      // expected loss is capped at full.
      EXPECT_NEAR(full - ThePlayer().Hp(), std::min(full, butcher.AttackDamage()), 1) << "one swing's blow";
      // The enemy is taken out without being killed, so the next round has a single attacker and
      // no death effects.
      butcher.EnemyObject()->SetActive(false);
      Level().UnregisterEnemy(butcher);
    }
  }
}

TEST_F(SkillsTest, TheSpitterSpitsOnlyAlongAClearLineAndItsBileHurtsOthersButNotItself) {
  auto& spitter = Make<Spitter>(EnemyType::E_SPITTER, Vec3(-4, 0, 8));
  EXPECT_FALSE(spitter.CouldEnterAttackState()) << "the wall stands between them";
  // Stands six metres to the side of the player, so the spit along +z at this zombie does not
  // cross the origin.
  auto& other = Make<NormalEnemy>(EnemyType::E_TSHIRT, Vec3(6, 0, -3));
  StepFor(0.1f);
  // A spit at the other zombie, from in front of the spitter.
  spitter.EnemyObject()->SetPose(other.Position() + Vec3(0, 0, -3), Quat(1, 0, 0, 0));
  // Calls the animation event directly, so the spit leaves now, whatever state the spitter is in.
  spitter.OnSpecialEventFrame(0);
  float full = other.HP();
  ASSERT_TRUE(StepUntil([&] { return other.HP() < full; }, 1.5f)) << "the bile strikes another enemy";
  EXPECT_EQ(other.hurtBone, Bone::MiddleSpine);
  EXPECT_EQ(spitter.HP(), spitter.MaxHp()) << "its own spit passes through it";
  // Three more seconds outlast the flight of any glob that struck nothing, so none may be left in
  // the scene.
  StepFor(3);
  EXPECT_TRUE(FindComponents<SpitterBullet>().empty()) << "a missed glob goes";
}

// The plain zombie and the spitter both stand two metres from the bomber and the second bomber
// three, so the different outcomes come from their kinds and not from their distances.
TEST_F(SkillsTest, TheBombersBlastKillsPlainZombiesSetsOffSecondBombersAndSparesElites) {
  auto& bomber = Make<Boomer>(EnemyType::E_BOMBER, Vec3(0, 0, -6));
  auto& plain = Make<NormalEnemy>(EnemyType::E_TSHIRT, Vec3(2, 0, -6));
  auto& spitter = Make<Spitter>(EnemyType::E_SPITTER, Vec3(-2, 0, -6));
  auto& bomber2 = Make<Boomer2>(EnemyType::E_BOMBER2, Vec3(0, 0, -9));
  // Halted so that the distances set above still hold when the bomber dies.
  Level().StopAllEnemy();
  StepFor(0.2f);
  Hit(bomber, bomber.MaxHp() * 2);
  Step();
  EXPECT_TRUE(bomber.IsDead());
  ASSERT_TRUE(StepUntil([&] { return plain.IsDead(); }, 2)) << "its death tears it open";
  EXPECT_FALSE(bomber.upperBody->IsActiveSelf()) << "its belly is gone";
  EXPECT_FALSE(spitter.IsDead());
  EXPECT_TRUE(bomber2.IsExploded()) << "a second bomber caught in it makes its last dash or bursts";
  // Covers both outcomes: a second bomber that starts its dash is held at 1 health, and one that
  // bursts at once drops to 0.
  EXPECT_EQ(bomber2.HP() <= 1, true);
}

TEST_F(SkillsTest, ASecondBomberHurtToTheBrinkDashesWhileChasingAndBurstsAtOnceOtherwise) {
  auto& chasing = Make<Boomer2>(EnemyType::E_BOMBER2, Vec3(0, 0, -12));
  StepFor(0.3f);
  // Five times its health would kill outright if damage were simply subtracted; while it chases,
  // the loss stops at 1.
  Hit(chasing, chasing.MaxHp() * 5);
  EXPECT_EQ(chasing.HP(), 1) << "damage alone never ends it";
  EXPECT_TRUE(chasing.IsExploded());
  EXPECT_TRUE(chasing.controlledMesh->IsActiveSelf()) << "its sac swells for the dash";
  float hp = chasing.HP();
  Hit(chasing, 1000);
  EXPECT_EQ(chasing.HP(), hp) << "once dashing it takes no more hits";
  ASSERT_TRUE(StepUntil([&] { return chasing.IsDead(); }, 3)) << Where(chasing);

  auto& waking = Make<Boomer2>(EnemyType::E_BOMBER2, Vec3(4, 0, -12));
  // Forced into rising from the ground, the state in which the same blow takes the other path: no
  // dash, and health goes straight to 0.
  waking.SetState(Enemy::WAKEUP_STATE, true);
  Hit(waking, waking.MaxHp() * 5);
  EXPECT_EQ(waking.HP(), 0) << "hurt while it rises, it bursts where it stands";
  Step();
  EXPECT_TRUE(waking.IsDead());
  // One death for each of the two bombers, so neither the dash nor the burst reports its death
  // twice.
  EXPECT_EQ(deaths, 2);
}

TEST_F(SkillsTest, TheTyrantChargesOrRaisesAFireballThatItHoldsThenHurls) {
  auto& despot = Make<Despot>(EnemyType::E_DESPOT, Vec3(0, 0, -9));
  // The player must outlast up to a minute of charges and fireballs.
  ThePlayer().invincibleTime = 1e6f;
  bool rushed = false, threw = false, held = false, released = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        if (despot.IsInState(Enemy::CATCHING_STATE) || despot.IsInState(Enemy::ATTACK_STATE)) {
          // Zeroed at every step in which it chases or swings, so that it keeps choosing skills
          // until both kinds have been seen.
          despot.skillCD = 0;
          // Kept in its band, so that it goes on choosing.
          if (Length(Flat(despot.Position())) < 6) despot.EnemyObject()->SetPosition(Vec3(0, 0, -9));
        }
        rushed |= despot.IsInState(Enemy::RUSH_ATTACK);
        threw |= despot.IsInState(Enemy::SKILL_STATE);
        // While the ball is in hand its place is checked at every step, so it must follow the
        // moving anchor and not just start there.
        if (Object* ball = despot.HeldBullet()) {
          held = true;
          EXPECT_LT(Distance(ball->Position(), despot.despotAttr->bulletAnchor->Position()), 0.01f)
              << "the fireball stays in its hand";
        } else if (held && despot.IsInState(Enemy::SKILL_STATE)) {
          // Counts as a throw only if the hand empties while the skill is still running. A ball
          // lost by leaving the skill early would not set this.
          released = true;
        }
        return rushed && released;
      },
      60))
      << Where(despot) << " rushed " << rushed << " threw " << threw;
  EXPECT_GT(despot.AttackDamage(), 0);
}

// The speed passed to Init is a share of the whole path per second, not metres. At 0.8 the flight
// lasts 1 / 0.8 = 1.25 s for any range: 4 metres go at 3.2 metres a second along z, 16 metres at
// 12.8.
TEST_F(SkillsTest, TheTyrantsFireballCrossesTheWholeAimInOneOverItsSpeedAndBurstsOnThePlayer) {
  for (float range : {4.f, 16.f}) {
    // The ball is gone once it bursts, so it is only looked at while it lasts.
    Ref<Object> ball =
        &Instantiate(ResourceConfigScript::Instance()->despotBullet(), Vec3(0, 3, -range), Quat(1, 0, 0, 0));
    auto& flight = *ball->GetInChildren<StraightLineBullet>();
    // The aim is an offset from the ball's start: (0, 3, -range) plus (0, -2, range) ends at (0,
    // 1, 0), one metre above the player's feet.
    flight.Init(Vec3(0, -2, range), 0.8f, 7);
    StepFor(1 / 0.8f * 0.5f);
    ASSERT_TRUE(ball) << "it has not burst halfway";
    if (range == 16) {
      // After 0.625 s half of the 16 metres is behind it, so z has gone from -16 to -8.
      EXPECT_NEAR(ball->Position().z, -range / 2, 0.2f) << "halfway in half the time, however far";
    }
    float full = ThePlayer().Hp();
    // The burst may show as a destroyed object, an inactive one or lost health, whichever is seen
    // first. The reference is tested before it is used.
    ASSERT_TRUE(StepUntil([&] { return !ball || !ball->IsActive() || ThePlayer().Hp() < full; }, 2));
    EXPECT_EQ(ThePlayer().Hp(), full - 7);
    StepFor(0.1f);
    // Gives back exactly what the ball took, so the second range starts from the same health.
    ThePlayer().AddHp(7);
  }
}

// What comes in a straight line can be stepped out of once the player sees it coming: the spitter's bile,
// the tyrant's fireball and the axe zombie's charge each strike a player who stands still and miss one who
// steps aside as it comes.
TEST_F(SkillsTest, ASpitAFireballAndAChargeMissAPlayerWhoStepsAside) {
  const Vec3 aside(2.5f, 0, 0);
  for (bool steps : {false, true}) {
    SCOPED_TRACE(steps ? "stepping aside" : "standing still");
    // Runs one threat against a player reset to the origin, vulnerable and healed, and tells
    // whether health was lost. Enemies are then removed and half a second passes, so that nothing
    // of one threat reaches the next.
    const auto hurtBy = [&](const auto& threat) {
      MovePlayer(Vec3(0));
      ThePlayer().invincibleTime = 0;
      ThePlayer().AddHp(ThePlayer().MaxHp());
      const float full = ThePlayer().Hp();
      threat();
      const bool hurt = ThePlayer().Hp() < full;
      Level().RemoveAllEnemiesInSceneWithCallback();
      StepFor(0.5f);
      return hurt;
    };
    EXPECT_EQ(hurtBy([&] {
                auto& spitter = Make<Spitter>(EnemyType::E_SPITTER, Vec3(0, 0, -6));
                // Held still after this one spit.
                Level().FreezeAllEnemies();
                // Put back on its line after the freeze, facing +z, so the spit flies straight at
                // the origin.
                spitter.EnemyObject()->SetPose(Vec3(0, 0, -6), Quat(1, 0, 0, 0));
                spitter.OnSpecialEventFrame(0);
                StepFor(0.1f);
                // The player moves only once the bile is in the air, so a miss shows that it does
                // not home in.
                if (steps) MovePlayer(aside);
                StepFor(2);
              }),
              !steps)
        << "the bile";
    EXPECT_EQ(hurtBy([&] {
                Ref<Object> ball = &Instantiate(ResourceConfigScript::Instance()->despotBullet(),
                                                Vec3(0, 3, -10), Quat(1, 0, 0, 0));
                ball->GetInChildren<StraightLineBullet>()->Init(Vec3(0, -2, 10), 0.8f, 7);
                // At 0.8 of the path per second the ball has covered 0.24 of it when the player
                // moves. The wait that follows brings the total to 1.8 s, past the 1.25 s of the
                // flight.
                StepFor(0.3f);
                if (steps) MovePlayer(aside);
                StepFor(1.5f);
              }),
              !steps)
        << "the fireball";
    EXPECT_EQ(
        hurtBy([&] {
          auto& butcher = Make<Butcher>(EnemyType::E_BUTCHER, Vec3(0, 0, -8));
          butcher.skillCD = 0;
          // It paws the floor, then runs: the player steps aside as it sets off.
          ASSERT_TRUE(StepUntil([&] { return butcher.IsInState(Enemy::RUSH_ATTACK); }, 8)) << Where(butcher);
          if (steps) MovePlayer(aside);
          // Waits out the whole rush before health is compared. A failed assertion leaves only
          // this lambda, so hurtBy still clears the enemies away.
          ASSERT_TRUE(StepUntil([&] { return !butcher.IsInState(Enemy::RUSH_ATTACK); }, 6)) << Where(butcher);
        }),
        !steps)
        << "the charge";
  }
}

TEST_F(SkillsTest, AKilledTyrantDropsTheFireballItHeld) {
  auto& despot = Make<Despot>(EnemyType::E_DESPOT, Vec3(0, 0, -9));
  Level().StopAllEnemy();
  // The first event of the skill puts the fireball in its hand; with the tyrant halted, nothing
  // goes on to throw it.
  despot.OnSpecialEventFrame(0);
  ASSERT_TRUE(despot.HeldBullet());
  // The reference turns empty when the ball is destroyed, so it can be checked after its owner has
  // died.
  Ref<Object> ball = despot.HeldBullet();
  Hit(despot, despot.MaxHp() * 2);
  StepFor(0.1f);
  EXPECT_FALSE(ball) << "nothing is left hanging in the air";
}

// The axe boss brands its floor and strikes it a breath later, where the player can step out of it.
class AxeBossTest : public SkillsTest {
 protected:
  // Lets the boss choose until it starts the skill, then gives the seconds from its mark to its blow and
  // whether the player was hurt.
  std::pair<float, bool> NextSkill(BossButcher& boss, int skill, float keepAt,
                                   const std::function<void()>& duringMark = {}) {
    // Nothing else it does may hurt the player meanwhile.
    ThePlayer().invincibleTime = 1e6f;
    EXPECT_TRUE(StepUntil(
        [&] {
          if (boss.IsInState(Enemy::CATCHING_STATE) || boss.IsInState(Enemy::ATTACK_STATE)) {
            boss.skillCD = 0;
            // Keeps the boss within a metre of the wanted distance, since the choice of skill
            // depends on range. With keepAt 5 it is set back to z = -5 once it is nearer than 4 or
            // farther than 6.
            if (std::abs(Length(Flat(boss.Position())) - keepAt) > 1)
              boss.EnemyObject()->SetPose(Vec3(0, 0, -keepAt), Quat(1, 0, 0, 0));
          }
          return boss.IsInState(Enemy::BUTCHER_ATTACK) &&
                 boss.GetAnimator()->GetInt(BossButcher::SkillID) == skill;
        },
        30))
        << Where(boss);
    // Vulnerable only from the start of the wanted skill, so that any loss measured below is that
    // skill's doing.
    ThePlayer().invincibleTime = 0;
    float full = ThePlayer().Hp();
    // Negative means not seen yet, so each time is taken once, at the first step that shows the
    // mark or the blow.
    float marked = -1, struck = -1;
    float start = Time::Now();
    EXPECT_TRUE(StepUntil(
        [&] {
          if (boss.bossSkillWarning && marked < 0) {
            marked = Time::Now() - start;
            // Runs a single time, in the step where the mark appears, which gives the player the
            // whole warning to move.
            if (duringMark) duringMark();
          }
          if (boss.bossSkillParticle && struck < 0) struck = Time::Now() - start;
          return !boss.IsInState(Enemy::BUTCHER_ATTACK);
        },
        4))
        << Where(boss);
    EXPECT_GE(marked, 0) << "its mark shows";
    EXPECT_FALSE(boss.bossSkillWarning) << "and goes when the blow lands";
    // Cleared so that a second call in the same test does not take this blow's effect for its own
    // and record a strike too early.
    boss.bossSkillParticle = nullptr;
    // If no blow was seen, struck is still -1 and the difference is negative, so a caller's lower
    // bound on the warning fails.
    return {struck - marked, ThePlayer().Hp() < full};
  }
};

TEST_F(AxeBossTest, ItCleavesAStripAheadThatAPlayerCanStepOutOf) {
  auto& boss = Make<BossButcher>(EnemyType::E_BOSS_BUTCHER, Vec3(0, 0, -5));
  auto [warned, hurt] = NextSkill(boss, 0, 5, [] { MovePlayer(Vec3(3, 0, 0)); });
  EXPECT_GT(warned, 1.2f) << "the mark shows well before the axe lands";
  EXPECT_FALSE(hurt) << "a player who stepped out of the strip is spared";
  // Back in front of it, and a moment for it to find the player again.
  MovePlayer(Vec3(0, 0, 0));
  // Holds back its skills while it turns to the returned player; NextSkill zeroes this again.
  boss.skillCD = 100;
  StepFor(1);
  auto [again, struck] = NextSkill(boss, 0, 5);
  EXPECT_TRUE(struck) << "one who stays in it is struck";
}

TEST_F(AxeBossTest, FromAfarItChargesOrSweepsAFan) {
  auto& boss = Make<BossButcher>(EnemyType::E_BOSS_BUTCHER, Vec3(0, 0, -10));
  // Skill 1 is the fan. At ten metres the boss may charge first, which NextSkill lets pass while
  // the player cannot be hurt.
  auto [warned, hurt] = NextSkill(boss, 1, 10);
  EXPECT_GT(warned, 1.2f);
  EXPECT_TRUE(hurt) << "the fan reaches the player ten metres off";
}

TEST_F(AxeBossTest, TheStripReachesBehindButTheFanOnlyAhead) {
  auto& boss = Make<BossButcher>(EnemyType::E_BOSS_BUTCHER, Vec3(0, 0, -5));
  // Points in the boss's own space, +z ahead. They pin the edges: the strip's half-width lies
  // between 1.4 and 1.5. The fan takes in (1.5, 4), about 21 degrees off its axis, but not (1.4,
  // 1) at about 54 or (6, 6) at 45. Thirteen metres ahead is beyond both.
  struct Case {
    Vec3 local;
    bool rectangle, sector;
  } cases[] = {
      {{0, 0, 5}, true, true},     {{1.4f, 0, 1}, true, false}, {{0, 0, -1}, true, false},
      {{1.5f, 0, 4}, false, true}, {{0, 0, 13}, false, false},  {{6, 0, 6}, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(boss.InRectangle(c.local), c.rectangle) << c.local.x << " " << c.local.z;
    EXPECT_EQ(boss.InSector(c.local), c.sector) << c.local.x << " " << c.local.z;
  }
}

TEST_F(AxeBossTest, KilledMidSwingItLeavesNoMarkBehind) {
  auto& boss = Make<BossButcher>(EnemyType::E_BOSS_BUTCHER, Vec3(0, 0, -5));
  ASSERT_TRUE(StepUntil(
      [&] {
        if (boss.IsInState(Enemy::CATCHING_STATE)) boss.skillCD = 0;
        return static_cast<bool>(boss.bossSkillWarning);
      },
      10));
  // Taken while the mark still exists, since the boss's own field may be cleared at its death.
  Ref<Object> mark = boss.bossSkillWarning;
  Hit(boss, boss.MaxHp() * 2);
  StepFor(0.1f);
  EXPECT_FALSE(mark);
  EXPECT_TRUE(boss.IsDead());
  // Long enough for the events of the interrupted swing to come due on a boss that is already
  // dead.
  StepFor(3);
  EXPECT_TRUE(boss.IsDead()) << "a late end-of-skill event does not bring it back";
  EXPECT_EQ(deaths, 1);
}

// Adds nothing to the fixture; it only gives the fat boss's tests a suite of their own.
class FatBossTest : public SkillsTest {};

TEST_F(FatBossTest, ItLobsThreeMarkedDrumsAtWhereThePlayerStoodAndAShotOneSparesThePlayer) {
  auto& boss = Make<BossBoomer>(EnemyType::E_BOSS_FAT, Vec3(0, 0, -9));
  float full = ThePlayer().Hp();
  ASSERT_TRUE(StepUntil(
      [&] {
        // The skill counter is cut to zero only while it chases, so a throw already under way is
        // not disturbed.
        if (boss.IsInState(Enemy::CATCHING_STATE) && boss.skillCount > 0) boss.skillCount = 0;
        return FindComponents<BossOilDrum>().size() == 3;
      },
      30))
      << Where(boss);
  EXPECT_TRUE(boss.IsInState(Enemy::THROW_STATE));
  // The player has not moved, so the place locked at the throw must equal its position exactly.
  EXPECT_EQ(boss.lockedPlayerPosition, ThePlayer().GetTransform()->Position());
  std::vector<BossOilDrum*> drums = FindComponents<BossOilDrum>();
  for (BossOilDrum* drum : drums) {
    EXPECT_TRUE(drum->warning) << "each landing place is marked";
    EXPECT_GT(drum->bezierTime, 0.8f) << "long enough in the air to step away";
  }
  // The one thrown at the player is shot down on its way.
  BossOilDrum* atPlayer = drums[0];
  // The drums come in no promised order, so the one aimed at the player is found by its landing
  // point, within a centimetre of the locked place.
  for (BossOilDrum* drum : drums) {
    if (Distance(drum->endPos, boss.lockedPlayerPosition) < 0.01f) atPlayer = drum;
  }
  Ref<Object> mark = atPlayer->warning;
  // Enough damage to destroy the drum in the air; its mark on the floor must go with it.
  atPlayer->OnHit(DamageProperty(1000), WeaponType::AssaultRifle, Vec3(0), Bone::None);
  StepFor(0.1f);
  EXPECT_FALSE(mark);
  ASSERT_TRUE(StepUntil([&] { return FindComponents<BossOilDrum>().empty(); }, 4));
  EXPECT_EQ(ThePlayer().Hp(), full) << "the other two land too far off";

  // The next one is let fall on the player.
  ASSERT_TRUE(StepUntil(
      [&] {
        if (boss.IsInState(Enemy::CATCHING_STATE) && boss.skillCount > 0) boss.skillCount = 0;
        return ThePlayer().Hp() < full;
      },
      40))
      << Where(boss);
}

TEST_F(FatBossTest, ItCallsRedEyedZombiesWithinItsLimit) {
  auto& boss = Make<BossBoomer>(EnemyType::E_BOSS_FAT, Vec3(0, 0, -9));
  ThePlayer().invincibleTime = 1e6f;
  ASSERT_TRUE(StepUntil(
      [&] {
        if (boss.IsInState(Enemy::CATCHING_STATE) && boss.skillCount > 0) boss.skillCount = 0;
        return boss.zombieInScene >= boss.bossAttr->callZombieLimit;
      },
      60))
      << Where(boss) << " with " << boss.zombieInScene << " called";
  int called = 0;
  for (const auto& [name, enemy] : Level().GetEnemies()) {
    if (enemy == &boss) continue;
    ++called;
    EXPECT_TRUE(enemy->isRedEye);
    EXPECT_LE(static_cast<int>(enemy->GetEnemyType()), static_cast<int>(EnemyType::E_WOMAN4));
  }
  // The boss keeps its own tally, which must agree with the level's list of enemies, the boss left
  // out.
  EXPECT_EQ(called, boss.zombieInScene);
  // At the limit its calls ask for none more.
  EXPECT_EQ(boss.callZombieNum, 0);
  int most = 0;
  // Eight seconds, sampled every 0.2, in which it is pushed to use its skills again, so an extra
  // call would show as a higher tally.
  for (int i = 0; i < 40; ++i) {
    if (boss.IsInState(Enemy::CATCHING_STATE)) boss.skillCount = 0;
    StepFor(0.2f);
    most = std::max(most, boss.zombieInScene);
  }
  EXPECT_EQ(most, boss.bossAttr->callZombieLimit);
  int before = boss.zombieInScene;
  // Kills a single called zombie and leaves the loop at once, so the tally must fall by exactly
  // one.
  for (const auto& [name, enemy] : Level().GetEnemies()) {
    if (enemy != &boss) {
      Hit(*enemy, enemy->MaxHp() * 2);
      break;
    }
  }
  Step();
  EXPECT_EQ(boss.zombieInScene, before - 1) << "a called zombie's death is counted";
}

TEST_F(FatBossTest, HurtEnoughItRoarsHurtingThePlayerThenReelsAndCallsForHelp) {
  auto& boss = Make<BossBoomer>(EnemyType::E_BOSS_FAT, Vec3(0, 0, -12));
  // The two hits add up to 0.29 and then 0.31 of its health, so the roar's threshold must lie
  // between them.
  Hit(boss, boss.MaxHp() * 0.29f);
  EXPECT_FALSE(boss.IsInState(Enemy::SHOUT_STATE));
  Hit(boss, boss.MaxHp() * 0.02f);
  ASSERT_TRUE(boss.IsInState(Enemy::SHOUT_STATE)) << Where(boss);
  float full = ThePlayer().Hp();
  // Just past two seconds, so the pulses at 0.5, 1, 1.5 and 2 s have landed and the fifth has not:
  // four times 0.05 is a fifth of the player's health.
  StepFor(2.05f);
  EXPECT_NEAR(full - ThePlayer().Hp(), 4 * ThePlayer().MaxHp() * 0.05f, 1) << "a twentieth every half second";
  ASSERT_TRUE(StepUntil([&] { return boss.IsInState(Enemy::DIZZINESS_STATE); }, 3)) << Where(boss);
  // Zombies still to come plus those already here, so the sum holds however many have appeared by
  // this step.
  EXPECT_EQ(boss.callZombieNum + boss.zombieInScene, boss.bossAttr->callNumOnce)
      << "reeling, it calls for help";
}

// Wherever within its range it swings from, the blow lands: a boss that stands swinging at the air can hold
// a player in a corner for good.
TEST_F(FatBossTest, ItsClawsLandFromAnywhereWithinItsReach) {
  for (float share : {0.6f, 0.97f}) {
    SCOPED_TRACE(share);
    // Read from the template before any boss exists, so it can be spawned right at its share of
    // the range instead of being moved there.
    const float range = LoadTemplate("Prefabs/zombies/E_BOSS_FAT").Get<BossBoomerAttr>()->attackRange();
    auto& boss = Make<BossBoomer>(EnemyType::E_BOSS_FAT, Vec3(0, 0, -range * share));
    ThePlayer().AddHp(ThePlayer().MaxHp());
    const float full = ThePlayer().Hp();
    ASSERT_TRUE(StepUntil([&] { return ThePlayer().Hp() < full; }, 5)) << Where(boss);
    EXPECT_TRUE(boss.IsInState(Enemy::ATTACK_STATE)) << Where(boss);
    EXPECT_NEAR(full - ThePlayer().Hp(), std::min(full, boss.AttackDamage()), 1)
        << "a claw's blow, not a roar";
    boss.EnemyObject()->SetActive(false);
    Level().UnregisterEnemy(boss);
  }
}

TEST_F(FatBossTest, AKillingBlowPastTheRoarThresholdEndsItWithoutARoar) {
  auto& boss = Make<BossBoomer>(EnemyType::E_BOSS_FAT, Vec3(0, 0, -12));
  // One blow passes the roar's threshold and the end of its health together; death must win,
  // though it takes effect only at the next step.
  Hit(boss, boss.MaxHp() * 2);
  EXPECT_FALSE(boss.IsInState(Enemy::SHOUT_STATE));
  Step();
  EXPECT_TRUE(boss.IsDead()) << "its next step finds it dead";
  StepFor(0.5f);
  EXPECT_TRUE(boss.IsDead());
  // Still one after half a second more, so neither the skipped roar nor the later steps report the
  // death again.
  EXPECT_EQ(deaths, 1);
}

}  // namespace
}  // namespace Kestrune
