#pragma once

#include <map>
#include <stack>
#include <string>

#include "game/Prelude.h"

// Named items of an interface list (a row per entry), cloned from one hidden template beside them and
// handed back when they are no longer shown.
template <std::derived_from<Component> T>
class MonoObjectPool {
 public:
  explicit MonoObjectPool(T& t) : templete(&t) { t.Owner().SetActive(false); }

  // The item shown under `name`, making or reusing one when there is none yet.
  T& Get(const std::string& name) {
    if (T* used = Find(name)) return *used;
    T* item = nullptr;
    while (!item && !m_Objects.empty()) {
      item = m_Objects.top().Get();
      m_Objects.pop();
    }
    if (!item) {
      Object& source = templete->Owner();
      Object& copy = Instantiate(source, source.Parent());
      copy.SetLocalScale(Vec3(1));
      copy.SetLocalPosition(Vec3(0));
      item = &copy.template Require<T>();
    }
    item->Owner().SetName(name);
    inUse[name] = item;
    item->Owner().SetActive(true);
    return *item;
  }

  T* Find(const std::string& name) const {
    const auto found = inUse.find(name);
    return found == inUse.end() ? nullptr : found->second.Get();
  }

  void ReStore(const std::string& name) {
    const auto found = inUse.find(name);
    if (found == inUse.end()) return;
    if (T* item = found->second.Get()) Hide(*item);
    inUse.erase(found);
  }

  void ReStore(T& t) {
    Hide(t);
    std::erase_if(inUse, [&](const auto& entry) { return entry.second.Get() == &t; });
  }

 private:
  void Hide(T& item) {
    item.Owner().SetActive(false);
    m_Objects.push(&item);
  }

  std::stack<Ref<T>> m_Objects;
  std::map<std::string, Ref<T>> inUse;
  Ref<T> templete;
};
