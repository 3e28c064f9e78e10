#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace Testing {

// Whether the segment from `a` to `b` passes through the box.
inline bool Crosses(Engine::Vec3 a, Engine::Vec3 b, const Engine::Bounds& box) {
  float t0 = 0, t1 = 1;
  for (int i = 0; i < 3; ++i) {
    const float d = b[i] - a[i];
    if (std::abs(d) < 1e-6f) {
      if (a[i] < box.min[i] || a[i] > box.max[i]) return false;
      continue;
    }
    float n = (box.min[i] - a[i]) / d, f = (box.max[i] - a[i]) / d;
    if (n > f) std::swap(n, f);
    t0 = std::max(t0, n);
    t1 = std::min(t1, f);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace Testing
