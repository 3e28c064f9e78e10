// Races: hold the left or right pad to steer round the crashes ahead into the clearest lane, and press the
// shock wave once zombies cling. What lies ahead is seen at a driver's distance and acted on after a
// driver's moment of noticing it, a few times a second, never frame by frame.
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include <fmt/core.h>

#include "engine/physics/Collider.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/racing/InRacingPage.h"
#include "game/racing/RacingCarInfo.h"
#include "game/racing/RacingObstacleInfo.h"
#include "game/racing/RacingSceneManager.h"
#include "game/racing/RacingZombieInfo.h"
#include "playtest/Hands.h"
#include "playtest/LevelStrategy.h"

namespace Playtest {
namespace {

using Engine::Vec2;
using Engine::Vec3;
using RacingMode::ObstacleEnum;
using RacingMode::RacingCarInfo;
using RacingMode::RacingObstacleInfo;

// A driver reads the road this far ahead and takes this long to act on what comes into view.
constexpr float kSightMetres = 110;
constexpr float kReactionSeconds = 0.35f;
// How often the chosen lane is thought over.
constexpr float kDecisionSeconds = 0.25f;
// The pads are let go this close to the lane, since the car drifts on as the wheel comes back.
constexpr float kLaneTolerance = 0.5f;
constexpr float kLeadSeconds = 0.35f;
// Lanes kept clear of the side walls.
constexpr float kWidestLane = 9.5f;
constexpr float kLaneStep = 0.5f;
constexpr float kCarHalfWidth = 1.2f, kClearance = 0.8f;

// Standing zombies give chase once the car has passed within this reach of them; it pays to go wide.
constexpr float kChaseReach = 12.5f;
// Riders are thrown off by a ramp's landing when the shock wave is not ready.
constexpr float kRampReach = 3;

struct Block {
  float x, halfWidth, ahead;
  bool seen;
};

struct Seen {
  float x, ahead;
};

class RacingStrategy final : public LevelStrategy {
 public:
  void Drive(const RaceView& view, Hands& hands) override {
    RacingCarInfo* car = view.race.Car.Get();
    if (!car) return;
    clock_ += view.deltaTime;
    const Vec3 at = car->Owner().Position();
    if (car->hp < health_ - 9) ++crashes_;
    x_ = at.x, z_ = at.z, health_ = car->hp;

    NoticeBlocks(view.race, at);
    riders_ = static_cast<int>(std::count_if(car->AttachZombies.begin(), car->AttachZombies.end(),
                                             [](const auto& zombie) { return static_cast<bool>(zombie); }));
    wantRamp_ = riders_ > 0 && view.page.coolDown > 0;
    if (clock_ >= nextDecision_) {
      nextDecision_ = clock_ + kDecisionSeconds;
      lane_ = ChooseLane(at.x);
    }

    // Zombies on the car bite until thrown off: the shock wave, as soon as it is ready.
    if (riders_ > 0 && view.page.coolDown <= 0 && !hands.Tapping()) {
      if (Engine::Object* skill = view.page.Owner().Find("Skill"); skill && hands.Tap(*skill)) {
        ++shocks_;
        return;
      }
    }

    const float drifting = at.x + car->Speed.x * kLeadSeconds;
    const float off = lane_ - drifting;
    if (std::abs(off) < kLaneTolerance) {
      hands.Release();
    } else if (Engine::Object* pad = view.page.Owner().Find(off < 0 ? "Left" : "Right")) {
      if (const auto* rect = Engine::RectTransform::Of(*pad)) hands.Hold(rect->ScreenRect().Center());
    }
  }

  std::string Where() const override {
    return fmt::format(
        "racing at {:.0f} m, x {:.1f} toward {:.1f}, health {:.0f}, {} crashes, {} shock waves", z_, x_,
        lane_, health_, crashes_, shocks_);
  }

 private:
  // The crashes ahead; each counts once it has been in sight for a driver's reaction time.
  void NoticeBlocks(const RacingMode::RacingSceneManager& race, Vec3 at) {
    blocks_.clear();
    for (const auto& ref : race.Obstacles) {
      const RacingObstacleInfo* obstacle = ref.Get();
      if (!obstacle || obstacle->Type != ObstacleEnum::Block || !obstacle->Owner().IsActive()) continue;
      const Engine::Object& owner = obstacle->Owner();
      const float ahead = owner.Position().z - at.z;
      if (ahead < -3 || ahead > kSightMetres) continue;
      auto& since = firstSeen_[&owner];
      if (since == 0) since = clock_;
      Vec2 size{2, 4};
      if (obstacle->ObstacleTrigger) {
        const Vec3 box = obstacle->ObstacleTrigger->Size() * owner.WorldScale();
        size = {box.x, box.z};
      }
      const float halfWidth = (std::abs(owner.Right().x) * size.x + std::abs(owner.Forward().x) * size.y) / 2;
      blocks_.push_back({owner.Position().x, halfWidth, ahead, clock_ - since >= kReactionSeconds});
    }
    ramps_.clear();
    for (const auto& ref : race.Obstacles) {
      const RacingObstacleInfo* obstacle = ref.Get();
      if (!obstacle || obstacle->Type != ObstacleEnum::Springboard || !obstacle->Owner().IsActive()) continue;
      const float ahead = obstacle->Owner().Position().z - at.z;
      if (ahead > 5 && ahead < kSightMetres) ramps_.push_back({obstacle->Owner().Position().x, ahead});
    }
    standing_.clear();
    for (const auto& ref : race.Zombies) {
      const RacingMode::RacingZombieInfo* zombie = ref.Get();
      if (!zombie || !zombie->Owner().IsActive() ||
          zombie->State != RacingMode::RacingZombieState::WANDERING ||
          zombie->Type != RacingMode::RacingZombieType::Idle)
        continue;
      const float ahead = zombie->Owner().Position().z - at.z;
      if (ahead > 0 && ahead < kSightMetres) standing_.push_back({zombie->Owner().Position().x, ahead});
    }
  }

  // The lane that keeps furthest from the crashes ahead, the nearer ones weighing most, and then the one
  // that needs the least steering.
  float ChooseLane(float x) const {
    float best = lane_, bestCost = 1e9f;
    for (float lane = -kWidestLane; lane <= kWidestLane + 0.01f; lane += kLaneStep) {
      float cost = std::abs(lane - x) * 0.15f;
      for (const Block& block : blocks_) {
        if (!block.seen) continue;
        const float gap = std::abs(lane - block.x) - block.halfWidth - kCarHalfWidth;
        if (gap < kClearance) cost += (kClearance - gap + 1) * (kSightMetres - block.ahead + 10);
        // A lane far across the road cannot be reached before a near crash.
        const float reach = std::max(0.f, block.ahead) / 40 * RacingCarInfo::kSteerRate * 4;
        if (std::abs(lane - x) > reach + 2 && block.ahead < 25) cost += 50;
      }
      for (const Seen& zombie : standing_) {
        const float gap = std::abs(lane - zombie.x);
        if (gap < kChaseReach)
          cost += (kChaseReach - gap) * (2 + 2 * (kSightMetres - zombie.ahead) / kSightMetres);
      }
      if (wantRamp_) {
        for (const Seen& ramp : ramps_) {
          if (std::abs(lane - ramp.x) < kRampReach) cost -= 40;
        }
      }
      if (cost < bestCost) best = lane, bestCost = cost;
    }
    return best;
  }

  float clock_ = 0, nextDecision_ = 0;
  float lane_ = 0, x_ = 0, z_ = 0, health_ = 1e9f;
  int shocks_ = 0, crashes_ = 0;
  std::vector<Block> blocks_;
  std::vector<Seen> ramps_, standing_;
  int riders_ = 0;
  bool wantRamp_ = false;
  std::map<const Engine::Object*, float> firstSeen_;
};

const StrategyRegistration kRacing{{
    .name = "racing",
    .priority = 2,
    .fits =
        [](const DataCenter::CheckpointData& level) {
          return level.Type == DataCenter::CheckpointType::RACING;
        },
    .make = [] { return std::make_unique<RacingStrategy>(); },
}};

}  // namespace
}  // namespace Playtest
