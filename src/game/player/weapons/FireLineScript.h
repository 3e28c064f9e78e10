#pragma once

#include "game/Prelude.h"

namespace Kestrune {

// A tracer: it flies from where it was placed along the line from `beginPos` to `endPos`, a step about 33
// times a second, and switches itself off within a unit of the end.
class FireLineScript : public Component {
 public:
  static void Reflect(Schema<FireLineScript>& schema);
  static constexpr float kStep = 0.03f;
  static constexpr float kArrival = 1;

  Vec3 beginPos{0};
  Vec3 endPos{0};
  float speed = 0;
  float startTime = 0;
  float deltaTime = 0;

 private:
  void OnFirstFrame() override { startTime = Time::Now(); }
  void OnFrame() override;
};

}  // namespace Kestrune

using Kestrune::FireLineScript;
