#pragma once

#include "engine/core/Curve.h"
#include "game/Prelude.h"
#include "game/racing/RacingTypes.h"

namespace Engine {
class BoxCollider;
class ParticleSystem;
class Rigidbody;
}  // namespace Engine

namespace RacingMode {

// A thing on the road: a block to crash into, a ramp to jump from, or the finish gate.
class RacingObstacleInfo : public Component {
 public:
  static constexpr float kBlastRadius = 10;

  static void Reflect(Schema<RacingObstacleInfo>& schema);

  ObstacleEnum Type = ObstacleEnum::None;
  Ref<ParticleSystem> ExplosionPartical;
  float HurtValue = 0;
  float SlowDownValue = 0;
  float HitPower = 0;
  float MassForceProportion = 0;
  Vec3 ExplosionDirection{0};
  Curve JumpCuver;
  float JumpAngle = 0;
  Curve RiseCuver;
  int LandingIndex = 2;
  Ref<BoxCollider> ObstacleTrigger;
  Ref<Rigidbody> _obstacle;
  bool recycling = false;

  // Takes the tag's fields.
  void Tune(const RacingObstacleTag& tag);
  // The car crashed into this block.
  void CollideWithCar();

 private:
  void OnCreate() override;
  void OnFixedStep() override;
};

}  // namespace RacingMode
