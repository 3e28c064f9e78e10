/*
 * Answers queries about game time from the run's single `GameClock`, made on first use, and
 * changes nothing in it but the scale.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/RunState.h"

namespace Engine::Time {
namespace {

const GameClock& Clock() { return RunState<GameClock>(); }

}  // namespace

float Now() { return static_cast<float>(Clock().now); }
float Delta() { return Clock().inFixedStep ? kFixedStep : Clock().delta; }
float UnscaledNow() { return static_cast<float>(Clock().unscaledNow); }
float UnscaledDelta() { return Clock().unscaledDelta; }
int FrameCount() { return Clock().frameCount; }
float FixedStepFraction() {
  // The clamp matters when over a step is pending: 0.01 s gives 0.5, but 0.03 s gives 1, not 1.5.
  return std::clamp(static_cast<float>(Clock().sinceFixedStep / kFixedStep), 0.f, 1.f);
}
float Scale() { return Clock().scale; }

// A negative or undefined scale stops time rather than running it backwards.
void SetScale(float scale) { RunState<GameClock>().scale = std::max(0.f, scale); }

}  // namespace Engine::Time
