#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// Tells whether one `Referable` still lives: a slot in a shared table, and the slot's generation at the time.
class Lifetime {
 public:
  bool IsAlive() const { return slot_ != 0 && generations_[slot_] == generation_; }
  bool operator==(const Lifetime&) const = default;

 private:
  friend class Referable;

  static Lifetime Begin();
  void End() const;

  static std::vector<uint32_t> generations_;
  static std::vector<uint32_t> freeSlots_;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// Base of everything that a `Ref` can point at and that can own callbacks.
class Referable {
 public:
  Referable() = default;
  Referable(const Referable&) = delete;
  Referable& operator=(const Referable&) = delete;
  virtual ~Referable() { Expire(); }

  Lifetime GetLifetime() const { return lifetime_; }
  bool IsAlive() const { return lifetime_.IsAlive(); }

  // Wraps a callback that captures `this`, so that it does nothing once this is gone.
  template <class Callback>
  auto WhileAlive(Callback callback) const {
    return [lifetime = lifetime_, callback = std::move(callback)](auto&&... arguments) {
      if (lifetime.IsAlive()) callback(std::forward<decltype(arguments)>(arguments)...);
    };
  }

 protected:
  // Makes every `Ref` read as none from now on, ahead of the memory being freed.
  void Expire() { lifetime_.End(); }

 private:
  Lifetime lifetime_ = Lifetime::Begin();
};

[[noreturn]] void FailOnEmptyRef(const char* where);

// A pointer that reads as none once its target is destroyed. `T` is a `Referable`, or an interface that one
// implements, and may be incomplete where the `Ref` is declared. Reaching through an empty one is a bug and
// stops the program.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}

  template <class U>
  requires std::convertible_to<U*, T*> Ref(U* target) : target_(target) {
    if (!target) return;
    if constexpr (std::derived_from<U, Referable>) {
      lifetime_ = target->GetLifetime();
    } else {
      lifetime_ = dynamic_cast<const Referable&>(*target).GetLifetime();
    }
  }

  template <class U>
  requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return lifetime_.IsAlive() ? target_ : nullptr; }
  operator T*() const { return Get(); }
  T& operator*() const { return *operator->(); }

  T* operator->() const {
    if (!lifetime_.IsAlive()) FailOnEmptyRef(__PRETTY_FUNCTION__);
    return target_;
  }

 private:
  T* target_ = nullptr;
  Lifetime lifetime_;
};

}  // namespace Engine
