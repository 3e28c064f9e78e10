#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

// Puts a figure a little out of step with the others of its kind: when its animator is first switched on,
// the animator's speed is scaled by a draw from `speedRange` and its first state starts at a random point.
// The draws come from a source of their own, so the game's random numbers are untouched.
//
//   <AnimatorVariety speedRange="0.88 1.12" />
class AnimatorVariety : public Component {
 public:
  static void Reflect(Schema<AnimatorVariety>& schema);

  Vec2 speedRange{0.9f, 1.1f};
  bool randomStart = true;

 private:
  void OnEnable() override;

  float baseSpeed_ = -1;
};

}  // namespace Engine
