#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace Engine {

using Action = std::function<void()>;

// Calls its listeners in the order they joined. A listener ends with its owner. Listeners may join, leave or
// destroy the event during a call; one that joins is first called the next time.
template <class... Arguments>
class Event {
 public:
  using Callback = std::function<void(Arguments...)>;

  void Subscribe(const Referable& owner, Callback callback) {
    std::erase_if(listeners_, [](const auto& listener) { return !listener->owner.IsAlive(); });
    listeners_.push_back(std::make_shared<Listener>(Listener{owner.GetLifetime(), std::move(callback)}));
  }

  // Ends every listener of `owner`.
  void Unsubscribe(const Referable& owner) {
    for (auto& listener : listeners_) {
      if (listener->owner == owner.GetLifetime()) listener->owner = {};
    }
  }

  void Clear() {
    for (auto& listener : listeners_) listener->owner = {};
    listeners_.clear();
  }

  void Raise(Arguments... arguments) const {
    for (const auto snapshot = listeners_; const auto& listener : snapshot) {
      if (listener->owner.IsAlive()) listener->callback(arguments...);
    }
  }

 private:
  struct Listener {
    Lifetime owner;
    Callback callback;
  };

  std::vector<std::shared_ptr<Listener>> listeners_;
};

}  // namespace Engine
