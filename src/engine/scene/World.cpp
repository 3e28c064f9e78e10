/*
 * Drives one run's scene frame by frame: makes the repeating component calls, resumes routines and
 * delayed calls, and destroys what was queued. Running components sit as raw pointers in one list
 * per kind of call; a pass works on a snapshot of its list, then compacts it. Tasks are checked
 * against their owner when due and erased after the pass. Destroyed objects stay buried until the
 * lists have been compacted and ended tasks erased, an order that RunDestruction and Clear must
 * keep.
 */
#include "engine/scene/World.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

// Game time is added up frame by frame in floats; a wait that is due within this is due.
constexpr double kTimeTolerance = 1e-5;

GameClock& Clock() { return RunState<GameClock>(); }

}  // namespace

struct World::TaskEntry : Task {
  Lifetime owner;
  const Referable* ownerAddress = nullptr;
  // A routine of an object or component stops once that object has gone inactive.
  bool gated = false;
  Ref<Object> gate;
  // The object's count when the routine began. Being active is not enough: an object switched off
  // and on again between two checks has another count, so its old routine still ends.
  uint32_t gateDeactivations = 0;
  std::optional<Routine> routine;
  Action action;
  Wait wait;
  double dueTime = 0;
  int waitFrame = 0;

  void Await(Wait next) {
    wait = next;
    dueTime = Clock().now + next.seconds;
    waitFrame = Clock().frameCount;
  }

  bool IsDue(bool endOfFrame) const {
    if ((wait.kind == Wait::Kind::EndOfFrame) != endOfFrame) return false;
    // An `EndOfFrame` wait may end in the frame it began in; other waits need a later one, so even
    // a wait of 0 s lets a frame go by.
    if (endOfFrame) return waitFrame <= Clock().frameCount;
    // With a due time of 2.5, a clock at 2.499995 is late enough, as the tolerance takes it to
    // 2.500005.
    return waitFrame < Clock().frameCount && Clock().now + kTimeTolerance >= dueTime;
  }

  // A delayed call is not gated, so it still runs while its owner's object is inactive; here only
  // the owner's end calls it off.
  bool IsWanted() const {
    if (!owner.IsAlive()) return false;
    if (!gated) return true;
    const Object* object = gate.Get();
    return object && object->IsActive() && object->deactivations_ == gateDeactivations;
  }
};

World::World() : stage_(new Object("Stage")), shelf_(new Object("Templates")) {
  stage_->isHolder_ = true;
  stage_->active_ = true;
  shelf_->isHolder_ = true;
  lists_[kFirstFrame].call = Component::kFirstFrameCall;
  lists_[kFixedStep].call = Component::kFixedStepCall;
  lists_[kFrame].call = Component::kFrameCall;
  lists_[kAfterFrame].call = Component::kAfterFrameCall;
}

World::~World() { Clear(); }

World& World::Get() { return RunState<World>(); }

World* World::Find() { return FindRunState<World>(); }

void World::List(Component& component) {
  for (CallList& list : lists_) {
    if (list.call == Component::kFirstFrameCall && component.started_) continue;
    // `listedCalls_` keeps a component from entering a list twice, as when it stops and starts
    // again before `Compact` has dropped it.
    if ((component.unusedCalls_ | component.listedCalls_) & list.call) continue;
    component.listedCalls_ |= list.call;
    list.entries.push_back(&component);
  }
}

void World::RunFirstFrame() {
  CallList& list = lists_[kFirstFrame];
  // Calls may list further components, which would break a loop over `entries` itself; those wait
  // for the next pass.
  for (const std::vector<Component*> snapshot = list.entries; Component * component : snapshot) {
    if (!component->running_ || component->started_) continue;
    // Set before the call, so that one that throws is logged once and not made again.
    component->started_ = true;
    try {
      component->OnFirstFrame();
    } catch (const std::exception& error) {
      Log::Error("{}: {}", DescribeOwner(*component), error.what());
    }
  }
  Compact(list);
}

void World::RunCalls(ListIndex index, void (Component::*call)()) {
  CallList& list = lists_[index];
  for (const std::vector<Component*> snapshot = list.entries; Component * component : snapshot) {
    // A component gets no repeating call before its `OnFirstFrame`, and one that an earlier call
    // in this pass stopped is passed over.
    if (!component->running_ || !component->started_ || (component->unusedCalls_ & list.call)) continue;
    try {
      (component->*call)();
    } catch (const std::exception& error) {
      Log::Error("{}: {}", DescribeOwner(*component), error.what());
    }
  }
  Compact(list);
}

void World::Compact(CallList& list) {
  std::erase_if(list.entries, [&list](Component* component) {
    const bool done = list.call == Component::kFirstFrameCall ? component->started_ : false;
    if (component->running_ && !done && !(component->unusedCalls_ & list.call)) return false;
    // Without this, `List` would take the component for still listed and never add it again.
    component->listedCalls_ &= ~list.call;
    return true;
  });
}

Ref<Task> World::StartRoutine(const Referable& owner, Routine routine) {
  auto task = std::make_unique<TaskEntry>();
  task->owner = owner.GetLifetime();
  task->ownerAddress = &owner;
  if (const auto* component = dynamic_cast<const Component*>(&owner)) {
    task->gate = &component->Owner();
  } else if (const auto* object = dynamic_cast<const Object*>(&owner)) {
    task->gate = const_cast<Object*>(object);
  }
  if (task->gate) {
    if (!task->gate->IsActive()) return nullptr;
    task->gated = true;
    task->gateDeactivations = task->gate->deactivations_;
  }
  task->routine.emplace(std::move(routine));
  // Stays valid when the first step starts more tasks: `tasks_` may then move its pointers, but
  // not the entries.
  TaskEntry& started = *task;
  tasks_.push_back(std::move(task));
  // Its first step may have switched its own object off.
  if (Resume(started) && !started.IsWanted()) started.Stop();
  return started.IsAlive() ? Ref<Task>(&started) : nullptr;
}

Ref<Task> World::StartDelay(const Referable& owner, float seconds, Action action) {
  auto task = std::make_unique<TaskEntry>();
  task->owner = owner.GetLifetime();
  task->ownerAddress = &owner;
  task->action = std::move(action);
  task->Await(Seconds(seconds));
  Ref<Task> started(task.get());
  tasks_.push_back(std::move(task));
  return started;
}

// Runs the task to its next wait, or ends it. False once it has ended.
bool World::Resume(TaskEntry& task) {
  try {
    if (task.routine) {
      Wait next;
      if (task.routine->Resume(next)) {
        task.Await(next);
        return task.IsAlive();
      }
    } else {
      // The action is moved out and the task ended first, so the task already counts as ended
      // while its action runs.
      const Action action = std::move(task.action);
      task.Stop();
      action();
    }
  } catch (const std::exception& error) {
    Log::Error("A routine of {} failed: {}",
               task.owner.IsAlive() ? DescribeOwner(*task.ownerAddress) : "a gone owner", error.what());
  }
  task.Stop();
  return false;
}

void World::RunTasks(bool endOfFrame) {
  // Tasks started meanwhile have already run to their first wait; they are not due before the next frame.
  const size_t count = tasks_.size();
  // Indexed, since resumed tasks may append to `tasks_`; entries are erased only after the loop,
  // so positions hold.
  for (size_t index = 0; index < count; ++index) {
    TaskEntry& task = *tasks_[index];
    if (!task.IsAlive() || !task.IsDue(endOfFrame)) continue;
    if (!task.IsWanted()) {
      task.Stop();
      continue;
    }
    Resume(task);
  }
  std::erase_if(tasks_, [](const auto& task) { return !task->IsAlive(); });
}

void World::RunDestruction() {
  // The size is read anew each time, so objects queued by destruction calls go in this same pass.
  for (size_t index = 0; index < doomed_.size(); ++index) {
    if (Object* object = doomed_[index].Get()) object->DestroyNow();
  }
  doomed_.clear();
  // Ended routines go before the objects they may point into.
  std::erase_if(tasks_, [](const auto& task) { return !task->IsAlive(); });
  // The lists hold raw pointers, so stopped components must leave them before the buried ones are
  // freed.
  for (CallList& list : lists_) Compact(list);
  buriedComponents_.clear();
  buried_.clear();
}

void World::Clear() {
  // Destruction calls may make new objects; those go too, up to a point.
  for (int round = 0; round < 8 && stage_->ChildCount() > 0; ++round) {
    for (Object* object : stage_->Children()) object->DestroyNow();
  }
  for (Object* object : shelf_->Children()) object->DestroyNow();
  templates.clear();
  pendingScene.reset();
  // Stopped after the objects are destroyed, so that tasks started by their destruction calls end
  // as well.
  for (const auto& task : tasks_) task->Stop();
  tasks_.clear();
  doomed_.clear();
  for (CallList& list : lists_) Compact(list);
  buriedComponents_.clear();
  buried_.clear();
}

std::string DescribeOwner(const Referable& owner) {
  if (const auto* component = dynamic_cast<const Component*>(&owner)) {
    return fmt::format("{} ({})", component->Owner().Path(), component->GetType().name);
  }
  if (const auto* object = dynamic_cast<const Object*>(&owner)) return object->Path();
  return "a run-long service";
}

}  // namespace Engine
