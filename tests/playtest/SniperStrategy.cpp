// Sniper posts: zoom in with the slider, take the zombies running for the gates first, then the nearest to
// the sights among those the rifle can see, and fire once the scope has settled on the chest.
#include <fmt/core.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/GameScene.h"
#include "game/enemies/Enemy.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/player/TPSSimpleCameraScript.h"
#include "game/ui/ingame/InGamePage.h"
#include "game/ui/ingame/SnipeUI.h"
#include "playtest/Aiming.h"
#include "playtest/Hands.h"
#include "playtest/LevelStrategy.h"

namespace Playtest {
namespace {

using Engine::Vec2;
using Engine::Vec3;
using Kestrune::Enemy;

constexpr float kZoom = 0.6f;
// Close enough for a chest at sixty metres.
constexpr float kAimTolerance = 0.45f;
constexpr Engine::LayerMask kSightBlockers = Engine::LayerMask::Of(11, 15);

class SniperStrategy final : public LevelStrategy {
 public:
  void Play(const LevelView& view, Hands& hands) override {
    Kestrune::InGamePage* hud = Kestrune::InGamePage::Current();
    Kestrune::SnipeUI* sniper = hud && hud->snipeUI ? hud->snipeUI->Get<Kestrune::SnipeUI>() : nullptr;
    if (!sniper || hands.Tapping()) return;
    Engine::Slider* zoom = sniper->fovSlider.Get();
    if (zoom && zoom->IsInteractable() && std::abs(zoom->NormalizedValue() - kZoom) > 0.05f) {
      const Engine::Rect area = zoom->Owner().Require<Engine::RectTransform>().ScreenRect();
      hands.Tap(Vec2{area.Center().x, area.y + area.height * kZoom});
      state_ = "zooming";
      return;
    }
    const auto target = Choose(view);
    if (!target) {
      aimer_.Rest();
      state_ = "watching";
      return;
    }
    state_ = fmt::format("aiming at {}", chosen_->Name());
    const bool onIt = aimer_.Toward(view, hands, *target, chosen_, kAimTolerance);
    if (onIt && sniper->CanShoot() && sniper->IsScopeShow() && sniper->snipeShoot) {
      hands.Tap(sniper->snipeShoot->Owner());
      ++shots_;
    }
  }

  std::string Where() const override { return fmt::format("{}, {} shots", state_, shots_); }

 private:
  static std::optional<Vec3> ChestOf(const Enemy& enemy) {
    Engine::Object* body = enemy.EnemyObject();
    if (!body) return std::nullopt;
    std::optional<Vec3> head;
    for (Engine::Collider* part : body->GetAllInChildren<Engine::Collider>()) {
      if (part->Owner().Name().ends_with("|Chest")) return part->Owner().Position();
      if (part->Owner().Name().ends_with("|Head")) head = part->Owner().Position();
    }
    return head;
  }

  static bool InSight(const LevelView& view, Vec3 point) {
    const Vec3 from = view.camera.Owner().Position();
    const Vec3 to = point - from;
    return !Engine::Physics::Raycast(Engine::Ray{from, glm::normalize(to)}, glm::length(to) - 0.3f,
                                     Engine::Physics::CastFilter{kSightBlockers});
  }

  std::optional<Vec3> Choose(const LevelView& view) {
    float best = 1e9f;
    std::optional<Vec3> found;
    const Enemy* kept = chosen_;
    chosen_ = nullptr;
    for (const auto& [name, enemy] : view.level.GetEnemies()) {
      if (!enemy || enemy->IsDead() || enemy->HP() <= 0) continue;
      const auto chest = ChestOf(*enemy);
      if (!chest || !InSight(view, *chest)) continue;
      const Vec2 off = Aimer::Error(view, *chest);
      const bool fleeing = enemy->curSnipePatrolPoint && enemy->curSnipePatrolPoint->isEscape;
      // Keep to the one in the sights, unless one runs for the gates.
      const float cost = std::abs(off.x) + std::abs(off.y) + (fleeing ? 0 : 1000) + (enemy == kept ? -50 : 0);
      if (cost < best) best = cost, found = chest, chosen_ = enemy;
    }
    return found;
  }

  Aimer aimer_;
  const Enemy* chosen_ = nullptr;
  std::string state_ = "starting";
  int shots_ = 0;
};

const StrategyRegistration kSniper{{
    .name = "sniper",
    .priority = 2,
    .fits =
        [](const DataCenter::CheckpointData& level) {
          return level.Type == DataCenter::CheckpointType::SNIPE ||
                 level.Type == DataCenter::CheckpointType::MAINLINE_SNIPE;
        },
    .make = [] { return std::make_unique<SniperStrategy>(); },
}};

}  // namespace
}  // namespace Playtest
