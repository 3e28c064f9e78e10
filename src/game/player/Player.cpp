#include "game/player/Player.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Kestrune {

Player::~Player() {
  if (Object* live = body.Get()) live->Destroy();
}

void Player::Init(int /*role*/, PlayerPose pose, Object* spawnPoint) {
  playerPose = pose;
  Object& made = Object::Create("Player");
  made.SetTag("Player");
  made.SetLayer(kPlayerLayer);
  auto& capsule = made.Add<CapsuleCollider>();
  capsule.SetCenter({0, 0.9f, 0});
  made.Add<Rigidbody>().SetKinematic(true);
  if (spawnPoint) made.SetPose(spawnPoint->Position(), spawnPoint->Rotation());
  body = &made;
}

void Player::SetVisible(bool visible) { SetActive(body.Get(), visible); }

bool Player::IsVisible() {
  Object* live = body.Get();
  return live && live->IsActive();
}

void Player::WrapToPosition(Vec3 position, Quat rotation) {
  if (Object* live = body.Get()) live->SetPose(position, rotation);
}

void Player::SetPlayerPosition(Vec3 position) {
  if (Object* live = body.Get()) live->SetPosition(position);
}

void Player::OnHit(float damage, bool /*isCritical*/, AttackType /*type*/) {
  hp = std::max(0.f, hp - damage);
}

}  // namespace Kestrune
