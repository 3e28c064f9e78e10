#pragma once

#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/content/Codec.h"
#include "engine/scene/Object.h"

namespace Engine {

// Pairs each object and component of a tree that is being cloned with its copy.
class CloneMap {
 public:
  void Add(const Referable& source, Referable& copy) { copies_[&source] = &copy; }

  // The copy of `source`, or `source` itself if it lies outside the tree.
  template <class T>
  T* CopyOf(T* source) const {
    const auto found = copies_.find(dynamic_cast<const Referable*>(source));
    return found == copies_.end() ? source : dynamic_cast<T*>(found->second);
  }

 private:
  std::unordered_map<const Referable*, Referable*> copies_;
};

// The object that content means by `text`: "@Name" or "@Name/Child" for the nearest one of that name, "@."
// for `context.object`, "@.." for its parent, and anything else for the template at that path.
Object& ResolveReference(std::string_view text, ReadContext context);

// The empty text is none. A reference to a component names the object that carries it.
template <class T>
struct Codec<Ref<T>> {
  static void Parse(Ref<T>& ref, std::string_view text, ReadContext context) {
    ref = nullptr;
    if (text.empty()) return;
    Object& object = ResolveReference(text, context);
    if constexpr (std::is_same_v<T, Object>) {
      ref = &object;
    } else {
      ref = object.Get<T>();
      if (!ref) throw ValueError(fmt::format("'{}' has no {}", text, TypeName<T>()));
    }
  }

  static void Remap(Ref<T>& ref, const CloneMap& clones) { ref = clones.CopyOf(ref.Get()); }
};

}  // namespace Engine
