#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/Clip.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyDeadBody.h"
#include "game/enemies/EnemyWard.h"
#include "game/player/Player.h"
#include "support/Screens.h"

namespace Kestrune {
namespace {

// The shipped common zombie in the walled ward: the player stands at the origin, the zombie starts beyond
// the wall, whose only way round is at its +x end.
class ZombieTest : public Testing::EnemyWardTest {
 protected:
  ZombieTest() { Open(); }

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

// Beside the player a zombie strikes over and over, but stops for its breath between one swing's end and
// the next: blows land a clip and a pause apart.
TEST_F(ZombieTest, PausesBetweenStrikes) {
  Enemy& zombie = Spawn(Enemy::CATCHING_STATE, Vec3(0, 0, 4), deaths);
  ThePlayer().invincibleTime = 0;
  std::vector<float> blows;
  float hp = ThePlayer().Hp();
  ASSERT_TRUE(StepUntil(
      [&] {
        if (ThePlayer().Hp() < hp) blows.push_back(Time::Now());
        hp = ThePlayer().Hp();
        ThePlayer().AddHp(ThePlayer().MaxHp());
        hp = ThePlayer().Hp();
        return blows.size() >= 3;
      },
      20))
      << Where(zombie);
  const float clip = AnimationClip::Load("Animations/Zombie/Enemy/Attack")->Length();
  const float pause = zombie.Attr()->attackInterval;
  EXPECT_GT(pause, 0);
  for (size_t each = 1; each < blows.size(); ++each)
    EXPECT_NEAR(blows[each] - blows[each - 1], clip + pause, 0.15f) << "blow " << each;
}

// A dock a metre high across the whole ward between the zombie and the player, climbed on one side and
// stepped down from on the other.
class ZombieLinkTest : public Testing::EnemyWardTest, public testing::WithParamInterface<float> {
 protected:
  ZombieLinkTest() {
    Open({}, R"(<Object name="Dock" position="0 0.5 -6"><BoxCollider size="40 1 4" /></Object>
      <Object name="UpFrom" position="0 0 -8.8" /><Object name="UpTo" position="0 1 -7.7" />
      <Object name="Up"><OffMeshLink startTransform="@UpFrom" endTransform="@UpTo" area="9" /></Object>
      <Object name="DownFrom" position="0 1 -4.3" /><Object name="DownTo" position="0 0 -3.2" />
      <Object name="Down"><OffMeshLink startTransform="@DownFrom" endTransform="@DownTo" area="10" /></Object>)");
  }
  int deaths = 0;
};

TEST_P(ZombieLinkTest, ClimbsOntoALedgeAndStepsDownToReachThePlayer) {
  Enemy& zombie = Spawn(Enemy::CATCHING_STATE, Vec3(2, 0, -13), deaths);
  Player& player = *Level().GetPlayer();
  bool climbed = false;
  float highest = 0;
  ASSERT_TRUE(StepUntil(
      [&] {
        climbed |= zombie.IsInState(Enemy::CLIMB_STATE);
        highest = std::max(highest, zombie.Position().y);
        return Distance(Flat(zombie.Position()), Flat(player.GetTransform()->Position())) <
               zombie.AttackRange();
      },
      40, GetParam()))
      << "stuck at " << zombie.Position().x << " " << zombie.Position().y << " " << zombie.Position().z
      << " in " << EnumName(zombie.GetState()->key);
  EXPECT_TRUE(climbed);
  EXPECT_GT(highest, 0.9f) << "it went over the dock";
  EXPECT_LT(zombie.Position().y, 0.2f) << "and came down again";
}

INSTANTIATE_TEST_SUITE_P(Frames, ZombieLinkTest, testing::Values(1 / 144.f, 1 / 60.f, 1 / 15.f));

// A catwalk nearly twice as high as the step-down clip's drop, with a zombie on it and the only way down a
// link off its edge: it stays upright as it steps off, so the clip carries it out over the edge rather than
// back under the catwalk, and it is not put back on top to step off again and again.
TEST_F(ZombieTest, StepsOffACatwalkTallerThanItsClipAndStaysDown) {
  Open({}, R"(<Object name="Catwalk" position="-6 0.9 -6"><BoxCollider size="7 1.8 4" /></Object>
    <Object name="OffFrom" position="-2.7 1.8 -6" /><Object name="OffTo" position="-1.7 0 -6" />
    <Object name="Off"><OffMeshLink startTransform="@OffFrom" endTransform="@OffTo" area="10" /></Object>)");
  Enemy& zombie = Spawn(Enemy::CATCHING_STATE, Vec3(-6, 1.8, -6), deaths);
  float tipped = 1;
  ASSERT_TRUE(StepUntil(
      [&] {
        if (zombie.IsInState(Enemy::CLIMB_STATE))
          tipped = std::min(tipped, glm::normalize(zombie.EnemyObject()->Up()).y);
        return ToPlayer(zombie) < zombie.AttackRange();
      },
      30))
      << Where(zombie);
  EXPECT_GT(tipped, 0.99f) << "it stepped off upright";
  EXPECT_LT(zombie.Position().y, 0.2f);
}

class ZombieJumpTest : public Testing::EnemyWardTest, public testing::WithParamInterface<float> {};

TEST_P(ZombieJumpTest, LeapsFromALedgeOnAJumpLink) {
  // The zombie starts on a dock joined to the floor only by a leap off its edge.
  Open({}, R"(<Object name="Dock" position="0 0.5 -6"><BoxCollider size="40 1 4" /></Object>
    <Object name="JumpFrom" position="0 1 -4.3" /><Object name="JumpTo" position="0 0 -2.8" />
    <Object name="Leap"><OffMeshLink startTransform="@JumpFrom" endTransform="@JumpTo" area="12" /></Object>)");
  int deaths = 0;
  Enemy& zombie = Spawn(Enemy::CATCHING_STATE, Vec3(3, 1, -6), deaths);
  Player& player = *Level().GetPlayer();
  bool jumped = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        jumped |= zombie.IsInState(Enemy::JUMP_STATE);
        return Distance(Flat(zombie.Position()), Flat(player.GetTransform()->Position())) <
               zombie.AttackRange();
      },
      30, GetParam()))
      << "stuck at " << zombie.Position().x << " " << zombie.Position().y << " " << zombie.Position().z
      << " in " << EnumName(zombie.GetState()->key);
  EXPECT_TRUE(jumped);
}

INSTANTIATE_TEST_SUITE_P(Frames, ZombieJumpTest, testing::Values(1 / 144.f, 1 / 40.f, 1 / 15.f));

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

// Two zombies under a lamp, drawn for real: a green-eyed walker just hit, its health bar up, and a red-eyed
// runner striking.
TEST_F(ZombieTest, LooksLikeAZombieWithItsHealthBarUpAfterAHit) {
  static Window* const kWindow = Window::Open({.resizable = false}).release();
  ASSERT_TRUE(kWindow);
  Object& eye = Object::Create("Eye");
  eye.SetPosition(Vec3(0.3f, 1.5f, -1.6f));
  eye.SetRotation(Euler(6, 0, 0));
  eye.SetTag("MainCamera");
  eye.Add<Camera>().background = Color(0.1f, 0.14f, 0.16f, 1);
  Object& lamp = Object::Create("Lamp");
  lamp.SetPosition(Vec3(0, 3, 0.5f));
  auto& light = lamp.Add<Light>();
  light.kind = LightKind::Point;
  light.range = 10;
  light.intensity = 1.6f;

  Enemy& walker = Spawn(Enemy::IDLE_STATE, Vec3(-0.6f, 0, 3.6f), deaths);
  Object& where = Object::Create("Where");
  where.SetPosition(Vec3(1.2f, 0, 3.2f));
  Enemy* runner = nullptr;
  ASSERT_TRUE(Manager().CreateEnemyPrefab(where, EnemyType::REDEYE_NORMAL, Enemy::IDLE_STATE, 0,
                                          [&](Enemy& enemy) { runner = &enemy; }));
  ASSERT_TRUE(StepUntil([&] { return runner != nullptr; }, 1));
  EXPECT_TRUE(runner->isRedEye);
  walker.OnHit(DamageProperty(walker.MaxHp() * 0.4f), WeaponType::AssaultRifle, walker.Position(),
               Bone::LeftArm);
  StepFor(0.3f);

  ASSERT_TRUE(::Testing::DrawAndKeep(saveFolder.Path(), "enemy-zombies"));
  EXPECT_TRUE(walker.Attr()->hpGameObject->IsActiveSelf());
  EXPECT_FALSE(runner->Attr()->hpGameObject->IsActiveSelf()) << "only a hit shows the bar";
  EXPECT_NEAR(walker.Attr()->hpSlider->LocalScale().x, 0.6f, 0.01f);
}

}  // namespace
}  // namespace Kestrune
