#pragma once

namespace Engine {

namespace Detail {
template <class T>
inline T* runState = nullptr;

void OnRunEnd(void (*tearDown)());
// Destroys all run state, newest first. A state that is asked for while another is destroyed is made anew and
// destroyed in turn; a state's own destructor still reaches the state itself.
void EndRunState();
}  // namespace Detail

// The one `T` of this run: the home of everything that would otherwise be a mutable static.
//
// It is made on first use and destroyed with the `Runtime`, after the last object. If `T` has a `Start()`,
// that runs once `T` is reachable, so states may call each other, and themselves, while they start.
template <class T>
T& RunState() {
  if (!Detail::runState<T>) [[unlikely]] {
    Detail::runState<T> = new T();
    Detail::OnRunEnd([] {
      delete Detail::runState<T>;
      Detail::runState<T> = nullptr;
    });
    if constexpr (requires(T & state) { state.Start(); }) Detail::runState<T>->Start();
  }
  return *Detail::runState<T>;
}

// The run's `T` if anything has asked for it yet.
template <class T>
T* FindRunState() {
  return Detail::runState<T>;
}

}  // namespace Engine
