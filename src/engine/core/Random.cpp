#include "engine/core/Random.h"

#include "engine/core/RunState.h"

namespace Engine {
namespace {

// The stream that PCG32 takes by default; any odd number gives a full-period generator.
constexpr uint64_t kIncrement = 1442695040888963407ull;
constexpr uint64_t kMultiplier = 6364136223846793005ull;

}  // namespace

void RandomSource::Seed(uint64_t seed) {
  state_ = 0;
  Next();
  state_ += seed;
  Next();
}

uint32_t RandomSource::Next() {
  const uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  const auto shuffled = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<uint32_t>(old >> 59u);
  return (shuffled >> rotation) | (shuffled << ((32 - rotation) & 31));
}

int RandomSource::Range(int min, int max) {
  if (max <= min) return min;
  // Bounded without bias: draws whose low part falls in the short leftover stretch are thrown back.
  const auto span = static_cast<uint32_t>(int64_t{max} - min);
  uint64_t product = uint64_t{Next()} * span;
  if (static_cast<uint32_t>(product) < span) {
    const uint32_t leftover = (0u - span) % span;
    while (static_cast<uint32_t>(product) < leftover) product = uint64_t{Next()} * span;
  }
  return static_cast<int>(min + static_cast<int64_t>(product >> 32));
}

float RandomSource::Range(float min, float max) { return min + (max - min) * Value(); }

float RandomSource::Value() {
  // 24 bits fill a float's mantissa, so each of the 2^24 steps from 0 to 1 is equally likely.
  constexpr float kLast = (1u << 24) - 1;
  return static_cast<float>(Next() >> 8) / kLast;
}

Vec2 RandomSource::InsideUnitCircle() {
  for (;;) {
    const Vec2 point{Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (glm::dot(point, point) <= 1) return point;
  }
}

Vec3 RandomSource::InsideUnitSphere() {
  for (;;) {
    const Vec3 point{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (LengthSquared(point) <= 1) return point;
  }
}

RandomSource& Random() { return RunState<RandomSource>(); }

}  // namespace Engine
