#pragma once

#include <span>
#include <utility>

#include "game/Prelude.h"

template <class T>
class Algorithem {
 public:
  // Shuffles in place with the game's generator: every order is possible.
  static void RandomSort(std::span<T> array) {
    for (int i = 0; i < static_cast<int>(array.size()); ++i) {
      const int j = Random().Range(i, static_cast<int>(array.size()));
      std::swap(array[i], array[j]);
    }
  }
};

// A quadratic curve from `p1` to `p3` that leans toward `p2`.
class ThreePointBezier {
 public:
  ThreePointBezier(Vec3 p1, Vec3 p2, Vec3 p3) : p1(p1), p2(p2), p3(p3) {}

  // `percent` is not clamped, so the curve runs on past its ends.
  Vec3 GetPointAtTime(float percent) const {
    const Vec3 a = p1 + (p2 - p1) * percent;
    const Vec3 b = p2 + (p3 - p2) * percent;
    return a + (b - a) * percent;
  }

  Vec3 p1, p2, p3;
};

namespace KestruneMath {

class Math {
 public:
  // Cuts `f` to `digitalNum` significant figures, never rounding and never cutting the whole part:
  // (12.3456, 4) gives 12.3 and (12.3456, 1) gives 12.
  static float SignificantFigures(float f, int digitalNum);
  // True with `rate` percent chance.
  static bool RandomRate(int rate);
  static Rect AddRect(const Rect& rect1, const Rect& rect2);
};

}  // namespace KestruneMath
