// Sniper posts, played from the picture: zoom in with the slider, look over the lens for figures, take first
// those seen running (they are the ones making for the gates), then the nearest to the cross, and fire once
// the picture has stopped moving with the cross on the chest. With nothing in the lens the view sweeps
// slowly to and fro across the yard.
//
// What is drawn is found as the eye finds it: a glance casts a ray from the eye through points of the lens,
// spaced closer than a figure's chest is wide, and a figure is where a ray meets a body before any wall or
// floor. Nothing is read from the level's list of enemies.
#include <map>
#include <optional>
#include <string>

#include <fmt/core.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/GameScene.h"
#include "game/foundation/Constants.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/player/TPSSimpleCameraScript.h"
#include "game/player/WeaponType.h"
#include "game/ui/ingame/InGamePage.h"
#include "game/ui/ingame/SnipeUI.h"
#include "playtest/Aiming.h"
#include "playtest/Hands.h"
#include "playtest/LevelStrategy.h"

namespace Playtest {
namespace {

using Engine::Vec2;
using Engine::Vec3;
using Kestrune::Bone;
using Kestrune::PhysicsLayer;

constexpr float kZoom = 0.85f;
// Within a hand's width of the middle of a chest at sixty metres.
constexpr float kAimTolerance = 0.2f;
// A tap lands a few frames after the thumb starts down: a runner is led by that much.
constexpr float kTapSeconds = 0.06f;
// What a ray from the eye stops at: bodies, walls, floors and the drums.
constexpr Engine::LayerMask kSeen =
    Engine::LayerMask::Of(PhysicsLayer::ENEMY, PhysicsLayer::ELITE_ENEMY, PhysicsLayer::WALL,
                          PhysicsLayer::FLOOR, PhysicsLayer::WOODBOX);

// A figure as one glance saw it.
struct Figure {
  Vec3 chest{0}, head{0}, body{0};
  int chestRays = 0, headRays = 0, bodyRays = 0;

  // The head where enough of it shows to hold the cross on, else the chest; with `heads`, the head wherever
  // any of it shows.
  Vec3 AimPoint(bool heads) const {
    if (headRays >= (heads ? 1 : 2)) return head / float(headRays);
    if (chestRays) return chest / float(chestRays);
    if (headRays) return head / float(headRays);
    return Middle();
  }
  // The middle of all that shows of it: steadier from glance to glance than any one part.
  Vec3 Middle() const { return body / float(bodyRays); }
};

class SniperStrategy final : public LevelStrategy {
 public:
  void Play(const LevelView& view, Hands& hands) override {
    Kestrune::InGamePage* hud = Kestrune::InGamePage::Current();
    Kestrune::SnipeUI* sniper = hud && hud->snipeUI ? hud->snipeUI->Get<Kestrune::SnipeUI>() : nullptr;
    const auto* eye = view.Lens();
    if (!sniper || !eye || hands.Tapping()) return;
    clock_ += view.deltaTime;
    WatchMotion(*eye, view.deltaTime);
    Engine::Slider* zoom = sniper->fovSlider.Get();
    // The ground is searched with the lens zoomed out, and a figure found is zoomed in on once the cross is
    // near it; heads want the whole of the zoom.
    const float wanted = searchWide_ ? 0.f : heads_ ? 1.f : kZoom;
    if (zoom && zoom->IsInteractable() && std::abs(zoom->NormalizedValue() - wanted) > 0.05f) {
      const Engine::Rect area = zoom->Owner().Require<Engine::RectTransform>().ScreenRect();
      hands.Tap(Vec2{area.Center().x, area.y + area.height * wanted});
      state_ = "zooming";
      return;
    }
    // Where the post looks once zoomed in, before any turn: the middle of the view's swing.
    if (!home_) home_ = view.Eye().Forward();
    glanceIn_ -= view.deltaTime;
    if (glanceIn_ <= 0) {
      glanceIn_ = kGlanceSeconds;
      Glance(*eye, sniper->IsScopeShow());
    }
    const auto target = Choose(view);
    if (!target) {
      emptyFor_ += view.deltaTime;
      if (emptyFor_ < kLookAroundSeconds) {
        aimer_.Rest();
        state_ = "watching";
      } else {
        if (emptyFor_ > kLookAroundSeconds + kZoomOutSeconds) searchWide_ = true;
        Sweep(view, hands);
        state_ = "looking around";
      }
      return;
    }
    emptyFor_ = 0;
    if (searchWide_ && glm::length(Aimer::Error(view, *target)) < kZoomInDegrees) searchWide_ = false;
    // A figure that the cross cannot be brought onto, out of the view's reach or forever half hidden, is
    // left for a while.
    if (chosen_ != aimingAt_) aimingAt_ = chosen_, aimingSince_ = clock_;
    if (clock_ - aimingSince_ > kGiveUpSeconds && clock_ - lastShot_ > kGiveUpSeconds) {
      tracks_[chosen_].passedOverUntil = clock_ + kPassOverSeconds;
      aimingAt_.clear();
      return;
    }
    state_ = fmt::format("aiming at {}", chosen_);
    Track& track = tracks_[chosen_];
    // A moving figure is not chased with the cross, which never holds still that way: the cross is laid a
    // little ahead on its way, and the round goes as it steps onto it.
    Vec3 aimAt = *target;
    const bool moving = Moving(track);
    if (moving) {
      if (ambushFor_ != chosen_ || clock_ - ambushSince_ > kAmbushSeconds * 2.5f) {
        ambushFor_ = chosen_, ambushSince_ = clock_;
        ambush_ = *target + track.velocity * kAmbushSeconds;
      }
      aimAt = ambush_;
    } else {
      ambushFor_.clear();
    }
    const bool onIt = aimer_.Toward(view, hands, aimAt, &track, kAimTolerance) &&
                      std::abs(Aimer::Error(view, aimAt).y) <= kAimTolerance;
    // A person squeezes the trigger once the picture has stopped swimming: after the drag, the view's own
    // easing and the kick of the last shot.
    const bool settled = stillFor_ >= kSettleSeconds && clock_ - lastShot_ > kBoltSeconds;
    // The round leaves as the thumb lifts: a moving figure is let come onto the cross, not waited on to be
    // under it.
    const auto under = UnderCross(*eye, *target, track.velocity * -kTapSeconds);
    const bool onPart =
        under && under->first == chosen_ && (!heads_ || moving || under->second == Bone::Head);
    if (onIt && settled && onPart && sniper->CanShoot() && sniper->IsScopeShow() && sniper->snipeShoot) {
      hands.Tap(sniper->snipeShoot->Owner());
      lastShot_ = clock_;
      track.shotAt = clock_;
      track.shotAtHead = under->second == Bone::Head;
      ++shots_;
    }
  }

  std::string Where() const override { return fmt::format("{}, {} shots", state_, shots_); }

 private:
  // How long the picture has held still: the view's turn between frames, as the drawn picture shows it.
  void WatchMotion(const Engine::Camera& eye, float deltaTime) {
    const Vec3 forward = eye.Owner().Forward();
    const float turned = glm::degrees(std::acos(std::clamp(glm::dot(forward, lastForward_), -1.f, 1.f)));
    lastForward_ = forward;
    const float rate = deltaTime > 0 ? turned / deltaTime : 0;
    stillFor_ = rate < kStillDegreesPerSecond ? stillFor_ + deltaTime : 0;
  }

  // The figure and the part of it, chest or head, that lie under the middle of the cross, looked for `shift`
  // from where the cross falls at the distance of `aimedAt`: behind a moving figure, where it is now.
  static std::optional<std::pair<std::string, Bone>> UnderCross(const Engine::Camera& eye, Vec3 aimedAt,
                                                                Vec3 shift) {
    const Engine::Ray centre = eye.ScreenToRay(eye.TargetSize() / 2.f);
    const Vec3 onCross = centre.origin + centre.direction * glm::length(aimedAt - centre.origin);
    const Engine::Ray look{centre.origin, glm::normalize(onCross + shift - centre.origin)};
    const auto hit = Engine::Physics::Raycast(
        look, eye.farClip, Engine::Physics::CastFilter{kSeen, Engine::Physics::Triggers::Hit});
    if (!hit || !hit->collider) return std::nullopt;
    const auto part = Kestrune::ParseBoneColliderName(hit->collider->Owner().Name());
    if (!part || (part->bone != Bone::MiddleSpine && part->bone != Bone::Head)) return std::nullopt;
    return std::pair{std::string(part->enemyKey), part->bone};
  }

  // The round glass that the scope leaves clear, or the whole screen with the scope down.
  static bool InLens(Vec2 at, Vec2 screen, bool scoped) {
    const Vec2 off = at - screen / 2.f;
    if (scoped) return glm::length(off) < screen.y * kLensRadius;
    return std::abs(off.x) < screen.x / 2 && std::abs(off.y) < screen.y / 2;
  }

  // One look over the lens: which figures are drawn there, and where their chests and heads are.
  void Glance(const Engine::Camera& eye, bool scoped) {
    seen_.clear();
    const Vec2 screen = eye.TargetSize();
    const float step = std::max(4.f, screen.y / kRaysDown);
    const Engine::Physics::CastFilter filter{kSeen, Engine::Physics::Triggers::Hit};
    for (float y = step / 2; y < screen.y; y += step) {
      for (float x = step / 2; x < screen.x; x += step) {
        if (!InLens({x, y}, screen, scoped)) continue;
        const auto hit = Engine::Physics::Raycast(eye.ScreenToRay({x, y}), eye.farClip, filter);
        if (!hit || !hit->collider) continue;
        const Engine::Object& struck = hit->collider->Owner();
        if (struck.Layer() != PhysicsLayer::ENEMY && struck.Layer() != PhysicsLayer::ELITE_ENEMY) continue;
        // A standing figure's parts carry its name; a fallen one's do not.
        const auto part = Kestrune::ParseBoneColliderName(struck.Name());
        if (!part) continue;
        Figure& figure = seen_[std::string(part->enemyKey)];
        if (part->bone == Bone::MiddleSpine) {
          figure.chest += hit->point, ++figure.chestRays;
        } else if (part->bone == Bone::Head) {
          figure.head += hit->point, ++figure.headRays;
        }
        figure.body += hit->point, ++figure.bodyRays;
      }
    }
    for (const auto& [key, figure] : seen_) {
      // How fast each moves, from where it was seen at the last glance: a walker ambles, a runner is off.
      Track& track = tracks_[key];
      // One still standing a while after a round in the chest: here one round in the body is not enough,
      // and from now on the cross goes on heads.
      if (track.shotAt > 0 && !track.shotAtHead && clock_ - track.shotAt > kFallSeconds) {
        heads_ = true;
        track.shotAt = 0;
      }
      const Vec3 middle = figure.Middle();
      if (clock_ - track.seen < 0.5f && clock_ > track.seen) {
        track.velocity = track.velocity * 0.7f + (middle - track.middle) / (clock_ - track.seen) * 0.3f;
      } else {
        track.velocity = Vec3{0};
      }
      // A head on the move is too small to wait on under the cross: a walker is met with a round or two in
      // the chest instead.
      track.at = figure.AimPoint(heads_ && !Moving(track)), track.middle = middle, track.seen = clock_;
    }
  }

  std::optional<Vec3> Choose(const LevelView& view) {
    float best = 1e9f;
    std::optional<Vec3> found;
    const std::string kept = chosen_;
    chosen_.clear();
    for (const auto& [key, track] : tracks_) {
      if (clock_ < track.passedOverUntil) continue;
      // Out of the lens or behind something, a runner is followed on along its way for a moment; one just
      // shot at is let fall.
      const bool running = glm::length(track.velocity) > kRunningSpeed;
      if (!seen_.contains(key) &&
          (!running || clock_ - track.seen > kFollowSeconds || clock_ - track.shotAt < kFallSeconds))
        continue;
      // Between glances the eye follows a figure on along its way.
      const Vec3 at = track.at + track.velocity * (clock_ - track.seen + kTapSeconds);
      const Vec2 off = Aimer::Error(view, at);
      // Keep to the one in the sights, unless one is seen running.
      const float cost = std::abs(off.x) + std::abs(off.y) + (running ? 0 : 1000) + (key == kept ? -50 : 0);
      if (cost < best) best = cost, found = at, chosen_ = key;
    }
    return found;
  }

  // With nothing in the lens, the view swings slowly to and fro about where the post first looked.
  void Sweep(const LevelView& view, Hands& hands) {
    const Engine::Object& eye = view.Eye();
    sweepClock_ += view.deltaTime;
    // Side to side, and slowly nearer and farther, so that the whole of the ground below is looked over,
    // from the far end, above where the post first looked, to the foot of the wall below it.
    // As far to each side as the view goes, which a player finds by pushing it to its stop, less a little.
    const float reach = std::max(10.f, view.camera.snipeLimitAngelH - kSweepShortOfStop);
    const float yaw = reach * std::sin(sweepClock_ * kSweepRate);
    const float dip = -kRiseDegrees + (kRiseDegrees + kDipDegrees) *
                                          (0.5f - 0.5f * std::cos(sweepClock_ * kSweepRate * 0.37f));
    const Vec3 side = glm::normalize(glm::cross(*home_, Vec3{0, 1, 0}));
    const Vec3 lowered = glm::angleAxis(glm::radians(-dip), side) * *home_;
    const Vec3 ahead = glm::angleAxis(glm::radians(yaw), Vec3{0, 1, 0}) * lowered;
    aimer_.Toward(view, hands, eye.Position() + ahead * 50.f, &home_, 1);
  }

  struct Track {
    Vec3 at{0}, middle{0}, velocity{0};
    float seen = -1;
    float passedOverUntil = 0;
    // The last round fired at it, and whether the cross was on its head.
    float shotAt = 0;
    bool shotAtHead = false;
  };

  // Whether it walks or runs, on the ground.
  static bool Moving(const Track& track) {
    return glm::length(Vec3{track.velocity.x, 0, track.velocity.z}) > kMovingSpeed;
  }

  static constexpr float kLensRadius = 0.48f;
  // Rays down the height of the screen at a glance: a chest at the far end of a yard, zoomed, is wider
  // than the gap between two.
  static constexpr float kRaysDown = 90;
  static constexpr float kGlanceSeconds = 0.1f;
  static constexpr float kRunningSpeed = 2.2f;
  static constexpr float kSweepShortOfStop = 5, kSweepRate = 0.7f, kRiseDegrees = 10, kDipDegrees = 18;
  // How long the lens may stay empty before the view starts to search.
  static constexpr float kLookAroundSeconds = 0.8f;
  // Searching this long zoomed in, the lens is zoomed out; a figure within this of the cross is zoomed in on.
  static constexpr float kZoomOutSeconds = 1.5f, kZoomInDegrees = 4;
  // The picture counts as still below this turn, held this long; and a bolt is worked between two shots.
  static constexpr float kGiveUpSeconds = 3, kPassOverSeconds = 4;
  static constexpr float kStillDegreesPerSecond = 1.5f, kSettleSeconds = 0.15f, kBoltSeconds = 0.6f;
  // A figure hit falls within this; a runner lost from sight, behind a tree or out of the lens, is followed
  // on its way this long.
  static constexpr float kFallSeconds = 0.8f, kFollowSeconds = 3;
  // Faster than this a figure is met ahead on its way, this far ahead in time.
  static constexpr float kMovingSpeed = 0.3f, kAmbushSeconds = 0.7f;

  Aimer aimer_;
  std::map<std::string, Figure> seen_;
  std::map<std::string, Track> tracks_;
  std::string chosen_, aimingAt_, ambushFor_;
  Vec3 ambush_{0};
  float ambushSince_ = 0;
  float aimingSince_ = 0;
  std::optional<Vec3> home_;
  Vec3 lastForward_{0, 0, 1};
  float clock_ = 0, sweepClock_ = 0, emptyFor_ = 0, glanceIn_ = 0, stillFor_ = 0, lastShot_ = -10;
  std::string state_ = "starting";
  int shots_ = 0;
  // Whether the cross goes on heads only.
  bool heads_ = false;
  // Whether the lens is zoomed out to search.
  bool searchWide_ = false;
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
