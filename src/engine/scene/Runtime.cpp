/*
 * Sets up the state of one run, advances it a frame at a time and tears it down. A step first
 * moves the clock on, then calls the world's stages and raises the phases in a fixed order, with
 * zero or more fixed steps between the first-frame calls and the frame itself.
 */
#include "engine/scene/Runtime.h"

#include <stdexcept>

#include "engine/content/Content.h"
#include "engine/core/Frame.h"
#include "engine/core/Random.h"
#include "engine/core/RunState.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"

namespace Engine {
namespace {

Runtime* current = nullptr;
bool ending = false;

void Raise(Phase phase) { During(phase).Raise(); }

}  // namespace

Runtime::Runtime(const RuntimeSettings& settings) {
  if (current) throw std::logic_error("only one run at a time");
  Content::SetFolder(settings.contentFolder);
  Random() = RandomSource(settings.seed);
  WallClock::SetSource(settings.wallClock);
  static_cast<DeviceInfo&>(Device()) = settings.device;
  Device().saveFolder = settings.saveFolder;
  RunState<GameClock>() = GameClock{};
  try {
    Prefs::Open(settings.saveFolder);
  } catch (...) {
    // No destructor runs when a constructor throws, so the state set so far is undone here.
    Detail::EndRunState();
    WallClock::SetSource({});
    throw;
  }
  World::Get();
  current = this;
}

Runtime::~Runtime() {
  ending = true;
  // The objects go while the prefs are still open, so that what they store as they are destroyed
  // is committed below.
  if (World* world = World::Find()) world->Clear();
  Prefs::Commit();
  Prefs::Close();
  Detail::EndRunState();
  WallClock::SetSource({});
  ending = false;
  current = nullptr;
}

void Runtime::Step(float seconds) {
  World& world = World::Get();
  GameClock& clock = RunState<GameClock>();
  // Limited before scaling, so a long stall is not simulated in full.
  clock.unscaledDelta = std::clamp(seconds, 0.f, Time::kLongestFrame);
  clock.delta = clock.unscaledDelta * clock.scale;
  clock.unscaledNow += clock.unscaledDelta;
  clock.now += clock.delta;
  ++clock.frameCount;

  Raise(Phase::Input);
  Raise(Phase::Pointers);
  Scenes::Advance();
  Raise(Phase::Loading);
  world.RunFirstFrame();
  Raise(Phase::FirstFrame);

  // Steps are counted in double precision so that fifty of them make one second exactly.
  clock.sinceFixedStep += clock.delta;
  // With 0.05 gathered and a step of 0.02, two steps run and 0.01 is carried over. The tolerance
  // lets a step run when rounding leaves the sum just short of one.
  while (clock.sinceFixedStep + 1e-7 >= Time::kFixedStep) {
    clock.sinceFixedStep = std::max(0.0, clock.sinceFixedStep - Time::kFixedStep);
    clock.inFixedStep = true;
    world.RunFixedStep();
    Raise(Phase::FixedStep);
    Raise(Phase::Physics);
    clock.inFixedStep = false;
  }

  world.RunFrame();
  Raise(Phase::Frame);
  world.RunTasks(false);
  Raise(Phase::Routines);
  Raise(Phase::Tweens);
  Raise(Phase::Navigation);
  Raise(Phase::Animation);
  Raise(Phase::Aim);
  Raise(Phase::Reach);
  world.RunAfterFrame();
  Raise(Phase::AfterFrame);
  Raise(Phase::Effects);
  world.RunTasks(true);
  Raise(Phase::EndOfFrame);
  Raise(Phase::Destruction);
  world.RunDestruction();
  Prefs::Commit();
  Raise(Phase::Commit);
}

bool Runtime::IsEnding() { return ending; }

}  // namespace Engine
