/*
 * Pins down the conventions and edge cases of the engine's maths. Forward is +z, right +x and up
 * +y, angles are in degrees, and a rotation applies roll, then pitch, then yaw. Results that pass
 * through roots or trigonometry are mostly compared with a tolerance, while clamped ends and
 * fallback values are mostly compared exactly.
 */
#include <gmock/gmock.h>

#include "engine/core/Math.h"

namespace Engine {
namespace {

constexpr float kClose = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kClose);
  EXPECT_NEAR(actual.y, expected.y, kClose);
  EXPECT_NEAR(actual.z, expected.z, kClose);
}

// The same turn, whichever of its two quaternions each one is.
void ExpectSameRotation(Quat actual, Quat expected) { EXPECT_LT(Angle(actual, expected), 0.01f); }

TEST(Euler, TurnsRollThenPitchThenYaw) {
  // The sine and cosine of 45 degrees, about 0.707.
  const float half = std::sqrt(0.5f);
  // Cases that turn about two axes tell the order apart. With {45, 90, 0}, forward first tips to
  // (0, -0.707, 0.707), and the yaw then swings its z part to +x. Yawed first, it would lie along
  // the pitch axis and stay at (1, 0, 0).
  struct Case {
    Vec3 degrees, direction, expected;
  } cases[] = {
      {{30, 0, 0}, kForward, {0, -0.5f, std::sqrt(0.75f)}},  // Positive pitch looks down.
      {{0, 90, 0}, kForward, kRight},                        // Yaw 90 faces +x.
      {{0, 0, 90}, kRight, kUp},
      {{45, 90, 0}, kForward, {half, -half, 0}},  // Pitched before it is yawed.
      {{0, 90, 90}, kRight, kUp},                 // Rolled before it is yawed.
      {{90, 0, 90}, kRight, {0, 0, 1}},           // Rolled before it is pitched.
      {{0, -90, 0}, kForward, -kRight},
      {{0, 450, 0}, kForward, kRight},
  };
  for (const auto& [degrees, direction, expected] : cases) {
    SCOPED_TRACE(testing::Message() << degrees.x << " " << degrees.y << " " << degrees.z);
    ExpectNear(Euler(degrees) * direction, expected);
  }
}

TEST(Euler, ReadsBackInto0To360) {
  // Negative angles come back a full turn higher, -10 as 350. The tiny negative yaw must land just
  // below 360, never on it.
  struct Case {
    Vec3 degrees, expected;
  } cases[] = {
      {{10, 20, 30}, {10, 20, 30}},       {{-10, -20, -30}, {350, 340, 330}},  {{0, 720, 0}, {0, 0, 0}},
      {{80, 359.5f, 1}, {80, 359.5f, 1}}, {{0, -0.001f, 0}, {0, 359.999f, 0}}, {{270, 0, 0}, {270, 0, 0}},
  };
  for (const auto& [degrees, expected] : cases) {
    SCOPED_TRACE(testing::Message() << degrees.x << " " << degrees.y << " " << degrees.z);
    const Vec3 read = ToEuler(Euler(degrees));
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(read[axis], 0);
      EXPECT_LT(read[axis], 360);
      // Compared around the circle, so 359.999 and 0 count as neighbours.
      EXPECT_NEAR(DeltaAngle(read[axis], expected[axis]), 0, 0.01f);
    }
  }
}

TEST(Euler, RoundTripsEveryRotation) {
  // Straight up and down included, where yaw and roll share an axis.
  for (float pitch : {-90.f, -89.99f, -45.f, 0.f, 30.f, 89.99f, 90.f, 180.f}) {
    for (float yaw : {0.f, 45.f, 170.f, 300.f}) {
      for (float roll : {0.f, 15.f, 200.f}) {
        SCOPED_TRACE(testing::Message() << pitch << " " << yaw << " " << roll);
        const Quat rotation = Euler(pitch, yaw, roll);
        // Compares rotations, not angles: at a pitch of 90 or -90 many pairs of yaw and roll give
        // the same turn, so the angles themselves may come back different.
        ExpectSameRotation(Euler(ToEuler(rotation)), rotation);
      }
    }
  }
}

TEST(LookRotation, FacesForwardWhateverTheUp) {
  // Includes forwards that are not unit length, ups that are parallel to forward, and an up of
  // zero. For these a plain cross product would vanish and leave no right axis.
  struct Case {
    Vec3 forward, up;
  } cases[] = {
      {{1, 0, 0}, kUp},  {{0, 0, -3}, kUp},      {{1, 1, 0}, kUp}, {{0, 1, 0}, kUp},
      {{0, -2, 0}, kUp}, {{0, 0, 1}, {0, 0, 1}}, {{1, 0, 1}, {}},  {{0, 1, 0}, {0, 5, 0}},
  };
  for (const auto& [forward, up] : cases) {
    SCOPED_TRACE(testing::Message() << forward.x << " " << forward.y << " " << forward.z);
    const Quat rotation = LookRotation(forward, up);
    EXPECT_NEAR(glm::length(rotation), 1, kClose);
    ExpectNear(rotation * kForward, glm::normalize(forward));
    // Level views keep the world's up above them.
    if (std::abs(forward.y) < 0.9f * Length(forward)) {
      EXPECT_GT((rotation * kUp).y, 0);
    }
  }
  // No forward gives no rotation.
  ExpectSameRotation(LookRotation({}), Quat{});
  // Roll 90 takes right to up, so bringing up to the right takes -90.
  ExpectSameRotation(LookRotation(kForward, kRight), Euler(0, 0, -90));
}

TEST(Rotations, TurnTheShortestWay) {
  // The pairs include exact opposites, where any half turn is a shortest one; only the resulting
  // direction is checked, so the choice of axis is free.
  for (Vec3 from : {kForward, kUp, Vec3{1, 2, 3}}) {
    for (Vec3 to : {kForward, -kForward, kUp, Vec3{-1, -2, -3}, Vec3{3, 0, -1}}) {
      ExpectNear(RotationBetween(from, to) * glm::normalize(from), glm::normalize(to));
    }
  }
  // The two are 20 degrees apart across 0, so halfway is no turn at all. Going the long way round
  // would give 180.
  const Quat from = Euler(0, 10, 0), to = Euler(0, 350, 0);
  EXPECT_NEAR(Angle(from, to), 20, 0.01f);
  ExpectSameRotation(Slerp(from, to, 0.5f), Quat{});
  ExpectSameRotation(Lerp(from, to, 0.5f), Quat{});
  // Factors past 1 stop at the target, as does a RotateTowards step longer than the 20 degrees
  // left.
  ExpectSameRotation(Slerp(from, to, 2), to);
  ExpectSameRotation(RotateTowards(from, to, 5), Euler(0, 5, 0));
  ExpectSameRotation(RotateTowards(from, to, 50), to);
  ExpectNear(AngleAxis(90, {0, 2, 0}) * kForward, kRight);
}

TEST(Vectors, HaveNoDirectionWhenTooShort) {
  ExpectNear(Normalized(Vec3{3, 4, 0}), {0.6f, 0.8f, 0});
  // A length of 1e-5 already counts as zero, so the result is a zero vector and not a direction
  // made of rounding noise.
  EXPECT_EQ(Normalized(Vec3{1e-5f, 0, 0}), Vec3{});
  EXPECT_EQ(Normalized(Vec2{0, 0}), Vec2{});
  // An angle to a vector without direction is 0 and not NaN.
  EXPECT_EQ(Angle(Vec3{}, kUp), 0);
  EXPECT_NEAR(Angle(kUp, {0, -2, 0}), 180, kClose);
  EXPECT_NEAR(Angle(kUp, kRight), 90, kClose);
}

TEST(Blends, ClampTheirFactor) {
  EXPECT_EQ(Lerp(0.f, 10.f, 1.5f), 10);
  EXPECT_EQ(Lerp(0.f, 10.f, -1), 0);
  EXPECT_EQ(Lerp(Vec3{}, Vec3{2, 4, 6}, 0.5f), (Vec3{1, 2, 3}));
  EXPECT_EQ(InverseLerp(10, 20, 15), 0.5f);
  EXPECT_EQ(InverseLerp(10, 20, 30), 1);
  // Going down from 20 to 10, 30 lies before the start: (30 - 20) / (10 - 20) is -1, which clamps
  // to 0.
  EXPECT_EQ(InverseLerp(20, 10, 30), 0);
  // Equal ends would divide by zero, so the answer is fixed at 0.
  EXPECT_EQ(InverseLerp(5, 5, 7), 0);
  EXPECT_EQ(MoveTowards(0.f, 10.f, 3), 3);
  EXPECT_EQ(MoveTowards(0.f, -10.f, 30), -10);
  EXPECT_EQ(MoveTowards(Vec3{}, Vec3{0, 0, 10}, 4), (Vec3{0, 0, 4}));
  EXPECT_EQ(MoveTowards(Vec3{}, Vec3{0, 0, 10}, 40), (Vec3{0, 0, 10}));
}

TEST(Integers, StopAtTheEndsOfInt) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  // Converting a double outside int's range is undefined in C++, so large values must be clamped
  // before the cast, and NaN has to be caught on its own.
  struct Case {
    double value;
    int expected;
  } truncations[] = {
      {1.9, 1},         {-1.9, -1},        {0.0, 0},           {kMax + 0.5, kMax}, {1e300, kMax},
      {-1e300, kMin},   {kInfinity, kMax}, {-kInfinity, kMin}, {std::nan(""), 0},  {-2147483648.9, kMin},
      {899.99994, 899},
  };
  for (const auto& [value, expected] : truncations) EXPECT_EQ(Truncate(value), expected) << value;

  // Signed overflow is undefined too, so the sum cannot simply be made in int and corrected
  // afterwards.
  struct Sum {
    int a, b, expected;
  } sums[] = {{1, 2, 3},        {kMax, 1, kMax},  {kMax, kMax, kMax},
              {kMin, -1, kMin}, {kMin, kMax, -1}, {-5, 3, -2}};
  for (const auto& [a, b, expected] : sums) EXPECT_EQ(SaturatingAdd(a, b), expected) << a << " + " << b;
}

TEST(Angles, WrapIntoTheirRange) {
  // -1e-8 + 360 rounds to 360 in float, which is outside the range, so it must read as 0. A length
  // of 0 gives 0.
  struct Case {
    float value, length, expected;
  } wraps[] = {{370, 360, 10}, {-10, 360, 350}, {360, 360, 0}, {-1e-8f, 360, 0}, {5, 0, 0}, {-720, 360, 0}};
  for (const auto& [value, length, expected] : wraps) EXPECT_FLOAT_EQ(Wrap(value, length), expected) << value;

  // The answer lies above -180 and up to 180, so a half turn reads as 180 from either side.
  struct Turn {
    float from, to, expected;
  } turns[] = {{350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, -180, 180}, {720, 90, 90}, {90, 90, 0}};
  for (const auto& [from, to, expected] : turns)
    EXPECT_FLOAT_EQ(DeltaAngle(from, to), expected) << from << " " << to;
}

TEST(SmoothDamp, ArrivesWithoutOvershooting) {
  // The last frame is far longer than the smoothing time of 0.3, where a plain integration step
  // would shoot past the target.
  for (float frame : {1 / 60.f, 0.1f, 5.f}) {
    SCOPED_TRACE(frame);
    // The caller keeps the velocity between frames, and each call updates it in place.
    float position = 0, velocity = 0;
    Vec3 point{}, pointVelocity{};
    for (float time = 0; time < 10; time += frame) {
      position = SmoothDamp(position, 10, velocity, 0.3f, frame);
      point = SmoothDamp(point, {0, 10, 0}, pointVelocity, 0.3f, frame);
      EXPECT_LE(position, 10);
      EXPECT_LE(point.y, 10);
    }
    EXPECT_NEAR(position, 10, 0.01f);
    EXPECT_NEAR(point.y, 10, 0.01f);
  }
  // A spring that is moving keeps its place in a frame of no time.
  float velocity = 2;
  // The velocity must not be worked out by dividing by a frame time of 0.
  EXPECT_EQ(SmoothDamp(3.f, 10.f, velocity, 0.3f, 0), 3);
  EXPECT_EQ(velocity, 2);
}

TEST(Bounds, EncloseTheMovedBox) {
  Bounds box;
  EXPECT_TRUE(box.IsEmpty());
  // An empty box stays empty when moved and does not become a box at the new place.
  EXPECT_TRUE(box.Transformed(Compose({1, 2, 3}, Quat{}, Vec3{1})).IsEmpty());
  box.Add(Vec3{-1, -1, -1});
  box.Add(Bounds{{0, 0, 0}, {1, 1, 1}});
  // Adding an empty box changes nothing, so the size stays 2, from -1 to 1 on each axis.
  box.Add(Bounds{});
  EXPECT_EQ(box.Size(), Vec3{2});

  // Scaled, then turned, then moved: the square of half side 1 turned by 45 degrees reaches the
  // square root of 2 along x and z, and y only takes its scale of 3.
  const Bounds moved = box.Transformed(Compose({10, 0, 0}, Euler(0, 45, 0), {1, 3, 1}));
  const float reach = std::sqrt(2.f);
  ExpectNear(moved.min, {10 - reach, -3, -reach});
  ExpectNear(moved.max, {10 + reach, 3, reach});
}

TEST(LayerMask, HoldsTheLayersGiven) {
  // Layer 31 uses the top bit of a 32-bit mask, where signed shifts are easy to get wrong.
  constexpr LayerMask mask = LayerMask::Of(0, 5, 31);
  EXPECT_TRUE(mask.Has(5) && mask.Has(31) && mask.Has(0));
  EXPECT_FALSE(mask.Has(6));
  EXPECT_FALSE((~mask).Has(31));
  // A default mask is not empty.
  EXPECT_TRUE(LayerMask{}.Has(17));
}

}  // namespace
}  // namespace Engine
