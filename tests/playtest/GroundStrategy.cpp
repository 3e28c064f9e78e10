// Levels fought on foot. The bot knows only what a player is shown: zombies on screen with nothing solid
// between them and its eyes, the HUD's warning arrows for those beside and behind, and the mission's pointer.
// It shoots what it sees, turns toward what the arrows warn of, walks the navigation mesh to where the
// mission points, and otherwise looks round and explores the ways it has not been. Pressed, it backs off
// along the way it came or sideways, never into a wall. A train is heard coming along its track, and the
// bot keeps off the track until it has passed.
#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <numbers>

#include <fmt/core.h>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/OffMeshLink.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/GameScene.h"
#include "game/battle/drops/ArmorBox.h"
#include "game/battle/drops/DropItem.h"
#include "game/battle/missions/Mission.h"
#include "game/battle/missions/SceneMissions.h"
#include "game/battle/scenery/Scenery.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyParts.h"
#include "game/player/Player.h"
#include "game/player/TPSSimpleCameraScript.h"
#include "game/player/input/TPSInputController.h"
#include "game/player/weapons/Weapon.h"
#include "game/ui/ingame/EnemyRadar.h"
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
constexpr float kSight = 28;
constexpr float kTooClose = 2.6f;
// More than one zombie this near, and the bot keeps backing off while it shoots.
constexpr float kCrowd = 5;
constexpr float kEscortDistance = 3, kEscortWaitSeconds = 3;
constexpr float kLowHealth = 0.35f, kMedkitSeconds = 4;
// How long a zombie that went out of sight is still looked for where it was last seen.
constexpr float kRememberSeconds = 3;
// The trail of where the bot has walked: a point each this far, and as many as are kept.
constexpr float kTrailStep = 0.8f;
constexpr size_t kTrailPoints = 60;
// How far a step is checked for room, and the room a back-off needs at the least.
constexpr float kRoomAhead = 2.0f, kLeastRoom = 1.0f, kOpenAhead = 8;
// Exploring: the mesh is walked in cells of this size, and a goal is given up after so long.
constexpr float kCell = 4;
constexpr float kExploreReach = 18;
constexpr float kExploreSeconds = 12;
constexpr float kStuckSeconds = 1.5f;
// Out of rounds: the other gun is tried no more often than this; the strike reaches this far; a crate
// fills from this near.
constexpr float kSwapSeconds = 2, kStrikeReach = 1.6f, kCrateStand = 0.9f;
// Walking with the feet going nowhere this long, the bot steps aside and back for so long.
constexpr float kCaughtSeconds = 1.0f, kSidestepSeconds = 0.6f;
// Caught while backing off, the bot keeps off that way for so long.
constexpr float kBlockedWaySeconds = 2.5f;
// Hit by something unseen, the bot walks off and does not stop to look round for so long.
constexpr float kMoveOffSeconds = 4;
// Pick-ups further than this are left.
constexpr float kDropReach = 12;
// A zombie in sight that the gun will not take: walked up to after this long, then left alone for a while.
constexpr float kBlockedSeconds = 1.5f, kIgnoreSeconds = 10;
// A running train is heard this far off along its track, and kept clear of by this much beside it.
constexpr float kTrainHeard = 45, kTrainClearance = 1.2f;
// What stops the eye: walls, floors, curtains, crates, obstacles, scenery and the default layer.
constexpr Engine::LayerMask kSightBlockers = Engine::LayerMask::Of(0, 11, 13, 15, 16, 19, 26);

float Flat(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

// Whether a point of the world is inside the picture the camera draws.
bool OnScreen(const Engine::Camera* camera, Vec3 point) {
  if (!camera) return true;
  const Vec3 screen = camera->WorldToScreen(point);
  const Vec2 size = camera->TargetSize();
  return screen.z > 0 && screen.x >= 0 && screen.y >= 0 && screen.x <= size.x && screen.y <= size.y;
}
Vec3 FlatDirection(Vec3 from, Vec3 to) {
  Vec3 d{to.x - from.x, 0, to.z - from.z};
  const float length = glm::length(d);
  return length > 1e-4f ? d / length : Vec3(0);
}

struct Seen {
  Enemy* enemy = nullptr;
  Vec3 at{0};
  float distance = 0;
};

// Nearer than this, a zombie is backed away from: a big one's swing reaches further, as a player learns
// from the first blow. A spitter, which hits from afar, is backed away from as the others are.
// A boss, which wears its own health bar and lumbers, is kept at a distance as a player keeps one, shooting
// while stepping back.
constexpr float kSwingMargin = 1.3f, kLongestSwing = 4, kBossDistance = 6;
float TooClose(const Enemy& enemy) {
  const Kestrune::EnemyType kind = enemy.GetEnemyType();
  if (kind == Kestrune::EnemyType::E_BOSS_FAT || kind == Kestrune::EnemyType::E_BOSS_BUTCHER)
    return kBossDistance;
  const float swing = enemy.AttackRange();
  return swing < kLongestSwing ? std::max(kTooClose, swing + kSwingMargin) : kTooClose;
}

// Near enough, a player goes for the head, which takes a zombie down in fewer bullets.
constexpr float kHeadShotReach = 14;

// Where a player aims at a zombie: the middle of its body as it stands, crouches or lies.
Vec3 BodyOf(const Enemy& enemy) {
  if (const Engine::Object* bone = enemy.GetAimBone()) return bone->Position();
  return enemy.Position() + Vec3(0, kChest, 0);
}
Vec3 AimOf(const Enemy& enemy, float distance) {
  if (distance < kHeadShotReach && enemy.Attr())
    if (const Engine::Object* head = enemy.Attr()->BoneAt(static_cast<int>(Kestrune::Bone::Head)))
      return head->Position();
  return BodyOf(enemy);
}

// The stretch a running train sweeps: its middle, the way its track runs, and how far it reaches to each side
// (with room to spare) and along.
struct Track {
  const void* train = nullptr;
  Vec3 centre{0}, along{0, 0, 1};
  float halfWidth = 0, halfLength = 0;
  // +1 when the train runs the way `along` points, -1 when back.
  float heading = 1;
  bool coming = false;
  Vec3 Side() const { return {along.z, 0, -along.x}; }
};

class GroundStrategy final : public LevelStrategy {
 public:
  void Play(const LevelView& view, Hands& hands) override {
    const Vec3 at = view.player.GetTransform()->Position();
    if (clock_ == 0) feet_ = Feet();
    clock_ += view.deltaTime;
    Kestrune::SceneMissions* missions = view.level.sceneMissions();
    mission_ = missions ? missions->GetMissionType() : EMission::NONE;
    const bool hurt = view.player.Hp() < health_;
    health_ = view.player.Hp();
    sinceMedkit_ += view.deltaTime;
    hitUnseen_ = std::max(0.f, hitUnseen_ - view.deltaTime);
    Remember(at);
    // Low on health with a medkit to hand: the second prop button, as the health bar turns red.
    if (health_ < view.player.MaxHp() * kLowHealth && sinceMedkit_ > kMedkitSeconds) {
      Kestrune::InGamePage* hud = Kestrune::InGamePage::Current();
      if (hud && hud->propBtn.size() > 1 && hud->propBtn[1] && hud->propBtn[1]->Owner().IsActive() &&
          hud->propBtn[1]->IsInteractable() && hands.Tap(hud->propBtn[1]->Owner())) {
        sinceMedkit_ = 0;
        return;
      }
    }

    atCannon_ = view.level.PlayingMode() == Kestrune::GamePlayingMode::Cannon;
    if (atCannon_) {
      Man(view, hands);
      return;
    }
    const std::vector<Seen> seen = InSight(view, at);
    const std::vector<Seen> warned = Warned(at);
    Listen(view.deltaTime, at);
    if (OffTheTrack(view, hands, at, seen)) return;
    if (OutOfRounds(view, hands, at, seen, warned)) return;
    for (const Seen& one : seen) memory_[one.enemy] = {one.at, clock_};
    std::erase_if(memory_, [&](const auto& entry) {
      return clock_ - entry.second.when > kRememberSeconds || !Alive(view, entry.first);
    });
    // Hit with nothing in sight and no arrow: something out of view spits or throws from cover. A player
    // does not stand and look round for it, but moves off.
    if (hurt && seen.empty() && warned.empty() && hitUnseen_ <= 0) {
      hitUnseen_ = kMoveOffSeconds;
      explore_.reset(), lookedRound_ = 360;
      visits_[Cell(at)] += 3;
    }
    int near = 0;
    for (const Seen& one : seen) near += one.distance < kCrowd;
    for (const Seen& one : warned) near += one.distance < kCrowd;

    if (!seen.empty()) {
      const Seen& target = seen.front();
      state_ = fmt::format("fighting at {:.1f} m", target.distance);
      lookedRound_ = 0, explore_.reset();
      const bool onIt = aimer_.Toward(view, hands, AimOf(*target.enemy, target.distance), target.enemy);
      // The reticle on a zombie that it does not mark as a target: something in the way, glass or a bed's
      // frame. Walk up to it, and after a while look for another.
      if (target.enemy != blockedTarget_) blockedTarget_ = target.enemy, blockedFor_ = 0;
      if (onIt && view.player.GetWeaponAimed() == Kestrune::AimState::Miss)
        blockedFor_ += view.deltaTime;
      else if (view.player.GetWeaponAimed() == Kestrune::AimState::Aimed)
        blockedFor_ = 0;
      if (blockedFor_ > kBlockedSeconds * 4) ignored_[target.enemy] = clock_ + kIgnoreSeconds;
      // Fire is automatic while the gun is on a zombie; the feet keep the distance.
      const Kestrune::Weapon* gun = view.player.GetWeapon();
      if (target.distance < TooClose(*target.enemy) || near > 1 ||
          (!warned.empty() && warned.front().distance < TooClose(*warned.front().enemy)))
        BackOff(view, hands, at, seen, warned);
      else if ((gun && target.distance > gun->FireRange() * 0.8f) || blockedFor_ > kBlockedSeconds)
        Go(view, hands, at, target.at, false);
      else
        hands.Stick({0, 0});
      return;
    }
    if (!warned.empty()) {
      // An arrow at the edge of the screen: turn to face what it warns of, stepping away if it is on top.
      const Seen& threat = warned.front();
      const Vec2 off = Aimer::Error(view, BodyOf(*threat.enemy));
      state_ =
          fmt::format("turning to a warning at {:.1f} m, {:.0f} {:.0f} off", threat.distance, off.x, off.y);
      lookedRound_ = 0, explore_.reset();
      aimer_.Toward(view, hands, BodyOf(*threat.enemy), threat.enemy, 20);
      // The same warning for a while, and still nothing in sight: a wall or a ledge between, or a wall in
      // front of the eyes. Go round to where it is.
      if (threat.enemy != warnedTarget_) warnedTarget_ = threat.enemy, warnedFor_ = 0;
      warnedFor_ += view.deltaTime;
      if (threat.distance < TooClose(*threat.enemy) || near > 1) {
        BackOff(view, hands, at, seen, warned);
      } else if (warnedFor_ > kBlockedSeconds * 2) {
        state_ = "going round to a warning";
        Go(view, hands, at, threat.at, false);
      } else {
        hands.Stick({0, 0});
      }
      return;
    }

    // Something dropped in sight, and nothing to shoot: pick it up, bullets and health first.
    if (const auto drop = DropInSight(view, at)) {
      state_ = "picking up";
      explore_.reset();
      Go(view, hands, at, *drop, true);
      return;
    }
    std::optional<Vec3> goal;
    if (missions && missions->CheckMission()) {
      const Vec3 target = missions->GetMissionTarget();
      if (target != Vec3(0)) goal = target;
    }
    if (mission_ == EMission::PROTECT_NPC && goal && Flat(*goal, at) < kEscortDistance) {
      // Close enough: watch the way the escorted goes, and let him lead.
      hands.Stick({0, 0});
      if (!escortAt_ || Flat(*escortAt_, *goal) > 0.5f) escortAt_ = *goal, escortStill_ = 0;
      escortStill_ += view.deltaTime;
      // An escort who waits is waiting for something: a zombie about, or the way to be cleared. Look round,
      // and step back along the way the bot came, out of the escort's way.
      if (escortStill_ > kEscortWaitSeconds) {
        state_ = "escorting, looking round";
        aimer_.Rest();
        TurnBy(view, hands, Aimer::kTurnDegreesPerSecond * 0.5f * view.deltaTime);
        for (auto it = trail_.rbegin(); it != trail_.rend(); ++it) {
          if (Flat(*it, at) > 2.5f && Flat(*it, *goal) > Flat(at, *goal)) {
            Go(view, hands, at, *it, false);
            break;
          }
        }
        return;
      }
      state_ = "escorting";
      aimer_.Toward(view, hands, *goal + Vec3(0, kEye, 0), &escort_, 20);
      return;
    }
    if (goal) {
      state_ = "walking to the pointer";
      explore_.reset();
      Go(view, hands, at, *goal, true);
      return;
    }
    // A zombie that just went out of sight is looked for where it was last seen.
    if (const auto last = LastSeen(at)) {
      state_ = "following";
      Go(view, hands, at, *last, true);
      return;
    }
    Explore(view, hands, at);
  }

  // At a cannon: the view is the barrel's. Turn it onto the nearest zombie in sight and hold the trigger
  // while it is on one; with nothing in sight, turn to what a warning arrow points at, or else sweep the
  // view slowly across the field.
  void Man(const LevelView& view, Hands& hands) {
    hands.Stick({0, 0});
    const Vec3 eye = view.Eye().Position();
    const std::vector<Seen> seen = InSight(view, eye, eye);
    Kestrune::InGamePage* hud = Kestrune::InGamePage::Current();
    Engine::Object* trigger = hud ? hud->BatteryBtn.Get() : nullptr;
    const auto* rect = trigger && trigger->IsActive() ? Engine::RectTransform::Of(*trigger) : nullptr;
    if (seen.empty()) {
      std::vector<Seen> warned = Warned(eye);
      std::erase_if(warned, [&](const Seen& one) { return Ignored(one.enemy); });
      if (!warned.empty()) {
        state_ = fmt::format("at the cannon, turning to a warning at {:.0f} m", warned.front().distance);
        hands.Release();
        aimer_.Toward(view, hands, BodyOf(*warned.front().enemy), warned.front().enemy, 20);
        return;
      }
      state_ = "at the cannon, looking";
      hands.Release();
      aimer_.Rest();
      TurnBy(view, hands, (sweepRight_ ? 1 : -1) * 30 * view.deltaTime);
      sweep_ += 30 * view.deltaTime;
      if (sweep_ > 120) sweep_ = 0, sweepRight_ = !sweepRight_;
      return;
    }
    const Vec2 off = Aimer::Error(view, BodyOf(*seen.front().enemy));
    state_ = fmt::format("at the cannon, firing at {:.0f} m, {:.0f} {:.0f} off", seen.front().distance, off.x,
                         off.y);
    const bool onIt = aimer_.Toward(view, hands, BodyOf(*seen.front().enemy), seen.front().enemy, 3);
    // A zombie that the barrel will not turn or dip far enough to meet is left for one it can.
    if (seen.front().enemy != blockedTarget_) blockedTarget_ = seen.front().enemy, blockedFor_ = 0;
    blockedFor_ = onIt ? 0 : blockedFor_ + view.deltaTime;
    if (blockedFor_ > kBlockedSeconds * 2) ignored_[seen.front().enemy] = clock_ + kIgnoreSeconds * 0.5f;
    if (onIt && rect)
      hands.Hold(rect->ScreenRect().Center());
    else
      hands.Release();
  }

  // With the gun empty: the other gun if it has rounds, the strike for a zombie within reach, and an
  // ammunition crate stood before and faced until the guns are full. True while that takes the hands.
  bool OutOfRounds(const LevelView& view, Hands& hands, Vec3 at, const std::vector<Seen>& seen,
                   const std::vector<Seen>& warned) {
    sinceSwap_ += view.deltaTime;
    const Kestrune::Weapon* gun = view.player.GetWeapon();
    if (!gun) return false;
    bool anyRounds = false;
    for (const auto& each : view.player.WeaponList())
      if (each && each->IsSelectedForBattle && !each->IsBulletEmpty()) anyRounds = true;
    Kestrune::InGamePage* hud = Kestrune::InGamePage::Current();
    if (!hud) return false;
    const auto tappable = [](const Engine::Ref<Engine::Button>& button) {
      return button && button->Owner().IsActive() && button->IsInteractable();
    };
    // The magazine at nought with rounds in reserve: a reload that did not start by itself, say when the
    // last shot went off in a flinch. The counter shows it; the reload button is tapped.
    sinceReload_ += view.deltaTime;
    if (gun->BulletCount() == 0 && gun->MaxGunLoad() > 0 && !gun->IsReload && sinceReload_ > kSwapSeconds) {
      Engine::Object* reload = hud->Owner().Find("Normal/Controls/Reload");
      if (reload && reload->IsActive() && hands.Tap(*reload)) {
        sinceReload_ = 0;
        state_ = "reloading";
        return true;
      }
    }
    if (gun->IsBulletEmpty() && anyRounds && sinceSwap_ > kSwapSeconds && tappable(hud->changeBtn)) {
      if (hands.Tap(hud->changeBtn->Owner())) sinceSwap_ = 0;
      state_ = "swapping guns";
      return true;
    }
    if (anyRounds) {
      crate_ = nullptr;
      return false;
    }
    float nearest = 1e9f;
    for (const auto* list : {&seen, &warned})
      for (const Seen& one : *list) nearest = std::min(nearest, one.distance);
    if (nearest < kStrikeReach && tappable(hud->QteButton)) {
      state_ = "striking";
      if (!seen.empty()) aimer_.Toward(view, hands, BodyOf(*seen.front().enemy), seen.front().enemy, 20);
      hands.Tap(hud->QteButton->Owner());
      return true;
    }
    // The nearest crate with rounds left that the bot has had in sight.
    const Engine::Camera* camera = view.Lens();
    for (const Kestrune::ArmorBox* box : Engine::FindComponents<Kestrune::ArmorBox>()) {
      if (!box || box->IsClosed() || !box->Owner().IsActive()) continue;
      const Vec3 where = box->Owner().Position();
      if (OnScreen(camera, where + Vec3(0, 0.5f, 0)) &&
          ClearLine(view, at + Vec3(0, kEye, 0), where + Vec3(0, 0.5f, 0)) &&
          (!crate_ || Flat(where, at) < Flat(crate_->Owner().Position(), at)))
        crate_ = box;
    }
    if (crate_ && crate_->IsClosed()) crate_ = nullptr;
    if (!crate_) return false;
    const Vec3 where = crate_->Owner().Position();
    aimer_.Toward(view, hands, where + Vec3(0, 0.6f, 0), crate_, 10);
    if (Flat(where, at) > kCrateStand) {
      state_ = "walking to a crate";
      Go(view, hands, at, where, false);
    } else {
      state_ = "filling up at a crate";
      hands.Stick({0, 0});
      // A step toward it turns the body to face it.
      if (std::abs(Aimer::Error(view, where + Vec3(0, 0.6f, 0)).x) < 10)
        Move(view, hands, FlatDirection(at, where) * 0.3f);
    }
    return true;
  }

  // Each moving hazard along a track, with where it was a frame ago: a running train. A track once heard is
  // known and not walked onto; while its train is heard coming (near enough along the line and coming on),
  // the bot gets off it.
  void Listen(float deltaTime, Vec3 at) {
    for (Track& track : tracks_) track.coming = false;
    for (const Kestrune::SceneSubway* hazard : Engine::FindComponents<Kestrune::SceneSubway>()) {
      const auto* box = hazard ? hazard->Owner().Get<Engine::BoxCollider>() : nullptr;
      if (!box || !hazard->Owner().IsActive()) continue;
      const Engine::Object& body = hazard->Owner();
      const Vec3 centre = body.Position() + body.Rotation() * box->Center();
      auto [last, fresh] = trains_.try_emplace(hazard, centre);
      const Vec3 moved = centre - last->second;
      last->second = centre;
      if (fresh || deltaTime <= 0 || glm::length(moved) < 1e-3f) continue;
      // One that runs below or above the floor underfoot, in a pit, is no danger here.
      if (std::abs(at.y + kChest * 0.5f - centre.y) > box->Size().y * 0.5f + kChest * 0.5f) continue;
      Track track;
      track.train = hazard;
      track.along = FlatDirection(Vec3(0), body.Forward());
      track.centre = centre;
      track.halfWidth = box->Size().x * 0.5f + kTrainClearance;
      track.halfLength = box->Size().z * 0.5f;
      track.heading = glm::dot(moved, track.along) > 0 ? 1.f : -1.f;
      const float ahead = glm::dot(Vec3(at.x - centre.x, 0, at.z - centre.z), track.along);
      const float gap = std::abs(ahead) - track.halfLength;
      if (gap > kTrainHeard) continue;
      track.coming = gap <= 0 || ahead * track.heading > 0;
      const auto known = std::ranges::find(tracks_, hazard, &Track::train);
      if (known == tracks_.end())
        tracks_.push_back(track);
      else
        *known = track;
    }
  }

  // How far `at` is beside a track, signed: the side it is on.
  static float Beside(const Track& track, Vec3 at) {
    return glm::dot(Vec3(at.x - track.centre.x, 0, at.z - track.centre.z), track.Side());
  }

  // On the track of a train that is coming: to the nearest place beside it that the feet can reach, not
  // toward the train, still shooting what is in front. True while that takes the feet.
  bool OffTheTrack(const LevelView& view, Hands& hands, Vec3 at, const std::vector<Seen>& seen) {
    for (const Track& track : tracks_) {
      const float beside = Beside(track, at);
      if (!track.coming || std::abs(beside) >= track.halfWidth) continue;
      const float along = glm::dot(Vec3(at.x - track.centre.x, 0, at.z - track.centre.z), track.along);
      std::optional<Vec3> best;
      float bestCost = 1e9f;
      for (int step = 0; step <= 12; ++step) {
        const float shift = static_cast<float>((step + 1) / 2) * 2.f * (step % 2 ? 1.f : -1.f);
        for (const float side : {-1.f, 1.f}) {
          const Vec3 place =
              track.centre + track.along * (along + shift) + track.Side() * (side * (track.halfWidth + 0.6f));
          const auto hit = Engine::Navigation::SamplePosition(place, 0.8f, feet_);
          if (!hit || std::abs(Beside(track, hit->position)) < track.halfWidth) continue;
          // Toward the train costs double, and so does crossing over.
          float cost = std::abs(shift) * (shift * track.heading < 0 ? 2.f : 1.f) +
                       std::abs(side * (track.halfWidth + 0.6f) - beside) * (side * beside < 0 ? 2.f : 1.f);
          if (cost < bestCost) bestCost = cost, best = hit->position;
        }
      }
      state_ = "stepping off the track";
      if (!seen.empty())
        aimer_.Toward(view, hands, AimOf(*seen.front().enemy, seen.front().distance), seen.front().enemy);
      if (best)
        Go(view, hands, at, *best, false);
      else
        Move(view, hands, beside >= 0 ? track.Side() : -track.Side());
      return true;
    }
    return false;
  }

  std::string Where() const override {
    return fmt::format(
        "mission {}, {}{}, health {:.0f}", MissionName(mission_), state_,
        state_.starts_with("walking") || state_.starts_with("going") || state_ == "exploring" ? detail_ : "",
        health_);
  }

 private:
  struct Memory {
    Vec3 at;
    float when = 0;
  };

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
  static bool Alive(const LevelView& view, const Enemy* enemy) {
    for (const auto& [name, one] : view.level.GetEnemies())
      if (one == enemy) return Alive(*one);
    return false;
  }

  bool Ignored(const Enemy* enemy) const {
    const auto found = ignored_.find(enemy);
    return found != ignored_.end() && found->second > clock_;
  }

  // The zombies on screen with a clear line from the eyes to their chests, nearest first.
  std::vector<Seen> InSight(const LevelView& view, Vec3 at) const {
    return InSight(view, at, at + Vec3(0, kEye, 0));
  }
  std::vector<Seen> InSight(const LevelView& view, Vec3 at, Vec3 eye) const {
    std::vector<Seen> seen;
    const Engine::Camera* camera = view.Lens();
    for (const auto& [name, enemy] : view.level.GetEnemies()) {
      if (!enemy || !Alive(*enemy)) continue;
      const Vec3 chest = BodyOf(*enemy);
      const float distance = Flat(enemy->Position(), at);
      // One left alone as out of the gun's way is fought again once it comes close on foot; the barrel of
      // a cannon does not reach it nearer.
      if (Ignored(enemy) && (atCannon_ || distance > kCrowd)) continue;
      if (distance > kSight) continue;
      if (!OnScreen(camera, chest)) continue;
      if (!ClearLine(view, eye, chest)) continue;
      seen.push_back({enemy, enemy->Position(), distance});
    }
    std::ranges::sort(seen, {}, &Seen::distance);
    return seen;
  }

  static bool ClearLine(const LevelView& view, Vec3 from, Vec3 to) {
    const Vec3 toward = to - from;
    const float length = glm::length(toward);
    if (length < 0.3f) return true;
    Engine::Physics::CastFilter filter{kSightBlockers, Engine::Physics::Triggers::Ignore};
    filter.ignoreTree = view.player.GetTransform();
    return !Engine::Physics::Raycast(Engine::Ray{from, toward / length}, length - 0.3f, filter);
  }

  // The nearest pick-up on screen in plain sight, if one is near; bullets or health count double when short.
  std::optional<Vec3> DropInSight(const LevelView& view, Vec3 at) const {
    const Engine::Camera* camera = view.Lens();
    const Kestrune::Weapon* gun = view.player.GetWeapon();
    const bool shortOfBullets = gun && gun->BulletCount() + gun->MaxGunLoad() < gun->MaxCapacity() * 2;
    const bool hurt = view.player.Hp() < view.player.MaxHp();
    std::optional<Vec3> best;
    float bestDistance = kDropReach;
    for (const DropItem* drop : Engine::FindComponents<DropItem>()) {
      if (!drop || !drop->Owner().IsActive()) continue;
      const Vec3 where = drop->Owner().Position();
      float distance = Flat(where, at);
      if ((drop->Type == DropItemType::BULLET && shortOfBullets) ||
          (drop->Type == DropItemType::BLOOD && hurt))
        distance *= 0.5f;
      if (distance >= bestDistance) continue;
      if (!OnScreen(camera, where + Vec3(0, 0.2f, 0))) continue;
      if (!ClearLine(view, at + Vec3(0, kEye, 0), where + Vec3(0, 0.2f, 0))) continue;
      best = where, bestDistance = distance;
    }
    return best;
  }

  // The zombies that the HUD's warning arrows point at, nearest first.
  static std::vector<Seen> Warned(Vec3 at) {
    std::vector<Seen> warned;
    Kestrune::InGamePage* hud = Kestrune::InGamePage::Current();
    Engine::Object* radar = hud ? hud->radar.Get() : nullptr;
    if (!radar || !radar->IsActive()) return warned;
    const auto* part = radar->Get<Kestrune::EnemyRadarPart>();
    if (!part) return warned;
    for (const auto& arrow : part->Radars) {
      if (!arrow || !arrow->Owner().IsActive() || !arrow->Target || !Alive(*arrow->Target)) continue;
      warned.push_back({arrow->Target, arrow->Target->Position(), Flat(arrow->Target->Position(), at)});
    }
    std::ranges::sort(warned, {}, &Seen::distance);
    return warned;
  }

  std::optional<Vec3> LastSeen(Vec3 at) const {
    std::optional<Vec3> best;
    float bestDistance = 1e9f;
    for (const auto& [enemy, memory] : memory_) {
      const float distance = Flat(memory.at, at);
      if (distance > 1.5f && distance < bestDistance) best = memory.at, bestDistance = distance;
    }
    return best;
  }

  void Remember(Vec3 at) {
    if (trail_.empty() || Flat(trail_.back(), at) > kTrailStep) {
      trail_.push_back(at);
      if (trail_.size() > kTrailPoints) trail_.pop_front();
      ++visits_[Cell(at)];
    }
    if (!moved_ || Flat(*moved_, at) > 0.5f) moved_ = at, sinceMoved_ = 0;
  }

  static std::pair<int, int> Cell(Vec3 at) {
    return {static_cast<int>(std::floor(at.x / kCell)), static_cast<int>(std::floor(at.z / kCell))};
  }

  // The mesh's surface, which the player's feet keep to. Its links are ledges that zombies climb and gaps
  // they jump, which a player walks round.
  static Engine::AreaMask Feet() {
    Engine::AreaMask mask;
    for (const Engine::OffMeshLink* link : Engine::FindComponents<Engine::OffMeshLink>())
      if (link && link->area != Engine::NavArea::kWalkable) mask.bits &= ~(1u << link->area);
    return mask;
  }

  // How far the mesh lets the bot go from `at` along `direction`, up to `reach`.
  float Room(Vec3 at, Vec3 direction, float reach) const {
    const auto hit = Engine::Navigation::Raycast(at, at + direction * reach, feet_);
    return hit ? Flat(hit->position, at) : reach;
  }

  // Pushes the stick so that the feet go along `direction` in the world, whichever way the view faces.
  // A step onto a known track is not taken.
  void Move(const LevelView& view, Hands& hands, Vec3 direction) const {
    const Vec3 at = view.player.GetTransform()->Position();
    for (const Track& track : tracks_) {
      const float beside = Beside(track, at);
      const float outward = beside >= 0 ? 1.f : -1.f;
      const float inward = -glm::dot(direction, track.Side()) * outward;
      if (std::abs(beside) < track.halfWidth + 1.5f && inward > 0)
        direction += track.Side() * outward * inward;
    }
    const Vec3 forward = FlatDirection(Vec3(0), view.Eye().Forward());
    const Vec3 right{forward.z, 0, -forward.x};
    hands.Stick({glm::dot(direction, right), glm::dot(direction, forward)});
  }

  // Steps away from the zombies that press: the way back along the trail if it leads away from them, else
  // whichever open way is furthest from them, checked on the mesh for room.
  void BackOff(const LevelView& view, Hands& hands, Vec3 at, const std::vector<Seen>& seen,
               const std::vector<Seen>& warned) {
    Vec3 away{0};
    // A boss pressing: the bot backs away on a longer view, into the open, since it has the longer fight.
    bool boss = false;
    for (const auto* list : {&seen, &warned}) {
      for (const Seen& one : *list) {
        if (one.distance > kCrowd * 1.5f) continue;
        away -= FlatDirection(at, one.at) / std::max(one.distance, 0.5f);
        boss = boss || TooClose(*one.enemy) >= kBossDistance;
      }
    }
    if (glm::length(away) < 1e-4f) away = -FlatDirection(Vec3(0), view.Eye().Forward());
    away = glm::normalize(away);
    // The trail's point a few steps back: the way the bot came is known to be open.
    std::optional<Vec3> back;
    for (auto it = trail_.rbegin(); it != trail_.rend(); ++it) {
      if (Flat(*it, at) > 2.5f) {
        back = *it;
        break;
      }
    }
    // Backing off with the feet going nowhere, held by clutter or a body the mesh does not know: that way is
    // given up for a while, and the bot goes round instead of standing under the blows.
    wayBlockedFor_ -= view.deltaTime;
    if (!backingFrom_ || Flat(*backingFrom_, at) > 0.3f) backingFrom_ = at, backingStill_ = 0;
    backingStill_ += view.deltaTime;
    if (backingStill_ > kCaughtSeconds && glm::length(backingWay_) > 0) {
      blockedWay_ = backingWay_, wayBlockedFor_ = kBlockedWaySeconds, backingStill_ = 0;
    }
    // Backed into a corner, straight away leads nowhere: the way out is round the side of what presses.
    const bool cornered = boss && Room(at, away, kOpenAhead) < kRoomAhead * 1.5f;
    Vec3 best{0}, roomiest{0};
    float bestScore = -1e9f, mostRoom = 0;
    constexpr int kWays = 16;
    for (int i = 0; i < kWays; ++i) {
      const float angle = 2 * std::numbers::pi_v<float> * i / kWays;
      const Vec3 way{std::sin(angle), 0, std::cos(angle)};
      const float room = Room(at, way, kRoomAhead);
      if (room > mostRoom) mostRoom = room, roomiest = way;
      if (room < kLeastRoom) continue;
      // A way that opens out beyond the first steps, not into a corner where a big one would pin the bot.
      float open = Room(at, way, kOpenAhead);
      // A narrow way, a tunnel or a passage, may end in a wall as well: no way out of a corner.
      if (cornered) {
        const Vec3 end = at + way * open, side{way.z, 0, -way.x};
        if (Room(end, side, kOpenAhead) + Room(end, -side, kOpenAhead) < kOpenAhead * 0.5f) open *= 0.3f;
      }
      open /= kOpenAhead;
      float score = cornered ? (1 - std::abs(glm::dot(way, away))) + open * 3
                             : glm::dot(way, away) * 2 + room / kRoomAhead + (boss ? open * 1.5f : 0);
      if (back && !cornered) score += glm::dot(way, FlatDirection(at, *back));
      // Never toward a zombie that is close.
      for (const auto* list : {&seen, &warned})
        for (const Seen& one : *list)
          if (one.distance < kCrowd && glm::dot(way, FlatDirection(at, one.at)) > 0.7f) score -= 5;
      if (wayBlockedFor_ > 0 && glm::dot(way, blockedWay_) > 0.7f) score -= 4;
      if (score > bestScore) bestScore = score, best = way;
    }
    state_ = "backing off";
    // Hemmed in on every side: the least narrow way, rather than standing still.
    if (bestScore <= -1e8f) best = roomiest;
    backingWay_ = best;
    if (glm::length(best) < 1e-4f) {
      hands.Stick({0, 0});
      return;
    }
    Move(view, hands, best);
  }

  // The way along the mesh's path to `goal`: its next bend, past the one underfoot.
  Vec3 NextBend(Vec3 at, Vec3 goal) {
    const Engine::NavMeshPath path = Engine::Navigation::CalculatePath(at, goal, feet_);
    pathStatus_ = path.status;
    for (const Vec3& corner : path.corners)
      if (Flat(corner, at) > 0.4f) return corner;
    return goal;
  }

  // Walks the path to `goal`. Looking, the view turns toward the next bend and the feet go once it faces
  // it; otherwise the feet follow the path whichever way the view faces.
  void Go(const LevelView& view, Hands& hands, Vec3 at, Vec3 goal, bool look) {
    // Caught on a corner that the path cuts closer than the body passes: a step aside, then on.
    if (!goingFrom_ || Flat(*goingFrom_, at) > 0.3f) goingFrom_ = at, goingStill_ = 0;
    if (sidestep_ > 0) {
      sidestep_ -= view.deltaTime;
      Move(view, hands, sidestepWay_);
      return;
    }
    const Vec3 next = NextBend(at, goal);
    if (goingStill_ > kCaughtSeconds) {
      const Vec3 ahead = FlatDirection(at, next);
      const Vec3 left{-ahead.z, 0, ahead.x};
      sidestepLeft_ = !sidestepLeft_;
      sidestepWay_ = sidestepLeft_ ? left : -left;
      if (Room(at, sidestepWay_, kRoomAhead) < kLeastRoom) sidestepWay_ = -sidestepWay_;
      sidestepWay_ = glm::normalize(sidestepWay_ - ahead * 0.5f);
      sidestep_ = kSidestepSeconds, goingStill_ = 0;
      Move(view, hands, sidestepWay_);
      return;
    }
    detail_ = fmt::format(" to {:.1f} {:.1f} {:.1f} by {:.1f} {:.1f}{}, turn {:.0f}", goal.x, goal.y, goal.z,
                          next.x, next.z,
                          pathStatus_ == Engine::PathStatus::Complete  ? ""
                          : pathStatus_ == Engine::PathStatus::Partial ? " (part way)"
                                                                       : " (no path)",
                          Aimer::Error(view, {next.x, view.Eye().Position().y - 0.3f, next.z}).x);
    if (!look) {
      goingStill_ += view.deltaTime;
      Move(view, hands, FlatDirection(at, next));
      return;
    }
    const Vec3 sightPoint{next.x, view.Eye().Position().y - 0.3f, next.z};
    aimer_.Toward(view, hands, sightPoint, &path_, 8);
    if (std::abs(Aimer::Error(view, sightPoint).x) > 60) {
      hands.Stick({0, 0});
      return;
    }
    goingStill_ += view.deltaTime;
    Move(view, hands, FlatDirection(at, next));
  }

  // Nothing to shoot and nowhere pointed at: a look all round, then a walk into the open way least walked.
  void Explore(const LevelView& view, Hands& hands, Vec3 at) {
    if (hitUnseen_ > 0) lookedRound_ = std::max(lookedRound_, 360.f);
    if (lookedRound_ < 360) {
      state_ = "looking round";
      aimer_.Rest();
      hands.Stick({0, 0});
      const float step = Aimer::kTurnDegreesPerSecond * 0.5f * view.deltaTime;
      TurnBy(view, hands, step);
      lookedRound_ += step;
      return;
    }
    sinceMoved_ += view.deltaTime;
    exploring_ += view.deltaTime;
    if (explore_ &&
        (Flat(*explore_, at) < 1.5f || exploring_ > kExploreSeconds || sinceMoved_ > kStuckSeconds)) {
      // Reached, given up or stuck: the place counts as seen, and another look round comes first.
      ++visits_[Cell(*explore_)];
      if (sinceMoved_ > kStuckSeconds) visits_[Cell(*explore_)] += 3;
      explore_.reset();
      lookedRound_ = 180;
    }
    if (!explore_) {
      explore_ = PickExploration(at);
      exploring_ = 0, sinceMoved_ = 0;
      if (!explore_) {
        lookedRound_ = 0;
        return;
      }
    }
    state_ = "exploring";
    Go(view, hands, at, *explore_, true);
  }

  std::optional<Vec3> PickExploration(Vec3 at) const {
    std::optional<Vec3> best;
    float bestScore = -1e9f;
    constexpr int kWays = 16;
    for (int i = 0; i < kWays; ++i) {
      const float angle = 2 * std::numbers::pi_v<float> * (i + 0.5f * (visits_.size() % 2)) / kWays;
      const Vec3 way{std::sin(angle), 0, std::cos(angle)};
      const float room = Room(at, way, kExploreReach);
      if (room < kCell * 0.75f) continue;
      const Vec3 end = at + way * (room - 0.5f);
      const auto found = visits_.find(Cell(end));
      const int visits = found == visits_.end() ? 0 : found->second;
      const float score = room / kExploreReach - visits * 0.6f;
      if (score > bestScore) bestScore = score, best = end;
    }
    return best;
  }

  void TurnBy(const LevelView& view, Hands& hands, float degrees) {
    const auto* controller = view.player.GetInputController();
    const float perPixel =
        std::max(0.001f, (controller ? controller->cameraRotationXRatio : 0.3f) * 0.03f *
                             view.camera.cameraSwingSpeed * view.camera.swingSpeedHorizontal);
    hands.Drag({degrees / perPixel, 0});
  }

  Aimer aimer_;
  Engine::AreaMask feet_;
  Engine::PathStatus pathStatus_ = Engine::PathStatus::Complete;
  int path_ = 0, escort_ = 0;
  EMission mission_ = EMission::NONE;
  std::string state_ = "starting", detail_;
  float health_ = 0, clock_ = 0;
  float sinceMedkit_ = kMedkitSeconds, hitUnseen_ = 0;
  std::map<const Enemy*, Memory> memory_;
  std::map<const Kestrune::SceneSubway*, Vec3> trains_;
  std::vector<Track> tracks_;
  std::map<const Enemy*, float> ignored_;
  const Enemy* blockedTarget_ = nullptr;
  float blockedFor_ = 0;
  const Enemy* warnedTarget_ = nullptr;
  float warnedFor_ = 0;
  std::deque<Vec3> trail_;
  std::map<std::pair<int, int>, int> visits_;
  std::optional<Vec3> moved_, explore_, escortAt_;
  float escortStill_ = 0;
  float sinceMoved_ = 0, exploring_ = 0, lookedRound_ = 0, sweep_ = 0;
  std::optional<Vec3> goingFrom_;
  const Kestrune::ArmorBox* crate_ = nullptr;
  float sinceSwap_ = 0, sinceReload_ = 0;
  float goingStill_ = 0, sidestep_ = 0;
  std::optional<Vec3> backingFrom_;
  Vec3 backingWay_{0}, blockedWay_{0};
  float backingStill_ = 0, wayBlockedFor_ = 0;
  Vec3 sidestepWay_{0};
  bool sidestepLeft_ = false;
  bool sweepRight_ = true, atCannon_ = false;
};

const StrategyRegistration kGround{{
    .name = "ground",
    .priority = 0,
    .fits = [](const DataCenter::CheckpointData&) { return true; },
    .make = [] { return std::make_unique<GroundStrategy>(); },
}};

}  // namespace
}  // namespace Playtest
