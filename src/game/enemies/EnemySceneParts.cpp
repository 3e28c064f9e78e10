/*
 * Drives scene behaviour around enemies: a sensor that draws them, a body that bursts into pieces,
 * and walking bodies that push what they hit. The sensor works through the current game scene and
 * does nothing without one. The push scripts share ControllerPush, which measures the move every
 * frame for the collision handlers to read.
 */
#include "game/enemies/EnemySceneParts.h"

#include <functional>
#include <string_view>

#include "engine/physics/Rigidbody.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"

namespace Kestrune {

REGISTER_COMPONENT(EnemyFocusSensor);
REGISTER_COMPONENT(BodyExplodeScript);
REGISTER_COMPONENT(EnemyPatrolPath);
REGISTER_COMPONENT(ControllerHitScript);
REGISTER_COMPONENT(FatZombieControllerHitScript);

void EnemyFocusSensor::Reflect(Schema<EnemyFocusSensor>& schema) {
  schema.Field("sensorRadius", &EnemyFocusSensor::sensorRadius);
}

void EnemyFocusSensor::OnEnable() {
  // No first wait: the enemies are drawn in the frame the sensor comes on, then every half second.
  updateEnemy.emplace(0.5f, 0.f, [this] { DoCheckEnemyDistances(); });
}

void EnemyFocusSensor::OnFrame() {
  if (updateEnemy) updateEnemy->DoUpdate(Time::Delta());
}

void EnemyFocusSensor::DoCheckEnemyDistances() {
  if (GameScene* level = GameApp::GetInstance().GetGameScene()) level->SetEnemyTargetOnSensor(this);
}

// The timer goes first, so no further offer can follow the release; OnEnable builds a new one.
void EnemyFocusSensor::OnDisable() {
  updateEnemy.reset();
  if (GameScene* level = GameApp::GetInstance().GetGameScene()) level->ReleaseEnemyTargetOnSensor(this);
}

void BodyExplodeScript::OnFirstFrame() {
  trans.clear();
  // Gathers depth first, a child's whole subtree before its next sibling, which decides who is
  // among the first seven. It is a std::function so that it can call itself.
  const std::function<void(Object&)> gather = [&](Object& object) {
    trans.emplace_back(&object);
    Log::Info("body piece {}", object.Name());
    for (Object* child : object.Children()) gather(*child);
  };
  gather(Owner());
  // Seven turns of a seventh each about the vertical give seven directions round it, and leave the
  // object as it began.
  for (Vec3& direction : dir) {
    Owner().SetRotation(AngleAxis(360.f / kPieces, kUp) * Owner().Rotation());
    direction = Owner().Forward();
  }
}

void BodyExplodeScript::OnFrame() {
  const float step = Time::Delta();
  // The list may be shorter or longer than the seven directions; pieces beyond them stay put.
  for (int i = 0; i < kPieces && i < static_cast<int>(trans.size()); ++i) {
    if (Object* piece = trans[i].Get()) piece->SetPosition(piece->Position() + dir[i] * step);
  }
}

// Starts from the present position, so a shift made while disabled does not count as a move.
void ControllerPush::OnEnable() {
  lastPosition = Owner().Position();
  moveDirection = Vec3(0);
}

void ControllerPush::OnFrame() {
  const Vec3 moved = Owner().Position() - lastPosition;
  lastPosition = Owner().Position();
  const float length = glm::length(moved);
  // The threshold avoids dividing by almost nothing. A move of (0.03, 0, 0.04) has length 0.05 and
  // gives (0.6, 0, 0.8).
  moveDirection = length > 1e-5f ? moved / length : Vec3(0);
}

void ControllerHitScript::OnCollisionEnter(Collider& other) {
  if (!std::string_view(other.Owner().Name()).starts_with("E_")) return;
  Rigidbody* body = other.AttachedRigidbody();
  // Replaces the velocity instead of adding to it, so a hit while standing still sets it to zero.
  if (body && !body->IsKinematic()) body->SetVelocity(2.f * MoveDirection());
}

void FatZombieControllerHitScript::OnCollisionEnter(Collider& other) {
  if (other.Owner().Layer() != 13) return;
  const Vec3 move = MoveDirection();
  // The level part is not rescaled: on a slope, (0.6, 0.8, 0) gives a speed of 12, not 20.
  if (Rigidbody* body = other.AttachedRigidbody()) body->SetVelocity(20.f * Vec3(move.x, 0, move.z));
}

}  // namespace Kestrune
