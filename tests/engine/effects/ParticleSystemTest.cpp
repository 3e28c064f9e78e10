/*
 * Checks how many particles a system gives, how long they live and in which space they move.
 * Systems are written as markup and made by the fixture. Time moves in two ways: Advance drives
 * one system directly by a given number of seconds, while Step and StepFor run whole frames, in
 * which the systems move on by themselves.
 */
#include "engine/core/Time.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Templates.h"
#include "support/RunTest.h"

namespace Testing {
namespace {

using Engine::Object;
using Engine::ParticleSystem;
using Engine::Vec3;

class ParticleSystemTest : public RunTest {
 protected:
  // An object holding the particle system written as `system`, and any `children` after it.
  ParticleSystem& System(std::string_view system, std::string_view children = "") {
    // The system returned is the one on the outer object. Those in `children` are reached through
    // its Owner.
    return Make(fmt::format(R"(<Object name="Effect">{}{}</Object>)", system, children))
        .Require<ParticleSystem>();
  }
};

// Keeps the order of Particles(), so two equal lists mean the same random draws in the same order.
std::vector<float> Lifetimes(const ParticleSystem& system) {
  std::vector<float> lifetimes;
  for (const auto& particle : system.Particles()) lifetimes.push_back(particle.lifetime);
  return lifetimes;
}

constexpr std::string_view kTwoBursts = R"(
  <ParticleSystem seed="7" duration="0.2" lifetime="0.5 1.5" speed="1 2" shape="Sphere" radius="0.5">
    <bursts><Burst time="0" count="20" /><Burst time="0.1" count="5" /></bursts>
  </ParticleSystem>)";

TEST_F(ParticleSystemTest, BurstsGiveTheirCountsWithLifetimesInRangeAndOneSeedGivesOneSetOfParticles) {
  auto& first = System(kTwoBursts);
  // The first burst goes the moment the system plays.
  EXPECT_EQ(first.ParticleCount(), 20);
  // Passes the second burst at 0.1 but not the shortest life of 0.5, so the count is 20 + 5 with
  // none lost.
  first.Advance(0.15f);
  EXPECT_EQ(first.ParticleCount(), 25);
  for (float lifetime : Lifetimes(first)) {
    EXPECT_GE(lifetime, 0.5f);
    EXPECT_LE(lifetime, 1.5f);
  }

  auto& twin = System(kTwoBursts);
  twin.Advance(0.15f);
  EXPECT_EQ(Lifetimes(twin), Lifetimes(first));
  // Stop(true) clears the old particles, and Play then starts again from time 0 with the new seed.
  // Without the clearing, the count below would include the first set.
  twin.Stop(true);
  twin.Reseed(8);
  twin.Play();
  twin.Advance(0.15f);
  EXPECT_EQ(twin.ParticleCount(), 25);
  EXPECT_NE(Lifetimes(twin), Lifetimes(first));

  // Every particle is gone once the longest life is over, and the system stops playing of itself.
  first.Advance(1.4f);
  EXPECT_EQ(first.ParticleCount(), 0);
  EXPECT_FALSE(first.IsPlaying());
}

TEST_F(ParticleSystemTest, RatesAndLoopedBurstsKeepTheirCountsOverShortAndLongSteps) {
  auto& steady =
      System(R"(<ParticleSystem seed="1" duration="1" rate="30" lifetime="100" maxParticles="1000" />)");
  // 250 steps make about 1.04 seconds, just past the duration. Each step is due 30 / 240 = 0.125
  // of a particle, so the fraction has to carry over between steps or none would ever come. With a
  // life of 100 none dies, and the count is the number emitted.
  for (int i = 0; i < 250; ++i) steady.Advance(1 / 240.f);
  EXPECT_NEAR(steady.ParticleCount(), 30, 1);
  EXPECT_FALSE(steady.IsEmitting());

  auto& looped =
      System(R"(<ParticleSystem seed="1" duration="1" loop="true" lifetime="100" maxParticles="1000">
      <bursts><Burst time="0" count="3" /><Burst time="0.5" count="1" /></bursts></ParticleSystem>)");
  // One step over four and a half cycles: each burst once per cycle it reaches.
  looped.Advance(4.6f);
  // The first burst comes at 0, 1, 2, 3 and 4 seconds, the second at 0.5, 1.5, 2.5, 3.5 and 4.5,
  // which makes 20.
  EXPECT_EQ(looped.ParticleCount(), 5 * 3 + 5 * 1);
  EXPECT_TRUE(looped.IsEmitting());
}

TEST_F(ParticleSystemTest, PlayOnAPlayingSystemDoesNothingAndStopReachesChildren) {
  auto& parent = System(
      R"(<ParticleSystem seed="2" duration="2" rate="10" lifetime="5" />)",
      R"(<Object name="Child"><ParticleSystem seed="3" duration="2" rate="10" lifetime="5" /></Object>)");
  auto& child = parent.Owner().Find("Child")->Require<ParticleSystem>();
  StepFor(0.5f);
  const int count = parent.ParticleCount();
  // A restart would put the time back to 0.
  parent.Play();
  EXPECT_NEAR(parent.Time(), 0.5f, 1e-3f);
  EXPECT_EQ(parent.ParticleCount(), count);

  parent.Stop();
  EXPECT_FALSE(parent.IsPlaying());
  EXPECT_FALSE(child.IsEmitting());
  // Stopped particles live out their lives, and no more come.
  const int childCount = child.ParticleCount();
  EXPECT_GT(childCount, 0);
  // The oldest particle is now about 1.5 seconds into a life of 5, so an unchanged count can't
  // hide deaths made up for by new particles.
  StepFor(1);
  EXPECT_EQ(parent.ParticleCount(), count);
  EXPECT_EQ(child.ParticleCount(), childCount);

  parent.Play();
  EXPECT_TRUE(child.IsEmitting());
  // Playing after a stop starts from the beginning, not from where the system stopped.
  EXPECT_FLOAT_EQ(parent.Time(), 0);
  parent.Stop(true);
  EXPECT_EQ(parent.ParticleCount() + child.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, SystemsMoveOnByScaledGameTime) {
  auto& system = System(R"(<ParticleSystem seed="4" duration="0.1" lifetime="1" speed="2" shape="Point">
      <bursts><Burst count="4" /></bursts></ParticleSystem>)");
  // Frames go on but game time stands still. The burst has already gone off at the start, so its
  // four particles are there with age 0.
  Engine::Time::SetScale(0);
  Step(30);
  ASSERT_EQ(system.ParticleCount(), 4);
  EXPECT_EQ(system.Particles()[0].age, 0);
  Engine::Time::SetScale(0.5f);
  // The new scale takes effect from the next frame.
  Step(1);
  // Sixty frames at half speed add half a second of age. The 70 after them bring it to about 1.08,
  // past the lifetime of 1.
  Step(60);
  ASSERT_EQ(system.ParticleCount(), 4);
  EXPECT_NEAR(system.Particles()[0].age, 0.5f, 0.02f);
  Step(70);
  EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindAMovingEmitterAndLocalOnesGoWithIt) {
  for (const auto space : {Engine::SimulationSpace::World, Engine::SimulationSpace::Local}) {
    auto& system =
        System(fmt::format(R"(<ParticleSystem seed="5" duration="0.1" lifetime="5" speed="0" shape="Point"
        space="{}"><bursts><Burst count="1" /></bursts></ParticleSystem>)",
                           space == Engine::SimulationSpace::World ? "World" : "Local"));
    // The burst went off at the origin before this move. With no speed, a world particle stays at
    // x = 0 and a local one is seen at 10.
    system.Owner().SetPosition({10, 0, 0});
    system.Advance(0.1f);
    const auto& particle = system.Particles().at(0);
    const Vec3 seen = space == Engine::SimulationSpace::Local
                          ? system.Owner().TransformPoint(particle.position)
                          : particle.position;
    EXPECT_NEAR(seen.x, space == Engine::SimulationSpace::World ? 0.f : 10.f, 1e-4f);
  }
}

TEST_F(ParticleSystemTest, TheGameEffectsLoadAndShowAtOnce) {
  for (const char* path : {"Effects/MuzzleFlash", "Effects/BloodSpray", "Effects/ImpactSparks",
                           "Effects/ImpactDust", "Effects/Explosion", "Effects/PickupGlint"}) {
    Object& effect = Engine::Instantiate(path);
    Step();
    int particles = 0;
    // An effect may hold several systems down its tree, and it is enough that one of them shows
    // something after a single frame.
    for (auto* system : effect.GetAllInChildren<ParticleSystem>()) particles += system->ParticleCount();
    EXPECT_GT(particles, 0) << path;
  }
}

}  // namespace
}  // namespace Testing
