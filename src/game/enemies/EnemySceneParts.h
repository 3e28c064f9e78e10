#pragma once

#include <array>
#include <vector>

#include "engine/physics/Collider.h"
#include "game/Prelude.h"
#include "game/battle/LevelContracts.h"
#include "game/foundation/Timers.h"

namespace Kestrune {

// A point in a level that draws every enemy onto itself while it is switched on: each half second it is
// offered to all of them, and an enemy that is not already held by a decoy or another sensor takes it as
// its target, waking if it slept or patrolled. Switched off, it lets go of every enemy it held.
class EnemyFocusSensor : public Component, public QuietEnemyTarget<EnemyFocusSensor> {
 public:
  static void Reflect(Schema<EnemyFocusSensor>& schema);

  // Kept with the level's tuning; every enemy is drawn, however far.
  float sensorRadius = 5;

  void DoCheckEnemyDistances();

  EnemyTargetType GetTargetType() override { return EnemyTargetType::FOCUS_SENSOR; }

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  std::optional<TimeScheduler> updateEnemy;
};

// Flying pieces of a burst body: the object and the first six below it each move out along one of seven
// directions spread evenly round the vertical, at a metre a second.
class BodyExplodeScript : public Component {
 public:
  static void Reflect(Schema<BodyExplodeScript>&) {}

  static constexpr int kPieces = 7;
  std::array<Vec3, kPieces> dir{};
  std::vector<Ref<Object>> trans;

 private:
  void OnFirstFrame() override;
  void OnFrame() override;
};

// Marks the object that holds a patrol route's points.
class EnemyPatrolPath : public Component {
 public:
  static void Reflect(Schema<EnemyPatrolPath>&) {}
};

// Pushes loose things that the walking body on this object runs into. The body's navigation agent is its
// controller: its move is where it went since the last frame.
class ControllerPush : public Component {
 protected:
  // The way the body last moved, of unit length, or zero when it stood still.
  Vec3 MoveDirection() const { return moveDirection; }
  void OnEnable() override;
  void OnFrame() override;

 private:
  Vec3 lastPosition{0};
  Vec3 moveDirection{0};
};

// Sets a struck body part flying: a collider named as an enemy's part, on a body the physics moves, gets
// twice the move's direction as its velocity.
class ControllerHitScript : public ControllerPush {
 public:
  static void Reflect(Schema<ControllerHitScript>&) {}

 private:
  void OnCollisionEnter(Collider& other) override;
};

// The fat zombie shoves what stands on layer 13 aside: its body gets twenty times the move's level direction
// as its velocity.
class FatZombieControllerHitScript : public ControllerPush {
 public:
  static void Reflect(Schema<FatZombieControllerHitScript>&) {}

 private:
  void OnCollisionEnter(Collider& other) override;
};

}  // namespace Kestrune
