#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace DataCenter {
struct CheckpointData;
}
namespace Engine {
class Camera;
class Object;
}  // namespace Engine

namespace Kestrune {
class GameScene;
class Player;
class BaseCameraScript;
}  // namespace Kestrune
namespace RacingMode {
class RacingSceneManager;
}
class InRacingPage;

namespace Playtest {

class Hands;

// What the bot sees of a running level in one frame. It reads; it never writes.
struct LevelView {
  Kestrune::GameScene& level;
  Kestrune::Player& player;
  Kestrune::BaseCameraScript& camera;
  float deltaTime;

  // The camera the level is seen through, and the object that carries it: the rig holds it below itself.
  const Engine::Camera* Lens() const;
  const Engine::Object& Eye() const;
};

// What the bot sees of a race in one frame: the road, the car and the racing screen. It reads; it never
// writes.
struct RaceView {
  RacingMode::RacingSceneManager& race;
  InRacingPage& page;
  float deltaTime;
};

// How the bot plays one kind of level, frame by frame, through its hands alone. The pages around play
// (dialogues, tutorials, the end of the level) are dealt with before this is asked.
class LevelStrategy {
 public:
  virtual ~LevelStrategy() = default;
  // Called on every frame of play on foot.
  virtual void Play(const LevelView&, Hands&) {}
  // Called on every frame of a race.
  virtual void Drive(const RaceView&, Hands&) {}
  // Where play stands, in a few words, for the line that reports a failure.
  virtual std::string Where() const = 0;
};

// A kind of level and the strategy that plays it. Each strategy's file registers its own with a static
// `StrategyRegistration`; the most specific one that fits a level is used.
struct StrategyKind {
  std::string name;
  // Higher wins among those that fit; the ground strategy, which fits anything, is 0.
  int priority = 1;
  std::function<bool(const DataCenter::CheckpointData&)> fits;
  std::function<std::unique_ptr<LevelStrategy>()> make;
};

struct StrategyRegistration {
  explicit StrategyRegistration(StrategyKind kind);
};

// The strategy for a level, or none if nothing fits it.
const StrategyKind* StrategyFor(const DataCenter::CheckpointData& level);

}  // namespace Playtest
