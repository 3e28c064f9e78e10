#pragma once

#include "game/Prelude.h"

namespace Kestrune {

class Player;

// The frame's steering: fire, and a move direction in the world.
struct InputInfo {
  bool fire = false;
  bool stopFire = false;
  Vec3 moveDirection{0};
  bool IsMoving() const { return moveDirection.x != 0 || moveDirection.z != 0; }
};

// One of the player's twelve shared states; each holds no data of its own.
class PlayerState {
 public:
  virtual ~PlayerState() = default;
  virtual void NextState(Player& /*player*/, float /*deltaTime*/) {}
  // Death on no hit points left; a critical hit outside a reload or another action plays the hurt.
  virtual void OnHit(Player& player, float damage, bool isCritical);
  virtual void OnEnter(Player& /*player*/) {}
  virtual void OnExit(Player& /*player*/) {}
};

class PlayerIdleState : public PlayerState {
 public:
  void NextState(Player& player, float deltaTime) override;
  void OnEnter(Player& player) override;
};
class PlayerRunState : public PlayerState {
 public:
  void NextState(Player& player, float deltaTime) override;
  void OnEnter(Player& player) override;
  void OnExit(Player& player) override;
};
class PlayerShootState : public PlayerState {
 public:
  void NextState(Player& player, float deltaTime) override;
  void OnEnter(Player& player) override;
};
class PlayerRunAndShootState : public PlayerState {
 public:
  void NextState(Player& player, float deltaTime) override;
  void OnEnter(Player& player) override;
  void OnExit(Player& player) override;
};
class PlayerGotHitState : public PlayerState {
 public:
  void NextState(Player& player, float deltaTime) override;
};
class PlayerDeadState : public PlayerState {
 public:
  void OnHit(Player& /*player*/, float /*damage*/, bool /*isCritical*/) override {}
};
class PlayerChargerState : public PlayerState {
 public:
  void NextState(Player& player, float deltaTime) override;
};
class PlayerChangeGunState : public PlayerState {
 public:
  void NextState(Player& player, float deltaTime) override;
};
class PlayerAimState : public PlayerState {
 public:
  void NextState(Player& player, float deltaTime) override;
  void OnEnter(Player& player) override;
  void OnExit(Player& player) override;
};
class PlayerCannonState : public PlayerState {
 public:
  void NextState(Player& player, float deltaTime) override;
};
class PlayerFullbodyActionState : public PlayerState {
 public:
  void NextState(Player& player, float deltaTime) override;
};
class PlayerSnipeState : public PlayerState {
 public:
  void NextState(Player& player, float deltaTime) override;
};

}  // namespace Kestrune
