#pragma once

#include "engine/core/Math.h"
#include "playtest/LevelStrategy.h"

namespace Playtest {

// Turns the view toward a point by dragging the right thumb, no faster than a person turns and only after a
// person's moment of noticing a new target.
class Aimer {
 public:
  static constexpr float kTurnDegreesPerSecond = 240;
  static constexpr float kReactionSeconds = 0.3f;

  // Points the view's centre at `target`; `key` tells targets apart, so a new one waits out the reaction.
  // True once the view is within `tolerance` degrees of it.
  bool Toward(const LevelView& view, Hands& hands, Engine::Vec3 target, const void* key, float tolerance = 2);
  // Holds still and forgets the target.
  void Rest() { key_ = nullptr; }

  // The signed turn, in degrees, from where the view looks to `target`: x to the right, y up.
  static Engine::Vec2 Error(const LevelView& view, Engine::Vec3 target);

 private:
  const void* key_ = nullptr;
  float noticed_ = 0;
};

}  // namespace Playtest
