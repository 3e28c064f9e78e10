#pragma once

#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Node.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Names.h"
#include "engine/core/Strings.h"

namespace Engine {

class Object;
class CloneMap;

// What a value is being read for. References are looked up from `object`, which is none outside a template.
struct ReadContext {
  Object* object = nullptr;
};

// How values of type `V` are written in content. A specialisation offers any of:
//
//   static void Parse(V&, std::string_view text, ReadContext);   from an attribute; throws `ValueError`
//   static void Read(V&, const Node&, ReadContext);              from an element
//   static void Remap(V&, const CloneMap&);                      after a copy, if `V` holds references
//
// A class may instead offer `static V FromText(std::string_view)`.
template <class V>
struct Codec {};

template <class V>
requires requires(std::string_view text) { V::FromText(text); }
struct Codec<V> {
  static void Parse(V& value, std::string_view text, ReadContext) { value = V::FromText(text); }
};

template <class V>
void ParseValue(V& value, std::string_view text, ReadContext context = {}) {
  if constexpr (requires { Codec<V>::Parse(value, text, context); }) {
    Codec<V>::Parse(value, text, context);
  } else {
    throw ValueError("this is written as an element, not as an attribute");
  }
}

// An element that stands for a plain value holds it as its text.
template <class V>
void ReadValue(V& value, const Node& node, ReadContext context = {}) {
  try {
    if constexpr (requires { Codec<V>::Read(value, node, context); }) {
      Codec<V>::Read(value, node, context);
    } else {
      node.AllowOnly({});
      ParseValue(value, Trim(node.text), context);
    }
  } catch (const ValueError& error) {
    node.Fail(error.what());
  }
}

template <class V>
void RemapValue(V& value, const CloneMap& clones) {
  if constexpr (requires { Codec<V>::Remap(value, clones); }) Codec<V>::Remap(value, clones);
}

[[noreturn]] void FailAttribute(const Attribute& attribute, std::string_view problem);

template <class V>
V ParseAttribute(const Attribute& attribute, ReadContext context = {}) {
  V value{};
  try {
    ParseValue(value, attribute.value, context);
  } catch (const ValueError& error) {
    FailAttribute(attribute, error.what());
  }
  return value;
}

// The node's attribute as a `V`, or `fallback` when it has none.
template <class V>
V AttributeOr(const Node& node, std::string_view name, V fallback) {
  const Attribute* attribute = node.Find(name);
  return attribute ? ParseAttribute<V>(*attribute) : fallback;
}

#define KESTRUNE_DECLARE_CODEC(V)                                    \
  template <>                                                        \
  struct Codec<V> {                                                  \
    static void Parse(V& value, std::string_view text, ReadContext); \
  }

KESTRUNE_DECLARE_CODEC(bool);  // "true" or "false"
KESTRUNE_DECLARE_CODEC(int);
KESTRUNE_DECLARE_CODEC(float);
KESTRUNE_DECLARE_CODEC(std::string);
KESTRUNE_DECLARE_CODEC(Vec2);       // "x y", or one number for all
KESTRUNE_DECLARE_CODEC(Vec3);       // "x y z", or one number for all
KESTRUNE_DECLARE_CODEC(Vec4);       // "x y z w", or one number for all
KESTRUNE_DECLARE_CODEC(Quat);       // Euler degrees
KESTRUNE_DECLARE_CODEC(Color);      // "#rrggbb", "#rrggbbaa", "r g b" or "r g b a"
KESTRUNE_DECLARE_CODEC(Rect);       // "x y width height"
KESTRUNE_DECLARE_CODEC(LayerMask);  // "8 9 27", "all", "none" or "all but 5 17"
KESTRUNE_DECLARE_CODEC(Curve);      // "time value, time value"

#undef KESTRUNE_DECLARE_CODEC

// By name or by number.
template <class E>
requires std::is_enum_v<E>
struct Codec<E> {
  static void Parse(E& value, std::string_view text, ReadContext) {
    if (const auto number = ParseInt(text)) {
      value = static_cast<E>(*number);
    } else if (const auto named = ParseEnum<E>(Trim(text))) {
      value = *named;
    } else {
      throw ValueError(fmt::format("'{}' is no {}", text, TypeName<E>()));
    }
  }
};

// Comma-separated in an attribute; one child element per item otherwise.
template <class V>
struct Codec<std::vector<V>> {
  static void Parse(std::vector<V>& list, std::string_view text, ReadContext context) {
    list.clear();
    if (Trim(text).empty()) return;
    for (std::string_view piece : Split(text, ',')) {
      V item{};
      ParseValue(item, Trim(piece), context);
      list.push_back(std::move(item));
    }
  }

  static void Read(std::vector<V>& list, const Node& node, ReadContext context) {
    node.AllowOnly({});
    Parse(list, node.text, context);
    for (const Node& child : node.children) {
      V item{};
      ReadValue(item, child, context);
      list.push_back(std::move(item));
    }
  }

  static void Remap(std::vector<V>& list, const CloneMap& clones) requires requires(V& item) {
    Codec<V>::Remap(item, clones);
  }
  {
    for (V& item : list) Codec<V>::Remap(item, clones);
  }
};

// By path; the empty text is none.
template <class T>
struct Codec<Asset<T>> {
  static void Parse(Asset<T>& asset, std::string_view text, ReadContext) {
    asset = text.empty() ? nullptr : LoadAsset<T>(text);
  }

  static void Read(Asset<T>& asset, const Node& node, ReadContext) requires requires { T::Read(node); }
  { asset = ReadAsset<T>(node); }
};

}  // namespace Engine
