/*
 * Turns linear progress into eased progress, with one formula per `Ease` value. `Evaluate` clamps
 * its input and answers both ends itself, so the formulas only have to hold in between. Nothing is
 * kept from one call to the next.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace Engine {
namespace {

// Sets how far the back eases overshoot: `InBack` dips to about -0.1 near t = 0.42 before it
// climbs.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four pieces of one parabola, shifted so that they meet at 1: at t = 2 / 2.75 the second gives
// 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1.
float OutBounce(float t) {
  constexpr float kScale = 7.5625f, kWidth = 2.75f;
  if (t < 1 / kWidth) return kScale * t * t;
  auto bounce = [&](float middle, float floor) {
    const float x = t - middle / kWidth;
    return kScale * x * x + floor;
  };
  if (t < 2 / kWidth) return bounce(1.5f, 0.75f);
  if (t < 2.5f / kWidth) return bounce(2.25f, 0.9375f);
  return bounce(2.625f, 0.984375f);
}

}  // namespace

float Evaluate(Ease ease, float t) {
  t = Clamp01(t);
  // Some formulas miss the ends: `InExpo` would give 2^-10 at 0.
  if (t == 0 || t == 1) return t;
  // Out eases run the In curve from the far end. The InOut halves meet at 0.5, as 4 * 0.125 does
  // for `InOutCubic`.
  const float u = 1 - t;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - u * u;
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - u * u * u;
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - u * u * u * u;
    case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * u * u * u * u;
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: return 1 - u * u * u * u * u;
    case Ease::InOutQuint: return t < 0.5f ? 16 * t * t * t * t * t : 1 - 16 * u * u * u * u * u;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return (1 - std::cos(t * kPi)) / 2;
    case Ease::InExpo: return std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : 1 - std::pow(2.f, 10 - 20 * t) / 2;
    case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: return 1 - u * u * ((kBack + 1) * u - kBack);
    case Ease::InOutBack:
      return t < 0.5f ? 2 * t * t * ((kBackInOut + 1) * 2 * t - kBackInOut)
                      : 1 - 2 * u * u * ((kBackInOut + 1) * 2 * u - kBackInOut);
    case Ease::OutElastic: return std::pow(2.f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::OutBounce: return OutBounce(t);
  }
  // A value outside the enum moves linearly.
  return t;
}

}  // namespace Engine
