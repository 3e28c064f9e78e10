/*
 * Looks up, fills and copies the fields of objects whose class is known only through its TypeInfo.
 * AddField, AddHandler and Inherit build the lists; Read and Copy then go through them, and each
 * entry's `toOwner` turns the instance's address into that of the class that declared the entry.
 * Inherit has to run before a class adds its own entries, because lookups take the last match as
 * the subclass's.
 */
#include "engine/content/Schema.h"

#include <algorithm>

#include <fmt/format.h>

namespace Engine {

namespace {

template <class Info>
const Info* FindLast(const std::vector<Info>& infos, std::string_view name) {
  const auto found =
      std::find_if(infos.rbegin(), infos.rend(), [&](const Info& info) { return info.name == name; });
  return found == infos.rend() ? nullptr : &*found;
}

// Puts one more step in front of an existing conversion. For C derived from B derived from A, a
// field of A goes from C to B first, then from B to A, then through Itself.
Upcast Through(Upcast toOwner, void* (*toParent)(void*)) {
  return [toOwner = std::move(toOwner), toParent](void* instance) { return toOwner(toParent(instance)); };
}

void* Itself(void* instance) { return instance; }

}  // namespace

// Fields and handlers are listed base first, so searching from the back finds the subclass's.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const { return FindLast(fields, fieldName); }

const HandlerInfo* TypeInfo::FindHandler(std::string_view handlerName) const {
  return FindLast(handlers, handlerName);
}

// A type counts as its own kind, so the walk starts at this one.
bool TypeInfo::IsA(std::string_view typeName) const {
  for (const TypeInfo* type = this; type; type = type->base) {
    if (type->name == typeName) return true;
  }
  return false;
}

// Attributes are applied before child elements, so a plain field given as both ends with the
// child's value. An error part way leaves the fields set so far as they are.
void TypeInfo::Read(void* instance, const Node& node, ReadContext context) const {
  for (const Attribute& attribute : node.attributes) {
    const FieldInfo* field = FindField(attribute.name);
    if (!field)
      throw ContentError(attribute.location, fmt::format("{} has no field '{}'", name, attribute.name));
    try {
      field->Parse(instance, attribute.value, context);
    } catch (const ValueError& error) {
      throw ContentError(attribute.location, fmt::format("{}.{}: {}", name, attribute.name, error.what()));
    }
  }
  for (const Node& child : node.children) {
    if (child.name == kCommentNode) continue;
    const FieldInfo* field = FindField(child.name);
    if (!field) throw ContentError(child.location, fmt::format("{} has no field '{}'", name, child.name));
    field->access->Read(field->toOwner(instance), child, context);
  }
  if (!Trim(node.text).empty())
    node.Fail(fmt::format("{} takes its fields as attributes or elements, not text", name));
}

// Hidden base fields are copied too. `from` and `to` may be the same object, which is how
// RecordCodec::Remap uses it.
void TypeInfo::Copy(void* from, void* to, const CloneMap& clones) const {
  for (const FieldInfo& field : fields) field.access->Copy(field.toOwner(from), field.toOwner(to), clones);
}

// Keeps a pointer to `parent`, which must therefore outlive this type. The copied entries share
// the parent's access objects; only the way to the owner differs.
void TypeInfo::Inherit(const TypeInfo& parent, void* (*toParent)(void*)) {
  base = &parent;
  for (const FieldInfo& field : parent.fields) {
    FieldInfo inherited = field;
    inherited.toOwner = Through(field.toOwner, toParent);
    fields.push_back(std::move(inherited));
  }
  for (const HandlerInfo& handler : parent.handlers) {
    HandlerInfo inherited = handler;
    inherited.toOwner = Through(handler.toOwner, toParent);
    handlers.push_back(std::move(inherited));
  }
}

namespace Detail {

// Takes ownership of `access`. The field goes to the back of the list, where Schema::Shorthand
// expects to find it.
void AddField(TypeInfo& type, const char* name, const FieldAccess* access) {
  type.fields.push_back(
      {.name = name, .access = std::shared_ptr<const FieldAccess>(access), .toOwner = Itself});
}

void AddHandler(TypeInfo& type, const char* name, std::function<void(void*, std::string_view)> invoke,
                void (*checkArgument)(std::string_view)) {
  type.handlers.push_back(
      {.name = name, .invoke = std::move(invoke), .checkArgument = checkArgument, .toOwner = Itself});
}

void CheckNoArgument(std::string_view argument) {
  if (!argument.empty())
    throw ValueError(fmt::format("this takes no argument, yet was given '{}'", argument));
}

}  // namespace Detail

}  // namespace Engine
