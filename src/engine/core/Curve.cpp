#include "engine/core/Curve.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

using Key = Curve::Key;

// The slope from key i to the next, or 0 where they share a time.
float Secant(const std::vector<Key>& keys, size_t i) {
  const float width = keys[i + 1].time - keys[i].time;
  return width > 0 ? (keys[i + 1].value - keys[i].value) / width : 0;
}

// The slope at key i: a weighted harmonic mean of the secants on either side, which keeps every stretch
// monotone, and flat at a peak or a valley.
float Tangent(const std::vector<Key>& keys, size_t i) {
  const size_t last = keys.size() - 1;
  if (last == 1) return Secant(keys, 0);
  if (i == 0 || i == last) {
    // A one-sided guess from the two nearest stretches, kept from turning back or rising too steeply.
    const size_t near = i == 0 ? 0 : last - 1, far = i == 0 ? 1 : last - 2;
    const float nearWidth = keys[near + 1].time - keys[near].time;
    const float farWidth = keys[far + 1].time - keys[far].time;
    const float nearSlope = Secant(keys, near), farSlope = Secant(keys, far);
    if (nearWidth + farWidth <= 0) return 0;
    const float slope =
        ((2 * nearWidth + farWidth) * nearSlope - nearWidth * farSlope) / (nearWidth + farWidth);
    if (std::signbit(slope) != std::signbit(nearSlope) || nearSlope == 0) return 0;
    if (std::signbit(nearSlope) != std::signbit(farSlope) && std::abs(slope) > 3 * std::abs(nearSlope)) {
      return 3 * nearSlope;
    }
    return slope;
  }
  const float before = Secant(keys, i - 1), after = Secant(keys, i);
  if (before * after <= 0) return 0;
  const float widthBefore = keys[i].time - keys[i - 1].time, widthAfter = keys[i + 1].time - keys[i].time;
  const float weightBefore = 2 * widthAfter + widthBefore, weightAfter = widthAfter + 2 * widthBefore;
  return (weightBefore + weightAfter) / (weightBefore / before + weightAfter / after);
}

}  // namespace

float Curve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (!(time > keys.front().time)) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;

  // The stretch [i, i + 1] with keys[i].time <= time < keys[i + 1].time, so it has a width.
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
  const auto i = static_cast<size_t>(next - keys.begin()) - 1;
  const Key& from = keys[i];
  const Key& to = keys[i + 1];
  const float width = to.time - from.time;
  const float s = (time - from.time) / width;

  // Cubic Hermite on the stretch.
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * from.value + h10 * width * Tangent(keys, i) + h01 * to.value +
         h11 * width * Tangent(keys, i + 1);
}

}  // namespace Engine
