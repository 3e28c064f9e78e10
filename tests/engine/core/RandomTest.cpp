/*
 * Draws from seeded generators and checks that they repeat and stay in range. Every seed is fixed,
 * so the checks on chance give the same result in each run. The shared generator returned by
 * Random() belongs to the run state, so its test ends that state afterwards.
 */
#include <set>

#include <gmock/gmock.h>

#include "engine/core/Random.h"
#include "engine/core/RunState.h"

namespace Engine {
namespace {

// Moves the source along, so a second call continues the sequence instead of repeating it.
std::vector<int> Draws(RandomSource& random, int count) {
  std::vector<int> draws;
  for (int i = 0; i < count; ++i) draws.push_back(random.Range(0, 1000000));
  return draws;
}

TEST(Random, RepeatsForTheSameSeed) {
  RandomSource a(42), b(42), c(43);
  const auto first = Draws(a, 50);
  EXPECT_EQ(first, Draws(b, 50));
  EXPECT_NE(first, Draws(c, 50));
  // Seeding again goes back to the start, however many draws were taken.
  a.Seed(42);
  EXPECT_EQ(Draws(a, 50), first);
  // Without a seed the source must still work; some generators that start from an all-zero state
  // never leave it.
  RandomSource zero;
  EXPECT_THAT(Draws(zero, 5), testing::Contains(testing::Ne(0)));
}

TEST(Random, IntegerRangesExcludeTheTop) {
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  struct Case {
    int min, max;
  } cases[] = {{0, 1}, {-3, 3}, {10, 13}, {kMin, kMax}, {kMax - 2, kMax}, {kMin, kMin + 2}};
  RandomSource random(7);
  for (const auto& [min, max] : cases) {
    SCOPED_TRACE(testing::Message() << min << ", " << max);
    std::set<int> seen;
    // The small ranges hold at most six values, so 500 draws all but surely meet each one.
    for (int i = 0; i < 500; ++i) {
      const int value = random.Range(min, max);
      EXPECT_GE(value, min);
      EXPECT_LT(value, max);
      seen.insert(value);
    }
    // Widened before subtracting, because kMax - kMin does not fit in an int.
    if (int64_t{max} - min <= 6) {
      EXPECT_EQ(seen.size(), size_t(int64_t{max} - min));
    }
  }
  // An empty range gives its start.
  for (auto [min, max] : {std::pair{0, 0}, {5, 5}, {5, 3}, {kMax, kMin}})
    EXPECT_EQ(random.Range(min, max), min);
}

TEST(Random, RealDrawsStayInside) {
  RandomSource random(3);
  // Each starts at the opposite end, so the draws themselves have to move it.
  float lowest = 1, highest = 0;
  for (int i = 0; i < 2000; ++i) {
    const float value = random.Value();
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
    const float ranged = random.Range(-2.f, 5.f);
    EXPECT_TRUE(ranged >= -2 && ranged <= 5) << ranged;
    EXPECT_LE(Length(random.InsideUnitCircle()), 1);
    EXPECT_LE(Length(random.InsideUnitSphere()), 1);
  }
  EXPECT_GE(lowest, 0);
  EXPECT_LE(highest, 1);
  // Missing the lowest hundredth in 2000 draws has a chance of about 2 in a billion.
  EXPECT_LT(lowest, 0.01f);
  EXPECT_GT(highest, 0.99f);
}

TEST(Random, TheGamesGeneratorBelongsToTheRun) {
  Random().Seed(9);
  const auto first = Draws(Random(), 10);
  // Discards the generator, so the second sequence comes from a new one with the same seed.
  Detail::EndRunState();
  Random().Seed(9);
  EXPECT_EQ(Draws(Random(), 10), first);
  Detail::EndRunState();
}

}  // namespace
}  // namespace Engine
