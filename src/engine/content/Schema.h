#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/content/Codec.h"
#include "engine/content/ValueTree.h"

namespace Engine {

enum class FieldKind { Bool, Int, Float, Enum, Text, List, Other };

// Reads and writes one field of an instance of the class that declares it.
class FieldAccess {
 public:
  virtual ~FieldAccess() = default;
  virtual FieldKind Kind() const = 0;
  virtual void Parse(void* owner, std::string_view text, ReadContext context) const = 0;
  virtual void Read(void* owner, const Node& node, ReadContext context) const = 0;
  virtual void Copy(void* from, void* to, const CloneMap& clones) const = 0;
  // Plain kinds only; an enumeration gives its number.
  virtual std::string Format(void* owner) const = 0;
  // Whether the value has a saved form (see ValueTree.h), which the other two then write and read.
  virtual bool IsSaved() const { return false; }
  virtual void Save(void* /*owner*/, TreeWriter& /*out*/) const {}
  virtual void Load(void* /*owner*/, const TreeReader& /*in*/) const {}
};

// The same with the value's type known, for callers that set fields often (animation).
template <class V>
class TypedAccess : public FieldAccess {
 public:
  virtual V Get(void* owner) const = 0;
  virtual void Set(void* owner, V value) const = 0;

  FieldKind Kind() const final {
    if (std::is_same_v<V, bool>) return FieldKind::Bool;
    if (std::is_same_v<V, int>) return FieldKind::Int;
    if (std::is_same_v<V, float>) return FieldKind::Float;
    if (std::is_enum_v<V>) return FieldKind::Enum;
    if (std::is_same_v<V, std::string>) return FieldKind::Text;
    return requires(V list) { list.push_back(list.front()); }
    ? FieldKind::List : FieldKind::Other;
  }

  void Parse(void* owner, std::string_view text, ReadContext context) const final {
    V value = Get(owner);
    ParseValue(value, text, context);
    Set(owner, std::move(value));
  }

  void Read(void* owner, const Node& node, ReadContext context) const final {
    V value = Get(owner);
    ReadValue(value, node, context);
    Set(owner, std::move(value));
  }

  void Copy(void* from, void* to, const CloneMap& clones) const final {
    V value = Get(from);
    RemapValue(value, clones);
    Set(to, std::move(value));
  }

  std::string Format(void* owner) const final {
    if constexpr (std::is_enum_v<V>) {
      return std::to_string(static_cast<int>(Get(owner)));
    } else if constexpr (std::is_arithmetic_v<V> || std::is_same_v<V, std::string>) {
      return fmt::format("{}", Get(owner));
    } else {
      return {};
    }
  }

  bool IsSaved() const final { return IsSavedAsTree<V>(); }

  void Save(void* owner, TreeWriter& out) const final {
    if constexpr (IsSavedAsTree<V>()) SaveTree(Get(owner), out);
  }

  void Load(void* owner, const TreeReader& in) const final {
    if constexpr (IsSavedAsTree<V>()) {
      V value = Get(owner);
      LoadTree(value, in);
      Set(owner, std::move(value));
    }
  }
};

// Turns an instance of a class into the base class that declares a member.
using Upcast = std::function<void*(void*)>;

struct FieldInfo {
  void Parse(void* instance, std::string_view text, ReadContext context = {}) const {
    access->Parse(toOwner(instance), text, context);
  }
  std::string Format(void* instance) const { return access->Format(toOwner(instance)); }
  FieldKind Kind() const { return access->Kind(); }

  std::string name;
  std::shared_ptr<const FieldAccess> access;
  Upcast toOwner;
  bool isShorthand = false;
};

// A method that content calls by name. Its argument, if it takes one, arrives as text.
struct HandlerInfo {
  void Call(void* instance, std::string_view argument) const { invoke(toOwner(instance), argument); }

  std::string name;
  std::function<void(void*, std::string_view)> invoke;
  // Throws `ValueError` for an argument that the method cannot take.
  void (*checkArgument)(std::string_view) = nullptr;
  Upcast toOwner;
};

// A class's fields and handlers, inherited ones first. An "instance" is the address of an object of that
// class.
struct TypeInfo {
  // Where a name is hidden by a subclass, the subclass's.
  const FieldInfo* FindField(std::string_view fieldName) const;
  const HandlerInfo* FindHandler(std::string_view handlerName) const;
  bool IsA(std::string_view typeName) const;

  // Sets one field per attribute and child element of `node`; an unknown one is a `ContentError`.
  void Read(void* instance, const Node& node, ReadContext context) const;
  void Copy(void* from, void* to, const CloneMap& clones) const;
  // The saved fields as one record, by name. Where a subclass hides a field, only its own is written; reading
  // sets both. Members that name no field are ignored and missing ones leave their fields as they are.
  void Save(void* instance, TreeWriter& out) const;
  void Load(void* instance, const TreeReader& in) const;
  void Inherit(const TypeInfo& parent, void* (*toParent)(void*));

  std::string_view name;
  const TypeInfo* base = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<HandlerInfo> handlers;
};

namespace Detail {

// One access class serves every field of type `V`, whichever class it is in, which keeps builds quick.
template <class V>
class MemberAccess final : public TypedAccess<V> {
 public:
  explicit MemberAccess(std::function<V&(void*)> member) : member_(std::move(member)) {}
  V Get(void* owner) const override { return member_(owner); }
  void Set(void* owner, V value) const override { member_(owner) = std::move(value); }

 private:
  std::function<V&(void*)> member_;
};

template <class V>
class PropertyAccess final : public TypedAccess<V> {
 public:
  PropertyAccess(std::function<V(void*)> get, std::function<void(void*, V)> set)
      : get_(std::move(get)), set_(std::move(set)) {}
  V Get(void* owner) const override { return get_(owner); }
  void Set(void* owner, V value) const override { set_(owner, std::move(value)); }

 private:
  std::function<V(void*)> get_;
  std::function<void(void*, V)> set_;
};

void AddField(TypeInfo& type, const char* name, const FieldAccess* access);
void AddHandler(TypeInfo& type, const char* name, std::function<void(void*, std::string_view)> invoke,
                void (*checkArgument)(std::string_view));
void CheckNoArgument(std::string_view argument);

template <class V>
V ParseArgument(std::string_view text) {
  V value{};
  ParseValue(value, text);
  return value;
}

}  // namespace Detail

// The one list of a class's fields and handlers, which serves templates, tables, saves and cloning:
//
//   static void Reflect(Schema<Gate>& schema) {
//     schema.Base<Door>().Field("leaf", &Gate::leaf).Handler("Open", &Gate::Open);
//   }
//
// A class that adds nothing to its base needs no `Reflect` of its own. Only listed fields are cloned.
template <class T>
class Schema {
 public:
  explicit Schema(TypeInfo& type) : type_(type) {}

  // Comes first in a class whose base has fields or handlers.
  template <class Parent>
  Schema& Base() {
    type_.Inherit(TypeOf<Parent>(),
                  [](void* instance) -> void* { return static_cast<Parent*>(static_cast<T*>(instance)); });
    return *this;
  }

  template <class V, class Owner>
  Schema& Field(const char* name, V Owner::*member) {
    Detail::AddField(type_, name, new Detail::MemberAccess<V>([member](void* owner) -> V& {
                       return static_cast<T*>(owner)->*member;
                     }));
    return *this;
  }

  // A field behind a getter and a setter. The setter also runs on objects that have never been active.
  template <class Getter, class Setter>
  Schema& Property(const char* name, Getter get, Setter set) {
    using V = std::remove_cvref_t<std::invoke_result_t<Getter, T&>>;
    Detail::AddField(
        type_, name,
        new Detail::PropertyAccess<V>(
            [get](void* owner) -> V { return std::invoke(get, *static_cast<T*>(owner)); },
            [set](void* owner, V value) { std::invoke(set, *static_cast<T*>(owner), std::move(value)); }));
    return *this;
  }

  // Lets the component's last field be written on the `<Object>` itself, which then gets the component.
  Schema& Shorthand() {
    type_.fields.back().isShorthand = true;
    return *this;
  }

  template <class Owner>
  Schema& Handler(const char* name, void (Owner::*method)()) {
    Detail::AddHandler(
        type_, name, [method](void* owner, std::string_view) { (static_cast<T*>(owner)->*method)(); },
        Detail::CheckNoArgument);
    return *this;
  }

  template <class Owner, class Parameter>
  Schema& Handler(const char* name, void (Owner::*method)(Parameter)) {
    using V = std::remove_cvref_t<Parameter>;
    Detail::AddHandler(
        type_, name,
        [method](void* owner, std::string_view argument) {
          (static_cast<T*>(owner)->*method)(Detail::ParseArgument<V>(argument));
        },
        [](std::string_view argument) { Detail::ParseArgument<V>(argument); });
    return *this;
  }

 private:
  TypeInfo& type_;
};

template <class T>
concept Reflected = requires {
  &T::Reflect;
};

namespace Detail {

template <class T, class Declarer>
void ReflectInto(TypeInfo& type, void (*reflect)(Schema<Declarer>&)) {
  Schema<T> schema(type);
  if constexpr (std::is_same_v<T, Declarer>) {
    reflect(schema);
  } else {
    schema.template Base<Declarer>();
  }
}

}  // namespace Detail

template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo kType = [] {
    TypeInfo type{.name = TypeName<T>()};
    if constexpr (Reflected<T>) Detail::ReflectInto<T>(type, &T::Reflect);
    return type;
  }();
  return kType;
}

// A record: an element with one attribute or child element per field.
template <Reflected T>
struct RecordCodec {
  static void Read(T& record, const Node& node, ReadContext context) {
    TypeOf<T>().Read(&record, node, context);
  }
  static void Remap(T& record, const CloneMap& clones) { TypeOf<T>().Copy(&record, &record, clones); }
};

template <class T>
requires Reflected<T> &&
    (!requires(std::string_view text) { T::FromText(text); }) struct Codec<T> : RecordCodec<T> {
};

}  // namespace Engine
