#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace Engine {

// A call to a component, held as data so that a cloned control calls the right target: its own copy if the
// target was cloned with it, the same one otherwise.
//
// In content: "PausePage.OnclickContinue" or "StorePage.OnclickTab(2)" finds the class on the object or its
// nearest ancestor; "@Panel:Roster.Select(1)" finds it on that object.
class Binding {
 public:
  Binding() = default;

  // `method` receives copies of `arguments`.
  template <class Target, class Owner, class... Parameters, class... Arguments>
  Binding(Target* target, void (Owner::*method)(Parameters...), Arguments... arguments)
      : target_(target), call_([=](Component& component, std::string_view) {
          (static_cast<Target&>(component).*method)(arguments...);
        }) {}

  explicit operator bool() const { return target_ != nullptr; }

  // Does nothing once the target is gone. A handler that takes an argument and was bound without one receives
  // `value`: a toggle's state, a slider's position.
  void Call(std::string_view value = {}) const;

 private:
  friend struct Codec<Binding>;

  Ref<Component> target_;
  std::function<void(Component&, std::string_view)> call_;
};

template <>
struct Codec<Binding> {
  static void Parse(Binding& binding, std::string_view text, ReadContext context);
  static void Remap(Binding& binding, const CloneMap& clones);
};

}  // namespace Engine
