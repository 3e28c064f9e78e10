#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Engine {

// Turns one bone so that its aiming axis points at a target, by `weight`, once per frame at `Phase::Aim`:
// after the animators have posed it and before anything is drawn.
//
//   <AimSolver bone="@RightHand" target="@AimPoint" axis="0 0 1" weight="0" />
class AimSolver : public Component {
 public:
  static void Reflect(Schema<AimSolver>& schema);

  Ref<Object> bone;
  Ref<Object> target;
  // The bone's own direction that is turned towards the target.
  Vec3 axis = kForward;
  // 0 leaves the pose as it is, 1 points the axis at the target.
  float weight = 0;

  // Raised around every update, at weight 0 too, and with no bone or target, so that what reads the aimed
  // pose can rely on them.
  Event<> beforeUpdate;
  Event<> afterUpdate;

  // What the aim phase runs.
  void Solve();

 private:
  void OnEnable() override;
};

}  // namespace Engine
