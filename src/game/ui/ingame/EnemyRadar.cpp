/*
 * Turns warning arrows toward enemies beside or behind the player and fades them with distance.
 * The HUD part scans the level's enemies on a timer and hands each one it picks, with the warning
 * range, to the next arrow of a pool that grows when it runs short. A shown arrow then turns and
 * fades itself each frame, and hides when its enemy has no health left. Arrows are matched to
 * enemies by position in the scan, so one arrow may change enemy between scans.
 */
#include "game/ui/ingame/EnemyRadar.h"

#include <algorithm>
#include <optional>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/enemies/Enemy.h"
#include "game/foundation/datacenter/TalentDataManager.h"
#include "game/player/Player.h"

namespace Kestrune {

REGISTER_COMPONENT(EnemyRadar);
REGISTER_COMPONENT(EnemyRadarPart);

namespace {

GameScene* Level() { return GameApp::GetInstance().GetGameScene(); }

// The player's body, flat on the ground plane.
struct Bearing {
  Vec3 position{0}, forward{0, 0, 1}, right{1, 0, 0};
};

std::optional<Bearing> BearingOf(Player* player) {
  Object* body = player ? player->GetTransform() : nullptr;
  if (!body) return std::nullopt;
  return Bearing{body->Position(), body->Forward(), body->Right()};
}

// Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp. A vector
// without length counts as 0 degrees.
float AngleBetween(Vec3 a, Vec3 b) {
  const float la = glm::length(a), lb = glm::length(b);
  if (la <= 0 || lb <= 0) return 0;
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f)));
}

}  // namespace

void EnemyRadar::Reflect(Schema<EnemyRadar>& schema) {
  schema.Field("Icon", &EnemyRadar::Icon).Field("TargetSprites", &EnemyRadar::TargetSprites);
}

// At 90 degrees the right side gives 90 and the left -90. Both formulas meet at 0 straight behind,
// so the arrow does not jump when an enemy crosses there.
float EnemyRadar::ScreenAngle(float angle, bool onRight) { return onRight ? 180 - angle : angle - 180; }

// With a range of 12, a distance of 6 gives 0.5; from 9.6 outward the floor of 0.2 holds.
float EnemyRadar::Alpha(float distance, float warnRange) {
  if (warnRange <= 0) return kLeastAlpha;
  return std::max(kLeastAlpha, (warnRange - distance) / warnRange);
}

void EnemyRadar::OnEnable() {
  // Until the delayed search fills this in again, OnFrame leaves the arrow as it is.
  player = nullptr;
  Run(FindPlayer());
}

Routine EnemyRadar::FindPlayer() {
  co_await Seconds(kFindPlayerDelay);
  GameScene* level = Level();
  player = level ? level->GetPlayer() : nullptr;
}

void EnemyRadar::OnFrame() {
  if (!player) return;
  GameScene* level = Level();
  // Enemies live as long as their level: without one the target is gone too.
  if (!level) Target = nullptr;
  if (!Target || Target->HP() <= 0) {
    Owner().SetActive(false);
    return;
  }
  const auto bearing = BearingOf(player);
  if (!bearing) return;
  const Vec3 toTarget = Target->Position() - bearing->position;
  if (Image* icon = Icon.Get()) {
    Color color{1, 1, 1, Alpha(glm::length(toTarget), WarnRange)};
    icon->SetColor(color);
  }
  const float angle = AngleBetween(bearing->forward, toTarget);
  const bool onRight = AngleBetween(bearing->right, toTarget) <= 90;
  Owner().SetLocalEuler({0, 0, ScreenAngle(angle, onRight)});
}

void EnemyRadarPart::Reflect(Schema<EnemyRadarPart>& schema) {
  schema.Field("RefreshRate", &EnemyRadarPart::RefreshRate).Field("WarnRange", &EnemyRadarPart::WarnRange);
}

// The new arrow joins the pool hidden; null tells Refresh to stop growing the pool.
EnemyRadar* EnemyRadarPart::MakeArrow() {
  if (!TemplateExists(EnemyRadar::kTemplate)) return nullptr;
  Object& made = Instantiate(EnemyRadar::kTemplate, &Owner());
  made.SetLocalPosition(Vec3{0});
  made.SetLocalScale(Vec3{1});
  made.SetActive(false);
  EnemyRadar* arrow = made.Get<EnemyRadar>();
  if (arrow) Radars.emplace_back(arrow);
  return arrow;
}

void EnemyRadarPart::OnCreate() {
  // The radar talent reaches farther; the page is made anew for each level, so this is read once a level.
  WarnRange *= 1 + DataCenter::TalentDataManager::GetTalentValue(DataCenter::Talent::RADAR_RANGE);
  for (int i = 0; i < kStartArrows; ++i) MakeArrow();
}

void EnemyRadarPart::OnEnable() { Activate(); }

void EnemyRadarPart::Close() {
  Enable = false;
  for (Ref<EnemyRadar>& arrow : Radars) {
    if (arrow) arrow->Owner().SetActive(false);
  }
}

void EnemyRadarPart::OnFrame() {
  if (!Enable) return;
  rate += Time::Delta();
  if (rate < RefreshRate) return;
  rate = 0;
  Refresh();
}

void EnemyRadarPart::Refresh() {
  GameScene* level = Level();
  // An empty bearing leaves the list empty, so the last loop hides the whole pool. A bearing also
  // proves that `level` is set.
  const auto bearing = BearingOf(level ? level->GetPlayer() : nullptr);
  std::vector<Enemy*> shown;
  if (bearing) {
    for (const auto& [name, enemy] : level->GetEnemies()) {
      if (!enemy) continue;
      EnemyState* state = enemy->GetState();
      if (state == Enemy::DEAD_STATE || state == Enemy::WAIT_STATE || state == Enemy::PATROL_STATE) continue;
      const Vec3 toEnemy = enemy->Position() - bearing->position;
      const float distance = glm::length(toEnemy);
      // At distance 0 there is no direction to point in.
      if (distance <= 0 || distance >= WarnRange) continue;
      if (AngleBetween(bearing->forward, toEnemy) <= kWarnAngle) continue;
      shown.push_back(enemy);
    }
  }
  // If no arrow can be made, the enemies left over go without one.
  while (Radars.size() < shown.size()) {
    if (!MakeArrow()) break;
  }
  for (size_t i = 0; i < Radars.size(); ++i) {
    EnemyRadar* arrow = Radars[i].Get();
    if (!arrow) continue;
    if (i < shown.size()) {
      arrow->Target = shown[i];
      // The arrow fades over the same range the scan uses, talent included.
      arrow->WarnRange = WarnRange;
      arrow->Owner().SetActive(true);
    } else {
      arrow->Owner().SetActive(false);
    }
  }
}

}  // namespace Kestrune
