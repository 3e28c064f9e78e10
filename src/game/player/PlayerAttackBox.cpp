/*
 * Gathers the enemies that a trigger box touches during a short window and deals each a single
 * blow when it closes. Show opens the window, trigger events fill the list, and OnFrame counts the
 * time, switches the box off and calls Strike. The damage is a share of maximum health chosen by
 * the enemy's rank.
 */
#include "game/player/PlayerAttackBox.h"

#include <algorithm>

#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/enemies/Enemy.h"
#include "game/player/Player.h"

namespace Kestrune {

REGISTER_COMPONENT(PlayerAttackBox);

void PlayerAttackBox::Reflect(Schema<PlayerAttackBox>& schema) {
  schema.Field("force", &PlayerAttackBox::force);
}

void PlayerAttackBox::Show() {
  hitEnemy.clear();
  shownFor = 0;
  Owner().SetActive(true);
}

void PlayerAttackBox::OnTriggerEnter(Collider& other) {
  GameScene* level = GameApp::GetInstance().GetGameScene();
  if (!level) return;
  // Enemy bones are named after their enemy: its key, a bar, then the bone.
  std::string_view name = other.Owner().Name();
  // A bone named "E1|Head" yields the key "E1"; a name without a bar is ignored.
  size_t bar = name.find('|');
  if (bar == std::string_view::npos) return;
  Enemy* enemy = level->GetEnemyByID(std::string(name.substr(0, bar)));
  // Several bones of one enemy may enter, so it is listed once.
  if (enemy && std::find(hitEnemy.begin(), hitEnemy.end(), enemy) == hitEnemy.end())
    hitEnemy.push_back(enemy);
}

void PlayerAttackBox::OnFrame() {
  shownFor += Time::Delta();
  if (shownFor < kStrikeSeconds) return;
  Owner().SetActive(false);
  Strike();
}

void PlayerAttackBox::Strike() {
  std::vector<Enemy*> struck = std::move(hitEnemy);
  hitEnemy.clear();
  GameScene* level = GameApp::GetInstance().GetGameScene();
  Player* player = level ? level->GetPlayer() : nullptr;
  Vec3 from = player && player->GetTransform() ? player->GetTransform()->Position() : Owner().Position();
  for (Enemy* enemy : struck) {
    // The level keeps its enemies until it ends, so one struck a moment ago is still there to ask.
    float share = 1;
    switch (enemy->GetEnemyProbability()) {
      case EnemyProbability::NORMAL: share = 1; break;
      case EnemyProbability::ELITE: share = kEliteShare; break;
      case EnemyProbability::BOSS: share = kBossShare; break;
    }
    // Reckoned from maximum health, not what is left: an elite of 200 is dealt 60, a boss of 2000
    // is dealt 100.
    DamageProperty dp(enemy->MaxHp() * share, force, enemy->Position() - from, false);
    enemy->OnHit(dp, WeaponType::PLAYER_QTE, Bone::MiddleSpine);
  }
}

}  // namespace Kestrune
