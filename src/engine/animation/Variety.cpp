/*
 * When enabled, scales the speed of the Animator on the same object and may move its current state
 * to another start time, with both draws from a random source held in RunState.
 */
#include "engine/animation/Variety.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/RunState.h"

namespace Engine {

REGISTER_COMPONENT(AnimatorVariety);

namespace {

struct VarietySource {
  RandomSource random{0x0ddba11};
};

}  // namespace

void AnimatorVariety::Reflect(Schema<AnimatorVariety>& schema) {
  schema.Field("speedRange", &AnimatorVariety::speedRange)
      .Field("randomStart", &AnimatorVariety::randomStart);
}

void AnimatorVariety::OnEnable() {
  auto* animator = Owner().Get<Animator>();
  if (!animator) return;
  RandomSource& random = RunState<VarietySource>().random;
  // A pooled body that comes back is varied afresh, not compounded.
  if (baseSpeed_ < 0) baseSpeed_ = animator->speed;
  animator->speed = baseSpeed_ * random.Range(speedRange.x, speedRange.y);
  // Drawn before the early return, so a body with an animator takes a speed draw and a start draw
  // whatever its settings.
  const float start = random.Value();
  if (!randomStart || animator->LayerCount() == 0) return;
  const std::string state(animator->CurrentState(0).name);
  if (!state.empty()) animator->Play(state, 0, start);
}

}  // namespace Engine
