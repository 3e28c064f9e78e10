#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine {

// What a routine can `co_await`. All but `EndOfFrame` resume in a later frame.
struct Wait {
  enum class Kind { Seconds, EndOfFrame };
  Kind kind = Kind::Seconds;
  float seconds = 0;
};

// In game time.
inline Wait Seconds(float seconds) { return {Wait::Kind::Seconds, seconds}; }
inline Wait NextFrame() { return Seconds(0); }
inline Wait EndOfFrame() { return {Wait::Kind::EndOfFrame}; }

// Work spread over frames, started with `Component::Run`. Write it as a member function with by-value
// parameters, never as a capturing lambda. It may `co_await` a `Wait` or another routine.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Runs up to the next wait. False once the routine has finished.
  bool Resume(Wait& next);

 private:
  explicit Routine(Handle handle) : handle_(handle) {}

  Handle handle_;
};

struct Routine::promise_type {
  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { failure = std::current_exception(); }

  std::suspend_always await_transform(Wait next) {
    wait = next;
    return {};
  }

  std::suspend_always await_transform(Routine routine) {
    inner = std::make_unique<Routine>(std::move(routine));
    return {};
  }

  Wait wait;
  std::unique_ptr<Routine> inner;
  std::exception_ptr failure;
};

// A started routine or delayed call. It is held by `Ref`, which reads as none once it has ended.
class Task : public Referable {
 public:
  // A routine that stops itself still runs on to its next wait.
  void Stop() { Expire(); }
};

// Stops the task if there still is one.
inline void Stop(Task* task) {
  if (task) task->Stop();
}

// Runs `routine` at once to its first wait, and on until it ends or `owner` does.
Ref<Task> StartRoutine(const Referable& owner, Routine routine);
// Calls `action` in a later frame, once `seconds` of game time have passed, unless `owner` is gone by then.
Ref<Task> StartDelay(const Referable& owner, float seconds, Action action);

}  // namespace Engine
