/*
 * Evaluates smooth curves through keys of time and value. Together the tests require that a curve
 * meets its keys, holds its end values outside them, moves in one direction between neighbours and
 * keeps its slope across a key. The last two pull against each other, as a slope that suits one
 * side of a key can overshoot on the other, so a change to the slopes needs both tests.
 */
#include <gmock/gmock.h>

#include "engine/core/Curve.h"

namespace Engine {
namespace {

TEST(Curve, PassesThroughItsKeysAndHoldsTheEnds) {
  const Curve curve{{{0, 0}, {0.5f, 1}, {1, 0}}};
  EXPECT_EQ(curve.Evaluate(0), 0);
  EXPECT_EQ(curve.Evaluate(0.5f), 1);
  EXPECT_EQ(curve.Evaluate(1), 0);
  EXPECT_EQ(curve.Evaluate(-3), 0);
  EXPECT_EQ(curve.Evaluate(7), 0);
  // A straight line from {0, 0} to {0.5, 1} would give exactly 0.5 here.
  EXPECT_GT(curve.Evaluate(0.25f), 0.5f);  // Smooth, not straight.

  // With no keys the value is 0, and a single key holds its value at every time tried.
  EXPECT_EQ(Curve{}.Evaluate(1), 0);
  const Curve single{{{2, 5}}};
  EXPECT_EQ(single.Evaluate(0), 5);
  EXPECT_EQ(single.Evaluate(9), 5);
  EXPECT_FLOAT_EQ((Curve{{{0, 1}, {2, 3}}}.Evaluate(1)), 2);
  // Keys that share a time make a step.
  const Curve step{{{0, 0}, {1, 0}, {1, 4}, {2, 4}}};
  EXPECT_EQ(step.Evaluate(0.99f), 0);
  EXPECT_EQ(step.Evaluate(1.5f), 4);
}

TEST(Curve, NeverOvershootsItsKeys) {
  // Uneven spacing, flat stretches and sudden jumps, where slopes taken simply from the
  // neighbouring keys would swing past a key.
  const std::vector<Curve> curves = {
      {{{0, 0}, {1, 1}, {2, 1}, {3, 0}}},
      {{{0, 0}, {0.1f, 10}, {5, 10.5f}, {5.2f, -3}}},
      {{{0, 1}, {1, 0}, {1.01f, 0}, {3, 8}, {4, 8.01f}}},
      {{{-2, 5}, {0, 5}, {0.001f, 6}, {9, 100}}},
  };
  for (const Curve& curve : curves) {
    for (size_t i = 0; i + 1 < curve.keys.size(); ++i) {
      const Curve::Key from = curve.keys[i], to = curve.keys[i + 1];
      const float low = std::min(from.value, to.value), high = std::max(from.value, to.value);
      // Starts at the left key. Below, the change since the last sample times the stretch's whole
      // change is negative only when the curve moves the wrong way; the small margin is for
      // rounding.
      float previous = from.value;
      for (int step = 0; step <= 100; ++step) {
        const float value = curve.Evaluate(from.time + (to.time - from.time) * step / 100.f);
        EXPECT_GE(value, low - 1e-4f) << "between keys " << i << " and " << i + 1;
        EXPECT_LE(value, high + 1e-4f) << "between keys " << i << " and " << i + 1;
        // Each stretch only rises or only falls.
        EXPECT_GE((value - previous) * (to.value - from.value), -1e-5f);
        previous = value;
      }
    }
  }
}

TEST(Curve, HasNoKinkAtAKey) {
  // The straight slopes between keys are 2, 0.5 and 4, so joining the keys with lines would miss
  // the tolerance by far at both inner keys.
  const Curve curve{{{0, 0}, {1, 2}, {3, 3}, {4, 7}}};
  for (float key : {1.f, 3.f}) {
    constexpr float kStep = 1e-3f;
    const float before = (curve.Evaluate(key) - curve.Evaluate(key - kStep)) / kStep;
    const float after = (curve.Evaluate(key + kStep) - curve.Evaluate(key)) / kStep;
    EXPECT_NEAR(before, after, 0.02f) << key;
  }
}

}  // namespace
}  // namespace Engine
