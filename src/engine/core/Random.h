#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

// A small generator that gives the same numbers everywhere for the same seed. Whatever only decorates
// (particles, pitch) keeps its own, so that the game's draws do not depend on what is shown.
class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 0) { Seed(seed); }

  // Starts the sequence that `seed` gives, as a new generator would.
  void Seed(uint64_t seed);

  // In [min, max), or `min` when that is empty.
  int Range(int min, int max);
  // In [min, max].
  float Range(float min, float max);
  // In [0, 1].
  float Value();
  Vec2 InsideUnitCircle();
  Vec3 InsideUnitSphere();

 private:
  uint32_t Next();

  uint64_t state_ = 0;
};

// The game's own generator, seeded by the `Runtime`.
RandomSource& Random();

}  // namespace Engine
