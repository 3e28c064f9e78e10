#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <fmt/core.h>

namespace Engine {

// The values that are searched for an enumeration's names. Specialise it for one that reaches further.
template <class E>
inline constexpr std::pair<int, int> kEnumRange{-1, 31};

template <class E>
struct Enumerator {
  E value;
  std::string_view name;
};

namespace Detail {

// Cuts the argument out of "... [with T = Outer::Name; ...]" and drops its qualifiers. A value that names no
// enumerator is printed as a cast, and gives the empty name.
constexpr std::string_view ArgumentName(std::string_view signature) {
  signature.remove_prefix(signature.find(" = ") + 3);
  signature = signature.substr(0, signature.find_first_of(";]"));
  if (signature.starts_with('(') && !signature.starts_with("(anonymous namespace)::")) return {};
  // After the last "::" outside template arguments.
  size_t start = 0;
  int depth = 0;
  for (size_t i = 0; i < signature.size(); ++i) {
    if (signature[i] == '<') ++depth;
    if (signature[i] == '>') --depth;
    if (depth == 0 && signature.substr(i, 2) == "::") start = ++i + 1;
  }
  return signature.substr(start);
}

template <auto Value>
constexpr std::string_view ValueName() {
  return ArgumentName(__PRETTY_FUNCTION__);
}

template <class E, int... Offsets>
constexpr auto ListEnumerators(std::integer_sequence<int, Offsets...>) {
  constexpr int kFirst = kEnumRange<E>.first;
  constexpr std::array<std::string_view, sizeof...(Offsets)> kNames{ValueName<E(kFirst + Offsets)>()...};
  std::array<Enumerator<E>, ((kNames[Offsets].empty() ? 0 : 1) + ...)> found{};
  size_t count = 0;
  for (int offset : {Offsets...}) {
    if (!kNames[offset].empty()) found[count++] = {E(kFirst + offset), kNames[offset]};
  }
  return found;
}

template <class E>
inline constexpr auto kEnumerators =
    ListEnumerators<E>(std::make_integer_sequence<int, kEnumRange<E>.second - kEnumRange<E>.first + 1>());

}  // namespace Detail

// A class's name without its namespaces.
template <class T>
constexpr std::string_view TypeName() {
  return Detail::ArgumentName(__PRETTY_FUNCTION__);
}

// The members of an `enum class`, by rising value.
template <class E>
constexpr std::span<const Enumerator<E>> Enumerators() {
  return Detail::kEnumerators<E>;
}

// The enumerator's name, or the number of a value that has none.
template <class E>
std::string EnumName(E value) {
  for (const auto& enumerator : Enumerators<E>()) {
    if (enumerator.value == value) return std::string(enumerator.name);
  }
  return std::to_string(static_cast<int>(value));
}

template <class E>
std::optional<E> ParseEnum(std::string_view name) {
  for (const auto& enumerator : Enumerators<E>()) {
    if (enumerator.name == name) return enumerator.value;
  }
  return std::nullopt;
}

}  // namespace Engine
