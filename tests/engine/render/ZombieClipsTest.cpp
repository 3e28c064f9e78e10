/*
 * Steps a zombie through its attack, hurt and death animations and checks when the clips' events
 * fire and where the bones end up. A small component is added to the zombie through markup and
 * stores each event it receives. The tests set triggers on the animator, advance game time and
 * then read what was stored.
 */
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "support/RunTest.h"

namespace Engine {
namespace {

// Counts the zombie's clip events, with the time each came.
class ZombieEvents : public Component {
 public:
  static void Reflect(Schema<ZombieEvents>& schema) {
    // The strings are the names under which events find these private methods; with a name that
    // doesn't match, the counts would simply stay at zero.
    schema.Handler("OnEnemyAttackFrame", &ZombieEvents::OnAttackFrame)
        .Handler("OnDeadAnimationOver", &ZombieEvents::OnDeadOver);
  }

  std::vector<float> strikes;
  int deaths = 0;

 private:
  void OnAttackFrame() { strikes.push_back(Time::Now()); }
  void OnDeadOver() { ++deaths; }
};
REGISTER_COMPONENT(ZombieEvents);

}  // namespace
}  // namespace Engine

namespace Testing {
namespace {

using Engine::Animator;
using Engine::Object;
using Engine::Vec3;

class ZombieClipsTest : public RunTest {
 protected:
  Object& Zombie() {
    return Make(R"(<Object name="Zombie" base="Figures/Zombie/Zombie"><ZombieEvents /></Object>)");
  }
};

TEST_F(ZombieClipsTest, AnAttackStrikesOnceAfterItsWindUpAndGoesBackToIdle) {
  Object& zombie = Zombie();
  auto& animator = zombie.Require<Animator>();
  auto& events = zombie.Require<Engine::ZombieEvents>();
  // The limits of 0.4 and 0.9 seconds below hold at normal playback speed, so it is set here.
  animator.speed = 1;
  StepFor(0.5f);
  animator.SetTrigger("OnAttack");
  const float asked = Engine::Time::Now();
  StepFor(2, 1 / 30.f);
  // An assertion that stops the test, since the next lines read the first element and an empty
  // vector has none.
  ASSERT_EQ(events.strikes.size(), 1u);
  // The blow lands after the arms have gone up, not at once.
  EXPECT_GT(events.strikes[0] - asked, 0.4f);
  EXPECT_LT(events.strikes[0] - asked, 0.9f);
  EXPECT_TRUE(animator.CurrentState().IsName("Idle"));
}

TEST_F(ZombieClipsTest, AHurtZombieFlinchesWhileItWalksAndADeadOneFallsAndLies) {
  Object& hurt = Zombie();
  Object& calm = Zombie();
  for (Object* zombie : {&hurt, &calm}) {
    auto& animator = zombie->Require<Animator>();
    animator.SetFloat("MoveSpeed", 1);
    // Both in step, so that only the flinch tells them apart.
    animator.speed = 1;
    animator.Play("Walk", 0, 0);
  }
  StepFor(0.3f);
  hurt.Require<Animator>().SetTrigger("OnHurt");
  StepFor(0.08f);
  // Column 3 of the matrix is the head's world position with w = 1. Subtracting the figure's
  // position with w = 0 leaves 1 on both sides, so w cancels in the distance and the two figures
  // may stand in different places.
  const auto head = [](Object& zombie) { return zombie.FindDescendant("Head")->LocalToWorld()[3]; };
  EXPECT_GT(glm::distance(head(hurt) - Engine::Vec4(hurt.Position(), 0),
                          head(calm) - Engine::Vec4(calm.Position(), 0)),
            0.03f);
  EXPECT_TRUE(hurt.Require<Animator>().CurrentState().IsName("Walk"));

  hurt.Require<Animator>().SetTrigger("OnDie");
  StepFor(2.5f);
  // The limits are plain heights along y, not measured from the zombie's own origin, so they count
  // on it lying near y = 0.
  EXPECT_LT(hurt.FindDescendant("Pelvis")->Position().y, 0.3f);
  EXPECT_LT(hurt.FindDescendant("Head")->Position().y, 0.4f);
  EXPECT_EQ(hurt.Require<Engine::ZombieEvents>().deaths, 1);
}

}  // namespace
}  // namespace Testing
