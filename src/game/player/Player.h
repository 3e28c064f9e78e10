#pragma once

#include <string_view>

#include "game/Prelude.h"
#include "game/battle/LevelContracts.h"
#include "game/player/IPlayerControl.h"
#include "game/player/PlayerSnipePoint.h"

namespace Kestrune {

// The level's player character. Declared with the least the level needs: a body tagged "Player" at the spawn
// point with health, visibility and pausing. The player's issue fills in its states, input and weapons.
class Player : public EnemyTarget, public IPlayerControl {
 public:
  static constexpr float kStandInHp = 100;
  static constexpr int kPlayerLayer = 8;

  ~Player() override;

  void Init(int role, PlayerPose pose, Object* spawnPoint);
  void DoLogic(float /*deltaTime*/) {}
  void Pause() { paused = true; }
  void Resume() { paused = false; }
  bool IsPaused() const { return paused; }
  void SetVisible(bool visible);
  void SetPlayerIdle(bool /*canCancel*/) {}
  void WrapToPosition(Vec3 position, Quat rotation);
  void SetPlayerPosition(Vec3 position);
  void DoSnipeCameraAction() {}
  void StopAudio(std::string_view /*name*/) {}
  float Hp() const { return hp; }
  float MaxHp() const { return maxHp; }

  void OnHit(float damage, bool isCritical, AttackType type) override;
  Object* GetTransform() override { return body.Get(); }
  void DoRevive() override { hp = maxHp; }
  void DoPause() override { Pause(); }
  void DoResume() override { Resume(); }
  bool IsVisible() override;
  EnemyTargetType GetTargetType() override { return EnemyTargetType::PLAYER; }

 private:
  Ref<Object> body;
  PlayerPose playerPose = PlayerPose::FREE;
  float hp = kStandInHp;
  float maxHp = kStandInHp;
  bool paused = false;
};

}  // namespace Kestrune
