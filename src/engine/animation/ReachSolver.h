#pragma once

#include "engine/scene/Component.h"

namespace Engine {

// Bends a two-bone limb so that its end reaches a target, by `weight`, once per frame at `Phase::Reach`:
// after the animators and the aim solvers have posed the body, so that a hand can hold what they placed.
//
//   <ReachSolver upper="@LeftArm" lower="@LeftElbow" end="@LeftHand" target="@ForeEnd" bend="0 -1 -0.3" />
//
// The limb bends in the plane that holds the target and `bend`, a direction in the frame of the upper
// bone's parent (the elbow points that way). With `turnEnd` the end also takes the target's rotation, so a
// hand closes round a grip. A target out of reach is reached for along the straight limb.
class ReachSolver : public Component {
 public:
  static void Reflect(Schema<ReachSolver>& schema);

  Ref<Object> upper;
  Ref<Object> lower;
  Ref<Object> end;
  Ref<Object> target;
  Vec3 bend{0, -1, 0};
  bool turnEnd = true;
  // 0 leaves the pose as the clips made it, 1 puts the end on the target.
  float weight = 1;

  // What the reach phase runs.
  void Solve();

 private:
  void OnEnable() override;
};

}  // namespace Engine
