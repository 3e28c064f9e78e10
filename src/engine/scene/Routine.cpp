/*
 * Runs a routine from wait to wait, the innermost awaited one first, and hands new routines and
 * delayed calls to the world.
 */
#include "engine/scene/Routine.h"

#include "engine/scene/World.h"

namespace Engine {

bool Routine::Resume(Wait& next) {
  promise_type& promise = handle_.promise();
  for (;;) {
    if (promise.inner) {
      if (promise.inner->Resume(next)) return true;
      promise.inner.reset();
    }
    if (handle_.done()) return false;
    handle_.resume();
    // The promise stored what the body threw; it is rethrown here, to the caller of `Resume`,
    // through any awaiting routines.
    if (promise.failure) std::rethrow_exception(std::exchange(promise.failure, {}));
    if (handle_.done()) return false;
    // A routine that was just awaited runs at once to its own first wait.
    if (!promise.inner) {
      next = promise.wait;
      return true;
    }
  }
}

Ref<Task> StartRoutine(const Referable& owner, Routine routine) {
  return World::Get().StartRoutine(owner, std::move(routine));
}

Ref<Task> StartDelay(const Referable& owner, float seconds, Action action) {
  return World::Get().StartDelay(owner, seconds, std::move(action));
}

}  // namespace Engine
