// Races: hold the left or right pad to follow a line through the road ahead that misses the crashes, passes
// the standing packs on the far side or runs one of them over, and takes a ramp when zombies cling; press the
// shock wave when a ramp will not come soon enough. What lies ahead is seen at a driver's distance and acted
// on after a driver's moment of noticing it, a few times a second, never frame by frame.
#include <algorithm>
#include <array>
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
constexpr float kSightMetres = 130;
constexpr float kReactionSeconds = 0.35f;
// How often the line is thought over.
constexpr float kDecisionSeconds = 0.25f;
// The pads are let go this close to the line, since the car drifts on as the wheel comes back.
constexpr float kLaneTolerance = 0.5f;
constexpr float kLeadSeconds = 0.35f;

// The line is planned as where the car should be across the road at each of these moments ahead, each a
// step of this much across from the last at most: a little under the car's full sideways speed, since the
// wheel takes a moment to turn.
constexpr float kSliceSeconds = 0.2f;
constexpr float kShiftPerSlice = 1.6f;
// The slice of the plan that the wheel is turned toward now.
constexpr int kAimSlice = 2;
// Lines kept clear of the side walls.
constexpr float kWidestLane = 11.5f;
constexpr float kLaneStep = 0.5f;
constexpr int kLanes = static_cast<int>(2 * kWidestLane / kLaneStep) + 1;
constexpr float kCarHalfWidth = 1.2f, kCarHalfLength = 2.4f, kClearance = 1.2f;

// Standing zombies leap on when the car passes within this reach of them, and a car aimed this straight at
// one runs it over.
constexpr float kChaseReach = 14;
constexpr float kRunOverReach = 0.9f;
// Riders are thrown off by a ramp's landing; one taken within this of its middle counts. The car is in the
// air for this long.
constexpr float kRampReach = 3, kFlightSeconds = 1.15f;

// A rider bites first a second and a half after it leaps on; a ramp this soon on the line is waited for.
constexpr float kShockWaitSeconds = 0.9f, kRampWaitSeconds = 2.2f;

// What the plan weighs: a crash, by how much it hurts; a zombie let on, less while the shock wave would throw
// it off; a ramp taken with riders on board; and steering.
constexpr float kCrashCost = 40, kCrashCostPerHurt = 4;
constexpr float kRiderCost = 60, kShockedRiderCost = 20;
constexpr float kRampGain = 40, kSteerCost = 0.4f, kLaterSteering = 0.3f;

struct Block {
  float x, halfWidth, z, halfLength, hurt;
};

struct Seen {
  float x, z;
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

    Notice(view.race, at);
    riders_ = static_cast<int>(std::count_if(car->AttachZombies.begin(), car->AttachZombies.end(),
                                             [](const auto& zombie) { return static_cast<bool>(zombie); }));
    if (riders_ == 0) riddenFor_ = 0;
    riddenFor_ += riders_ > 0 ? view.deltaTime : 0;
    // Worth more the more riders there are to throw off, and the longer the shock wave is away.
    rampGain_ = kRampGain * riders_ * (view.page.coolDown > kShockWaitSeconds ? 1 : 0.3f);
    riderCost_ = riders_ == 0 && view.page.coolDown <= 0 ? kShockedRiderCost : kRiderCost;
    if (clock_ >= nextDecision_) {
      nextDecision_ = clock_ + kDecisionSeconds;
      lane_ = PlanLine(at.x + car->Speed.x * kSliceSeconds, at.z, std::max(car->Speed.z, 15.f));
    }

    // Zombies on the car bite until thrown off. A ramp on the line ahead throws them off for nothing; else
    // the shock wave, which goes on zapping for a while, so that the rest of a pack that leaps on after the
    // first is caught by it too. With one rider it waits a moment for the others, but not for the first bite.
    const bool rampSoon = rampAhead_ >= 0 && rampAhead_ < kRampWaitSeconds;
    const bool shockNow = riders_ >= 2 || riddenFor_ >= kShockWaitSeconds;
    if (riders_ > 0 && shockNow && !rampSoon && view.page.coolDown <= 0 && !hands.Tapping()) {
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
  // Whether a thing has been in sight for a driver's reaction time, counting from when it first came into
  // view.
  bool Noticed(const Engine::Object& thing) {
    auto& since = firstSeen_[&thing];
    if (since == 0) since = clock_;
    return clock_ - since >= kReactionSeconds;
  }

  // What lies on the road ahead and has been noticed: crashes, ramps and the zombies standing by.
  void Notice(const RacingMode::RacingSceneManager& race, Vec3 at) {
    blocks_.clear();
    ramps_.clear();
    for (const auto& ref : race.Obstacles) {
      const RacingObstacleInfo* obstacle = ref.Get();
      if (!obstacle || !obstacle->Owner().IsActive()) continue;
      const Engine::Object& owner = obstacle->Owner();
      const float ahead = owner.Position().z - at.z;
      if (ahead < -kCarHalfLength * 2 || ahead > kSightMetres || !Noticed(owner)) continue;
      if (obstacle->Type == ObstacleEnum::Springboard) {
        ramps_.push_back({owner.Position().x, owner.Position().z});
        continue;
      }
      if (obstacle->Type != ObstacleEnum::Block) continue;
      Vec2 size{2, 4};
      if (obstacle->ObstacleTrigger) {
        const Vec3 box = obstacle->ObstacleTrigger->Size() * owner.WorldScale();
        size = {box.x, box.z};
      }
      const float halfWidth = (std::abs(owner.Right().x) * size.x + std::abs(owner.Forward().x) * size.y) / 2;
      const float halfLength =
          (std::abs(owner.Right().z) * size.x + std::abs(owner.Forward().z) * size.y) / 2;
      blocks_.push_back({owner.Position().x, halfWidth, owner.Position().z, halfLength, obstacle->HurtValue});
    }
    standing_.clear();
    for (const auto& ref : race.Zombies) {
      const RacingMode::RacingZombieInfo* zombie = ref.Get();
      if (!zombie || !zombie->Owner().IsActive() ||
          zombie->State != RacingMode::RacingZombieState::WANDERING ||
          zombie->Type != RacingMode::RacingZombieType::Idle)
        continue;
      const float ahead = zombie->Owner().Position().z - at.z;
      if (ahead > 0 && ahead < kSightMetres && Noticed(zombie->Owner()))
        standing_.push_back({zombie->Owner().Position().x, zombie->Owner().Position().z});
    }
  }

  static float LaneX(int lane) { return -kWidestLane + lane * kLaneStep; }

  // What being at this place across the road costs while the car covers the road from `near` to `far`.
  float CostAt(float x, float near, float far) const {
    float cost = 0;
    for (const Block& block : blocks_) {
      if (block.z + block.halfLength + kCarHalfLength < near ||
          block.z - block.halfLength - kCarHalfLength > far)
        continue;
      const float gap = std::abs(x - block.x) - block.halfWidth - kCarHalfWidth;
      if (gap < kClearance) cost += kCrashCost + block.hurt * kCrashCostPerHurt + (kClearance - gap) * 10;
    }
    for (const Seen& zombie : standing_) {
      if (zombie.z < near || zombie.z >= far) continue;
      const float gap = std::abs(x - zombie.x);
      if (gap > kRunOverReach && gap < kChaseReach) cost += riderCost_ + (kChaseReach - gap);
    }
    return cost;
  }

  // The ramp that the car takes off from at this place across the road in this stretch of it, if any.
  const Seen* RampAt(float x, float near, float far) const {
    for (const Seen& ramp : ramps_) {
      if (ramp.z >= near && ramp.z < far && std::abs(x - ramp.x) < kRampReach) return &ramp;
    }
    return nullptr;
  }

  // The cheapest line through the road ahead, planned slice by slice from where the car will be, and the
  // place across the road that it leads to a moment from now.
  float PlanLine(float x, float z, float speed) {
    const float sliceLength = speed * kSliceSeconds;
    const int slices = std::max(kAimSlice, static_cast<int>(std::ceil(kSightMetres / sliceLength)));
    const int reach = static_cast<int>(kShiftPerSlice / kLaneStep);
    const int flight = static_cast<int>(std::ceil(kFlightSeconds / kSliceSeconds));
    constexpr float kNever = 1e9f;
    // Planned backwards: the cheapest way on from each place at each slice to the end of sight, and the
    // place and slice that way goes on from.
    std::vector<std::array<float, kLanes>> onward(slices + 1);
    std::vector<std::array<int, kLanes>> next(slices + 1), after(slices + 1);
    onward[slices].fill(0);
    for (int slice = slices - 1; slice >= 0; --slice) {
      const float near = z + slice * sliceLength, far = near + sliceLength;
      // Turning later costs more, so that the line moves over in good time rather than at the last moment.
      const float steer = kSteerCost * (1 + slice * kLaterSteering);
      for (int lane = 0; lane < kLanes; ++lane) {
        if (RampAt(LaneX(lane), near, far)) {
          // In the air nothing is hit, whatever leaps on is thrown off by the landing, and the car comes
          // down about where it took off.
          const int lands = std::min(slices, slice + flight);
          onward[slice][lane] = onward[lands][lane] - rampGain_;
          next[slice][lane] = lane, after[slice][lane] = lands;
          continue;
        }
        float best = kNever;
        int bestNext = lane;
        for (int to = std::max(0, lane - reach); to <= std::min(kLanes - 1, lane + reach); ++to) {
          const float cost = onward[slice + 1][to] + steer * std::abs(to - lane) * kLaneStep;
          if (cost < best) best = cost, bestNext = to;
        }
        onward[slice][lane] = best + CostAt(LaneX(lane), near, far);
        next[slice][lane] = bestNext, after[slice][lane] = slice + 1;
      }
    }
    int lane = std::clamp(static_cast<int>(std::lround((x + kWidestLane) / kLaneStep)), 0, kLanes - 1);
    int aimed = -1;
    rampAhead_ = -1;
    for (int slice = 0; slice < slices;) {
      if (rampAhead_ < 0 && after[slice][lane] > slice + 1) rampAhead_ = slice * kSliceSeconds;
      const int to = after[slice][lane];
      lane = next[slice][lane];
      if (aimed < 0 && to >= kAimSlice) aimed = lane;
      slice = to;
    }
    return LaneX(aimed < 0 ? lane : aimed);
  }

  float clock_ = 0, nextDecision_ = 0;
  float lane_ = 0, x_ = 0, z_ = 0, health_ = 1e9f;
  int shocks_ = 0, crashes_ = 0;
  std::vector<Block> blocks_;
  std::vector<Seen> ramps_, standing_;
  int riders_ = 0;
  // Seconds until the planned line takes a ramp, or below 0 for none in sight.
  float rampAhead_ = -1;
  float riddenFor_ = 0;
  float riderCost_ = kRiderCost, rampGain_ = 0;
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
