// Sniper posts, played from the picture: zoom in with the slider, look for the figures drawn inside the
// lens with nothing before them, take first those seen running (they are the ones making for the gates),
// then the nearest to the cross, and fire once the scope has settled on the chest. With nothing in the lens
// the view sweeps slowly to and fro across the yard.
#include <map>
#include <optional>

#include <fmt/core.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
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
    clock_ += view.deltaTime;
    const auto target = Choose(view, sniper->IsScopeShow());
    if (!target) {
      emptyFor_ += view.deltaTime;
      if (emptyFor_ < kLookAroundSeconds) {
        aimer_.Rest();
        state_ = "watching";
      } else {
        Sweep(view, hands);
        state_ = "looking around";
      }
      return;
    }
    emptyFor_ = 0;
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

  // Whether `point` is drawn inside the lens: in front of the view and within the round glass that the
  // scope leaves clear, or anywhere on the screen with the scope down.
  static bool InLens(const LevelView& view, Vec3 point, bool scoped) {
    const auto* eye = view.camera.Owner().Get<Engine::Camera>();
    if (!eye) return false;
    const Vec3 at = eye->WorldToScreen(point);
    if (at.z <= 0) return false;
    const Vec2 screen = eye->TargetSize();
    const Vec2 off = Vec2{at.x, at.y} - screen / 2.f;
    if (scoped) return glm::length(off) < screen.y * kLensRadius;
    return std::abs(off.x) < screen.x / 2 && std::abs(off.y) < screen.y / 2;
  }

  std::optional<Vec3> Choose(const LevelView& view, bool scoped) {
    float best = 1e9f;
    std::optional<Vec3> found;
    const Enemy* kept = chosen_;
    chosen_ = nullptr;
    const float now = clock_;
    for (const auto& [name, enemy] : view.level.GetEnemies()) {
      // A figure that has fallen is plain to see; how hurt a standing one is, is not.
      if (!enemy || enemy->IsDead()) continue;
      const auto chest = ChestOf(*enemy);
      if (!chest || !InLens(view, *chest, scoped) || !InSight(view, *chest)) continue;
      // How fast it moves, from where it was last seen: a walker ambles, a runner is off to the gates.
      Track& track = tracks_[enemy];
      if (now - track.seen < 0.5f && now > track.seen) {
        const float speed = glm::length(*chest - track.at) / (now - track.seen);
        track.speed = track.speed * 0.7f + speed * 0.3f;
      } else {
        track.speed = 0;
      }
      track.at = *chest, track.seen = now;
      const Vec2 off = Aimer::Error(view, *chest);
      const bool running = track.speed > kRunningSpeed;
      // Keep to the one in the sights, unless one is seen running.
      const float cost = std::abs(off.x) + std::abs(off.y) + (running ? 0 : 1000) + (enemy == kept ? -50 : 0);
      if (cost < best) best = cost, found = chest, chosen_ = enemy;
    }
    return found;
  }

  // With nothing in the lens, the view swings slowly to and fro about where the post first looked.
  void Sweep(const LevelView& view, Hands& hands) {
    const Engine::Object& eye = view.camera.Owner();
    if (!home_) home_ = eye.Forward();
    sweepClock_ += view.deltaTime;
    const float yaw = kSweepDegrees * std::sin(sweepClock_ * kSweepRate);
    const Vec3 ahead = glm::angleAxis(glm::radians(yaw), Vec3{0, 1, 0}) * *home_;
    aimer_.Toward(view, hands, eye.Position() + ahead * 50.f, &home_, 1);
  }

  struct Track {
    Vec3 at{0};
    float seen = -1;
    float speed = 0;
  };

  static constexpr float kLensRadius = 0.48f;
  static constexpr float kRunningSpeed = 2.2f;
  static constexpr float kSweepDegrees = 35, kSweepRate = 0.35f;
  // How long the lens may stay empty before the view starts to search.
  static constexpr float kLookAroundSeconds = 2;

  Aimer aimer_;
  const Enemy* chosen_ = nullptr;
  std::map<const Enemy*, Track> tracks_;
  std::optional<Vec3> home_;
  float clock_ = 0, sweepClock_ = 0, emptyFor_ = 0;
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
