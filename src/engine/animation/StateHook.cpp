#include "engine/animation/StateHook.h"

namespace Engine {
namespace {

// Filled by static initialisers, so it is made on first use.
std::map<std::string, StateHookClass, std::less<>>& Classes() {
  static std::map<std::string, StateHookClass, std::less<>> classes;
  return classes;
}

}  // namespace

bool RegisterStateHook(std::string_view name, StateHookClass hookClass) {
  return Classes().emplace(std::string(name), hookClass).second;
}

const StateHookClass* FindStateHookClass(std::string_view name) {
  const auto found = Classes().find(name);
  return found == Classes().end() ? nullptr : &found->second;
}

}  // namespace Engine
