/*
 * Drives a component through creation, running and its end, and keeps the table of component
 * classes by name. Creation comes first, then running follows the component's own switch and its
 * object's active state, and finishing is final. Each flag is set before the call it announces, so
 * a handler that leads back here finds the new state and does not repeat the step.
 */
#include "engine/scene/Component.h"

#include <cstdio>
#include <cstdlib>

#include "engine/scene/World.h"

namespace Engine {
namespace {

// Built on first use, so classes can register during static initialisation in whatever order their
// source files run.
std::map<std::string, ComponentClass, std::less<>>& Registry() {
  static std::map<std::string, ComponentClass, std::less<>> registry;
  return registry;
}

}  // namespace

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  SyncRunning();
}

void Component::Remove() {
  Object& owner = *owner_;
  Finish();
  if (owner.driver_ == dynamic_cast<PositionDriver*>(this)) owner.SetPositionDriver(nullptr);
  auto& components = owner.components_;
  const auto found = std::find_if(components.begin(), components.end(),
                                  [this](const auto& component) { return component.get() == this; });
  // A handler run by `Finish` may have removed this component already.
  if (found == components.end()) return;
  std::unique_ptr<Component> self = std::move(*found);
  components.erase(found);
  World::Get().Bury(std::move(self));
}

Ref<Task> Component::Run(Routine routine) {
  if (!owner_->IsActive() || finished_) return nullptr;
  // Drops references that have gone empty, so the list does not grow with each run.
  std::erase_if(routines_, [](const Ref<Task>& task) { return !task; });
  Ref<Task> task = StartRoutine(*this, std::move(routine));
  if (task) routines_.push_back(task);
  return task;
}

void Component::StopRoutines() {
  for (const Ref<Task>& task : routines_) Stop(task);
  routines_.clear();
}

void Component::CreateIfDue() {
  if (created_ || finished_ || !owner_->active_) return;
  created_ = true;
  OnCreate();
}

void Component::SyncRunning() {
  const bool shouldRun = created_ && !finished_ && enabled_ && owner_->active_;
  if (shouldRun == running_) return;
  running_ = shouldRun;
  if (running_) {
    World::Get().List(*this);
    OnEnable();
  } else {
    OnDisable();
  }
}

void Component::Finish() {
  if (!finished_) {
    finished_ = true;
    StopRoutines();
    if (running_) {
      running_ = false;
      OnDisable();
    }
    if (created_) OnDestroy();
  }
  // A second call gets here too, without running the handlers again.
  Expire();
}

bool RegisterComponent(std::string_view name, ComponentClass componentClass) {
  if (!Registry().emplace(name, componentClass).second) {
    std::fprintf(stderr, "Two component classes are registered as %.*s\n", static_cast<int>(name.size()),
                 name.data());
    std::abort();
  }
  return true;
}

const ComponentClass* FindComponentClass(std::string_view name) {
  const auto found = Registry().find(name);
  return found == Registry().end() ? nullptr : &found->second;
}

const std::map<std::string, ComponentClass, std::less<>>& ComponentClasses() { return Registry(); }

}  // namespace Engine
