#pragma once

namespace Engine {

// How a tween moves from its start to its end. "Out" eases slow down into the end, "In" eases start slowly.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  OutElastic,
  OutBounce,
  InQuart,
  OutQuart,
  InOutQuart,
};

// What a tween uses when it is given no ease: quick to respond and soft to settle, as interface motion should
// be.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Progress `t` from 0 to 1 through `ease`: 0 gives 0 and 1 gives 1. Back and elastic eases pass beyond 1.
float Evaluate(Ease ease, float t);

}  // namespace Engine
