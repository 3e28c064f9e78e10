#pragma once

#include <vector>

#include "game/Prelude.h"

namespace Kestrune {

class Enemy;

// The close-combat strike: a trigger box before the player, shown for a moment by the move's clip. Every
// enemy it touches meanwhile takes one blow as the box goes: a common zombie falls, an elite loses
// three tenths of its health and a boss a twentieth.
class PlayerAttackBox : public Component {
 public:
  static constexpr float kStrikeSeconds = 0.1f;
  static constexpr float kEliteShare = 0.3f;
  static constexpr float kBossShare = 0.05f;

  static void Reflect(Schema<PlayerAttackBox>& schema);

  void Show();

  float force = 500;

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnFrame() override;
  // Hits each enemy touched once and lets go of them.
  void Strike();

  std::vector<Enemy*> hitEnemy;
  float shownFor = 0;
};

}  // namespace Kestrune
