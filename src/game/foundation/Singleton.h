#pragma once

#include <mutex>
#include <string>

#include "engine/scene/Runtime.h"
#include "engine/scene/Scenes.h"
#include "game/Prelude.h"

// The base of a process-wide manager: the one `T` of the run, made on first use from the template named like
// the class ("GlobalData") and kept across scenes. A `T` already placed in the loaded scene is taken as it
// is instead.
//
// A manager whose creation asks for itself gets the half-made one. Once its object has been destroyed by
// anything but `DestorySingleton` (the end of the run, or the unload of a scene that held it), `Instance`
// answers none for the rest of the run rather than building a second one.
template <class T>
class Singleton : public Component {
 public:
  static T* Instance() {
    if (Runtime::IsEnding()) return nullptr;
    State& state = GetState();
    if (state.applicationIsQuitting) return nullptr;
    std::lock_guard lock(state._lock);
    if (T* live = state._instance.Get()) return live;
    if (state.hadInstance && !state.ClearMode) {
      state.applicationIsQuitting = true;
      return nullptr;
    }
    state.ClearMode = false;
    // Also finds the one whose template is being copied right now, when its creation code asks for it.
    if (T* placed = Stage().GetInChildren<T>(Search::IncludeInactive)) {
      state.Remember(placed);
      return placed;
    }
    const std::string name(TypeName<T>());
    Object& made = Instantiate(name);
    T& instance = made.Require<T>();
    state.Remember(&instance);
    instance.Init();
    made.SetName("(singleton) " + name);
    made.KeepAcrossScenes();
    return &instance;
  }

  // The instance if one has been made, without making one.
  static T* FindInstance() {
    if (Runtime::IsEnding()) return nullptr;
    return GetState()._instance.Get();
  }

  // Destroys the instance, so that the next `Instance` makes a new one.
  static void DestorySingleton() {
    State& state = GetState();
    std::lock_guard lock(state._lock);
    T* live = state._instance.Get();
    if (!live) return;
    state.ClearMode = true;
    state._instance = {};
    live->Owner().DestroyNow();
  }

  // Runs once the instance has been made from its template; the template's own creation code runs before.
  virtual void Init() {}

 private:
  struct State {
    void Remember(T* instance) {
      _instance = instance;
      hadInstance = true;
    }

    Ref<T> _instance;
    // Re-entrant, so that creation code may ask for the manager being made.
    std::recursive_mutex _lock;
    bool hadInstance = false;
    bool applicationIsQuitting = false;
    bool ClearMode = false;
  };

  static State& GetState() { return RunState<State>(); }
};
