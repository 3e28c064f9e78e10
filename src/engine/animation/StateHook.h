#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/Schema.h"
#include "engine/core/Ref.h"

namespace Engine {

class Animator;

// Where a state stands when a hook is called.
struct StateInfo {
  // The full name, with the names of the groups it is in: "SnipeActions.SnipeStand".
  std::string_view name;
  // Rises by 1 per pass through the clip, and goes on rising past 1 when it loops, or when a clip that plays
  // once has ended.
  float normalizedTime = 0;
  // Seconds of one pass at speed 1.
  float length = 0;
  bool isLooping = false;
  int layer = 0;

  bool IsName(std::string_view stateName) const { return name == stateName; }
};

// Game logic tied to a state of a controller. The controller names the class and its fields; every animator
// gets an instance of its own for each state that names one.
//
//   <State name="Hurt" clip="Animations/Zombie/Hurt"><Hook class="HurtListener" /></State>
class StateHook : public Referable {
 public:
  ~StateHook() override = default;

  // When the state becomes the one that plays, by a transition or a call, before its first pose.
  virtual void OnStateEnter(Animator& /*animator*/, const StateInfo& /*state*/) {}
  // Every step while the state plays or fades, after its time has moved.
  virtual void OnStateUpdate(Animator& /*animator*/, const StateInfo& /*state*/) {}
  // When the state has faded out, or is cut off by another one.
  virtual void OnStateExit(Animator& /*animator*/, const StateInfo& /*state*/) {}

  const TypeInfo& GetType() const { return *type_; }

 private:
  friend class Animator;
  const TypeInfo* type_ = nullptr;
};

struct StateHookClass {
  const TypeInfo& (*type)();
  std::unique_ptr<StateHook> (*make)();
};

bool RegisterStateHook(std::string_view name, StateHookClass hookClass);
// None for a name that no class registered.
const StateHookClass* FindStateHookClass(std::string_view name);

}  // namespace Engine

// Lets a controller name the class. Goes in the class's source file, inside its namespace.
#define REGISTER_STATE_HOOK(Class)                                                         \
  [[maybe_unused]] static const bool kIs##Class##Registered = ::Engine::RegisterStateHook( \
      #Class, {::Engine::TypeOf<Class>,                                                    \
               []() -> std::unique_ptr<::Engine::StateHook> { return std::make_unique<Class>(); }})
