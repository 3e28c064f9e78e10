/*
 * Takes a road object's values from its level tag, retires the object once the car has left it
 * behind or it has dropped too low, and blasts its body away in a crash. Tune writes the values at
 * load, and CollideWithCar later reads them to place and size the push. The car's position and the
 * race's state both come from the live RacingSceneManager.
 */
#include "game/racing/RacingObstacleInfo.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/racing/RacingCarInfo.h"
#include "game/racing/RacingSceneManager.h"

namespace RacingMode {

REGISTER_COMPONENT(RacingObstacleInfo);

void RacingObstacleInfo::Reflect(Schema<RacingObstacleInfo>& schema) {
  schema.Field("Type", &RacingObstacleInfo::Type)
      .Field("ExplosionPartical", &RacingObstacleInfo::ExplosionPartical)
      .Field("HurtValue", &RacingObstacleInfo::HurtValue)
      .Field("SlowDownValue", &RacingObstacleInfo::SlowDownValue)
      .Field("HitPower", &RacingObstacleInfo::HitPower)
      .Field("MassForceProportion", &RacingObstacleInfo::MassForceProportion)
      .Field("ExplosionDirection", &RacingObstacleInfo::ExplosionDirection)
      .Field("JumpCuver", &RacingObstacleInfo::JumpCuver)
      .Field("JumpAngle", &RacingObstacleInfo::JumpAngle)
      .Field("RiseCuver", &RacingObstacleInfo::RiseCuver)
      .Field("LandingIndex", &RacingObstacleInfo::LandingIndex);
}

void RacingObstacleInfo::Tune(const RacingObstacleTag& tag) {
  Type = tag.Type;
  HurtValue = tag.HurtValue;
  SlowDownValue = tag.SlowDownValue;
  HitPower = tag.HitPower;
  MassForceProportion = tag.MassForceProportion;
  ExplosionDirection = tag.ExplosionDirection;
  JumpCuver = tag.JumpCuver;
  RiseCuver = tag.RiseCuver;
  JumpAngle = tag.JumpAngle;
  LandingIndex = tag.LandingIndex;
}

void RacingObstacleInfo::OnCreate() {
  _obstacle = Owner().Get<Rigidbody>();
  // The loop does not stop at a match, so with several trigger boxes the last one is kept.
  for (BoxCollider* box : Owner().GetAll<BoxCollider>()) {
    if (box->IsTrigger()) ObstacleTrigger = box;
  }
}

void RacingObstacleInfo::OnFixedStep() {
  const RacingSceneManager* manager = RacingSceneManager::Instance();
  if (!manager || recycling) return;
  // Obstacles are still retired after the car is wrecked, but not before the start, in a pause or
  // after the finish.
  if (manager->GameState != RacingState::RACING && manager->GameState != RacingState::GAME_OVER) return;
  const Vec3 at = Owner().Position();
  if (at.z < manager->CarZ() - kRecycleBehind || at.y < kFallenBelow) {
    recycling = true;
    Owner().SetActive(false);
  }
}

void RacingObstacleInfo::CollideWithCar() {
  const RacingSceneManager* manager = RacingSceneManager::Instance();
  if (manager) RacingSceneManager::PlayOneOf(manager->HitCarSound);
  if (ExplosionPartical) {
    ExplosionPartical->Owner().SetActive(true);
    ExplosionPartical->Play();
  }
  Rigidbody* body = _obstacle.Get();
  if (!body) return;
  Vec3 from = Owner().Position();
  // The blast's x offset is mirrored to the car's side. With an obstacle at x 5 and an offset of
  // 2, a car at x 3 puts the centre at 3, while a car at x 8 puts it at 7. Without a manager or
  // car the offset is used as it stands.
  const bool carOnLeft = manager && manager->Car && manager->Car->Owner().Position().x < from.x;
  from += carOnLeft ? Vec3(-ExplosionDirection.x, ExplosionDirection.y, ExplosionDirection.z)
                    : ExplosionDirection;
  // Scaling by mass makes MassForceProportion a push per unit of mass, so heavy and light blocks
  // can share a value.
  body->AddExplosionForce(body->Mass() * MassForceProportion, from, kBlastRadius);
}

}  // namespace RacingMode
