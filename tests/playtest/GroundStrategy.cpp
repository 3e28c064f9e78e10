// Levels fought on foot: walk the navigation mesh to whatever the mission points at, stop to shoot what comes
// into sight, keep the escorted close, and back off from a zombie at arm's length.
#include <fmt/core.h>

#include "engine/navigation/NavMesh.h"
#include "engine/ui/Controls.h"
#include "game/battle/GameScene.h"
#include "game/battle/missions/Mission.h"
#include "game/battle/missions/SceneMissions.h"
#include "game/enemies/Enemy.h"
#include "game/player/Player.h"
#include "game/player/TPSSimpleCameraScript.h"
#include "game/player/weapons/Weapon.h"
#include "game/ui/ingame/InGamePage.h"
#include "playtest/Aiming.h"
#include "playtest/Hands.h"
#include "playtest/LevelStrategy.h"

namespace Playtest {
namespace {

using Engine::Vec2;
using Engine::Vec3;
using Kestrune::EMission;
using Kestrune::Enemy;

constexpr float kChest = 1.2f;
constexpr float kEye = 1.5f;
constexpr float kSight = 18;
constexpr float kTooClose = 2.6f;
constexpr float kEscortDistance = 3;
constexpr float kLowHealth = 0.35f, kMedkitSeconds = 4;

float Flat(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

class GroundStrategy final : public LevelStrategy {
 public:
  void Play(const LevelView& view, Hands& hands) override {
    const Vec3 at = view.player.GetTransform()->Position();
    Kestrune::SceneMissions* missions = view.level.sceneMissions();
    mission_ = missions ? missions->GetMissionType() : EMission::NONE;
    health_ = view.player.Hp();
    sinceMedkit_ += view.deltaTime;
    // Low on health with a medkit to hand: the second prop button, as the health bar turns red.
    if (health_ < view.player.MaxHp() * kLowHealth && sinceMedkit_ > kMedkitSeconds) {
      Kestrune::InGamePage* hud = Kestrune::InGamePage::Current();
      if (hud && hud->propBtn.size() > 1 && hud->propBtn[1] && hud->propBtn[1]->Owner().IsActive() &&
          hud->propBtn[1]->IsInteractable() && hands.Tap(hud->propBtn[1]->Owner())) {
        sinceMedkit_ = 0;
        return;
      }
    }

    if (Enemy* enemy = NearestInSight(view, at)) {
      fighting_ = true;
      const float distance = Flat(enemy->Position(), at);
      aimer_.Toward(view, hands, enemy->Position() + Vec3(0, kChest, 0), enemy);
      // Fire is automatic while the gun is on a zombie; the feet keep the distance.
      if (distance < kTooClose)
        hands.Stick({0, -1});
      else if (const Kestrune::Weapon* gun = view.player.GetWeapon();
               gun && distance > gun->FireRange() * 0.8f)
        WalkTo(view, hands, at, enemy->Position(), false);
      else
        hands.Stick({0, 0});
      return;
    }
    fighting_ = false;

    std::optional<Vec3> goal;
    if (missions && missions->CheckMission()) {
      const Vec3 target = missions->GetMissionTarget();
      if (target != Vec3(0)) goal = target;
    }
    if (mission_ == EMission::PROTECT_NPC && goal && Flat(*goal, at) < kEscortDistance) {
      // Close enough: watch the way the escorted goes, and let him lead.
      hands.Stick({0, 0});
      aimer_.Toward(view, hands, *goal + Vec3(0, kEye, 0), &escort_, 20);
      return;
    }
    if (!goal) {
      // Nothing to walk to: find a zombie that is out of sight, or look around for one.
      if (Enemy* enemy = Nearest(view, at)) goal = enemy->Position();
    }
    if (goal) {
      WalkTo(view, hands, at, *goal, true);
    } else {
      hands.Stick({0, 0});
      hands.Drag({4, 0});
    }
  }

  std::string Where() const override {
    return fmt::format("mission {}, {}, health {:.0f}", MissionName(mission_),
                       fighting_ ? "fighting" : "walking", health_);
  }

 private:
  static const char* MissionName(EMission type) {
    switch (type) {
      case EMission::KILL_ENEMY: return "kill";
      case EMission::PROTECT_NPC: return "escort";
      case EMission::TRANSPORT_ITEM: return "carry";
      case EMission::HOLD_IN_POSITION: return "hold";
      case EMission::REACH_POSITION: return "reach";
      case EMission::COLLECT_ITEM: return "collect";
      case EMission::KILL_WAVE: return "wave";
      case EMission::NONE: break;
    }
    return "none";
  }

  static bool Alive(const Enemy& enemy) {
    return !enemy.IsDead() && enemy.IsRegistered() && enemy.GetTransform();
  }

  Enemy* Nearest(const LevelView& view, Vec3 at) const {
    Enemy* best = nullptr;
    float bestDistance = 1e9f;
    for (const auto& [name, enemy] : view.level.GetEnemies()) {
      if (!enemy || !Alive(*enemy)) continue;
      const float distance = Flat(enemy->Position(), at);
      if (distance < bestDistance) best = enemy, bestDistance = distance;
    }
    return best;
  }

  Enemy* NearestInSight(const LevelView& view, Vec3 at) const {
    Enemy* best = nullptr;
    float bestDistance = kSight;
    for (const auto& [name, enemy] : view.level.GetEnemies()) {
      if (!enemy || !Alive(*enemy)) continue;
      const float distance = Flat(enemy->Position(), at);
      // Sight across the floor: no wall between.
      if (distance < bestDistance && !Engine::Navigation::Raycast(at, enemy->Position()))
        best = enemy, bestDistance = distance;
    }
    return best;
  }

  // Turns toward the next bend of the way to `goal` and walks once facing it.
  void WalkTo(const LevelView& view, Hands& hands, Vec3 at, Vec3 goal, bool look) {
    const Engine::NavMeshPath path = Engine::Navigation::CalculatePath(at, goal);
    Vec3 next = goal;
    for (const Vec3& corner : path.corners) {
      if (Flat(corner, at) > 0.4f) {
        next = corner;
        break;
      }
    }
    const Vec3 sightPoint{next.x, view.camera.Owner().Position().y - 0.3f, next.z};
    if (look) aimer_.Toward(view, hands, sightPoint, &path_, 8);
    const float off = Aimer::Error(view, sightPoint).x;
    if (std::abs(off) > 45) {
      hands.Stick({0, 0});
      return;
    }
    // Sidestep what is left of the error, so the bends are cut no tighter than the mesh allows.
    const float side = std::clamp(off / 45, -0.6f, 0.6f);
    hands.Stick({side, 1});
  }

  Aimer aimer_;
  int path_ = 0, escort_ = 0;
  EMission mission_ = EMission::NONE;
  bool fighting_ = false;
  float health_ = 0;
  float sinceMedkit_ = kMedkitSeconds;
};

const StrategyRegistration kGround{{
    .name = "ground",
    .priority = 0,
    .fits = [](const DataCenter::CheckpointData&) { return true; },
    .make = [] { return std::make_unique<GroundStrategy>(); },
}};

}  // namespace
}  // namespace Playtest
