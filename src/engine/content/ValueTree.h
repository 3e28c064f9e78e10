/*
 * Walks a value by its static type, handing it to an abstract writer or filling it from an
 * abstract reader, so the templates do not depend on the text format. SaveTree and LoadTree test
 * the type in the same order, which keeps the two directions in step. Lists recurse item by item,
 * while reflected records go through their TypeInfo. IsSavedAsTree guards both at compile time.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/core.h>

#include "engine/content/Node.h"

// Records saved as a tree of plain values, whatever the text format (JSON). Booleans, numbers, enumerations
// (as their numbers), UTF-8 texts, lists and reflected records have this form; fields of other types are not
// saved.
namespace Engine {

// Declared only: the calls on it depend on V, so its definition is needed just where a record type
// is instantiated.
struct TypeInfo;
template <class T>
const TypeInfo& TypeOf();

class TreeWriter {
 public:
  virtual ~TreeWriter() = default;
  virtual void Bool(bool value) = 0;
  virtual void Int(int64_t value) = 0;
  virtual void Float(float value) = 0;
  virtual void Text(std::string_view value) = 0;
  virtual void BeginList() = 0;
  virtual void EndList() = 0;
  // Each member is a `Key` and then its value.
  virtual void BeginRecord() = 0;
  virtual void Key(std::string_view name) = 0;
  virtual void EndRecord() = 0;
};

// Each read throws `ValueError` when the value has another form.
class TreeReader {
 public:
  virtual ~TreeReader() = default;
  virtual bool Bool() const = 0;
  virtual int64_t Int() const = 0;
  virtual float Float() const = 0;
  virtual std::string Text() const = 0;
  virtual void Items(const std::function<void(const TreeReader&)>& read) const = 0;
  // Reads the record's member of that name, if it has one.
  virtual void Member(std::string_view name, const std::function<void(const TreeReader&)>& read) const = 0;
};

template <class V>
constexpr bool IsSavedAsTree() {
  if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, std::string> || std::is_same_v<V, float> ||
                std::is_enum_v<V> || std::is_integral_v<V> || requires { &V::Reflect; }) {
    return true;
  } else if constexpr (requires(V list) {
                         typename V::value_type;
                         list.push_back(list.front());
                       }) {
    // The test above also admits other containers with `push_back`, such as a deque; this one
    // admits only a vector, and asks the same of its items. A vector of vectors of int passes, a
    // vector of double does not.
    return std::is_same_v<V, std::vector<typename V::value_type>> && IsSavedAsTree<typename V::value_type>();
  } else {
    return false;
  }
}

template <class V>
void SaveTree(const V& value, TreeWriter& out);
template <class V>
void LoadTree(V& value, const TreeReader& in);

template <class V>
void SaveTree(const V& value, TreeWriter& out) {
  static_assert(IsSavedAsTree<V>(), "this type has no saved form");
  // Comes before the integral branch, as bool is itself an integral type and would otherwise be
  // written as a number.
  if constexpr (std::is_same_v<V, bool>) {
    out.Bool(value);
  } else if constexpr (std::is_enum_v<V> || std::is_integral_v<V>) {
    out.Int(static_cast<int64_t>(value));
  } else if constexpr (std::is_same_v<V, float>) {
    out.Float(value);
  } else if constexpr (std::is_same_v<V, std::string>) {
    out.Text(value);
  } else if constexpr (requires { &V::Reflect; }) {
    TypeOf<V>().Save(&const_cast<V&>(value), out);
  } else {
    out.BeginList();
    for (const auto& item : value) SaveTree(item, out);
    out.EndList();
  }
}

template <class V>
void LoadTree(V& value, const TreeReader& in) {
  static_assert(IsSavedAsTree<V>(), "this type has no saved form");
  if constexpr (std::is_same_v<V, bool>) {
    value = in.Bool();
  } else if constexpr (std::is_enum_v<V> || std::is_integral_v<V>) {
    using Number =
        typename std::conditional_t<std::is_enum_v<V>, std::underlying_type<V>, std::type_identity<V>>::type;
    const int64_t number = in.Int();
    // Compares by value, before the cast could wrap: for a uint8_t, 300 and -1 throw instead of
    // becoming 44 and 255. An enumeration is checked against its underlying type, so a number that
    // names no enumerator still passes.
    if (!std::in_range<Number>(number)) throw ValueError(fmt::format("{} is out of range", number));
    value = static_cast<V>(number);
  } else if constexpr (std::is_same_v<V, float>) {
    value = in.Float();
  } else if constexpr (std::is_same_v<V, std::string>) {
    value = in.Text();
  } else if constexpr (requires { &V::Reflect; }) {
    TypeOf<V>().Load(&value, in);
  } else {
    // Loading replaces the list, so defaults already in it do not stay in front of the items read.
    value.clear();
    in.Items([&](const TreeReader& reader) {
      // A fresh item each time, so nothing carries over from the one before.
      typename V::value_type item{};
      LoadTree(item, reader);
      value.push_back(std::move(item));
    });
  }
}

}  // namespace Engine
