/*
 * Turns content documents into object trees, and copies, keeps and places those trees. `Make`
 * builds the objects and components of a node and queues their field values in the builder;
 * `ReadFields` sets them once the whole tree exists. A node with a base starts as a clone of that
 * template, with the node's own changes laid over it. Templates loaded by path are kept on the
 * world's shelf, while scenes, and documents given arguments, are built anew for each use. `Place`
 * and `PlaceAll` bring finished trees into the world.
 */
#include "engine/scene/Templates.h"

#include <algorithm>

#include "engine/content/Content.h"
#include "engine/content/Document.h"
#include "engine/core/Log.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/Reference.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {

bool IsTrue(const Node& node, std::string_view attribute) {
  const Attribute* found = node.Find(attribute);
  return found && ParseAttribute<bool>(*found);
}

// With no slash, `rfind` gives npos and adding 1 wraps it to 0, so "Panel" stays whole, while
// "UI/Panel" gives "Panel".
std::string_view LastStep(std::string_view path) { return path.substr(path.rfind('/') + 1); }

// Only its address is used, as the mark of a shorthand name that more than one class has.
const FieldInfo kSharedShorthand;

// The class whose shorthand field has this name. Two classes with the same one leave it to neither.
const ComponentClass* ShorthandClass(std::string_view fieldName, const FieldInfo** field) {
  // Built once, on the first call, so a class registered after that has no entry. The entries
  // point into the class registry.
  static std::map<std::string, std::pair<const ComponentClass*, const FieldInfo*>, std::less<>> index = [] {
    std::map<std::string, std::pair<const ComponentClass*, const FieldInfo*>, std::less<>> built;
    for (const auto& [name, componentClass] : ComponentClasses()) {
      const TypeInfo& type = componentClass.type();
      for (const FieldInfo& info : type.fields) {
        if (!info.isShorthand) continue;
        // A subclass inherits its base's fields, but the shorthand stays the base's.
        if (const FieldInfo* inherited = type.base ? type.base->FindField(info.name) : nullptr;
            inherited && inherited->isShorthand) {
          continue;
        }
        auto [entry, isNew] = built.try_emplace(info.name, &componentClass, &info);
        // The entry stays, emptied, so that a third class with this name cannot claim it either.
        if (!isNew) entry->second = {nullptr, nullptr};
      }
    }
    return built;
  }();
  const auto found = index.find(fieldName);
  if (found == index.end()) return nullptr;
  // A shared name leaves the class none, but the field set, which tells the caller why.
  *field = found->second.first ? found->second.second : &kSharedShorthand;
  return found->second.first;
}

// Marks a template as being read for as long as it lives.
class Reading {
 public:
  explicit Reading(std::string_view path) : path_(path) { World::Get().templatesInProgress.insert(path_); }
  Reading(const Reading&) = delete;
  Reading& operator=(const Reading&) = delete;
  // Also runs when reading throws, so a failed template can be tried again.
  ~Reading() { World::Get().templatesInProgress.erase(path_); }

 private:
  std::string path_;
};

// These belong to the object itself and are never passed to a base as arguments, even if its
// document has a parameter of that name.
constexpr std::string_view kObjectAttributes[] = {"name",  "base", "position", "rotation", "scale",
                                                  "layer", "tag",  "active",   "remove"};

bool IsObjectAttribute(std::string_view name) {
  return std::find(std::begin(kObjectAttributes), std::end(kObjectAttributes), name) !=
         std::end(kObjectAttributes);
}

}  // namespace

std::unique_ptr<Object> ObjectBuilder::Make(const Node& node, std::string_view fallbackName) {
  if (node.name != "Object") node.Fail(fmt::format("<{}> is not an <Object>", node.name));
  // "Panel/Title" reaches into a base; the object itself is "Title".
  const std::string name(LastStep(node.Text("name", fallbackName.empty() ? "Object" : fallbackName)));
  std::unique_ptr<Object> object;
  std::string_view basePath;
  if (const Attribute* base = node.Find("base")) {
    basePath = base->value;
    if (!TemplateExists(basePath)) FailAttribute(*base, fmt::format("there is no template '{}'", basePath));
    std::vector<Attribute> arguments;
    for (const Attribute& attribute : node.attributes) {
      if (!IsObjectAttribute(attribute.name) && HasParameter(basePath, attribute.name))
        arguments.push_back(attribute);
    }
    // A template that is being read and not yet kept is one that this one, or its own base, stands on.
    World& world = World::Get();
    // Being kept is enough for a plain clone, even while the template's own fields are still being
    // read. With arguments its document would be built again and could come back here without end.
    if (world.templatesInProgress.contains(basePath) &&
        (!arguments.empty() || !world.templates.contains(basePath))) {
      FailAttribute(*base, fmt::format("'{}' bases on itself", basePath));
    }
    if (arguments.empty()) {
      object = Clone(LoadTemplate(basePath));
    } else {
      // Nothing is kept for a base with arguments, so each use builds its tree anew. The mark lets
      // a base further down that leads back to this path be refused above.
      const Reading reading(basePath);
      object = Clone(*Build(LoadDocument(basePath, arguments), basePath, false));
    }
    object->name_ = name;
  } else {
    object.reset(new Object(name));
  }
  Apply(*object, node, basePath);
  return object;
}

// Lays `node` over `object`. Children and components that the object had before are changed in place when
// the node names them; everything else is added.
namespace {

// Whether one of the components that `node` writes out takes `attribute` as its shorthand.
bool WritesComponentFor(const Node& node, std::string_view attribute) {
  return std::any_of(node.children.begin(), node.children.end(), [&](const Node& child) {
    if (child.name == "Object") return false;
    const ComponentClass* componentClass = FindComponentClass(child.name);
    const FieldInfo* field = componentClass ? componentClass->type().FindField(attribute) : nullptr;
    return field && field->isShorthand;
  });
}

}  // namespace

// `basePath` is the base that `object` was just cloned from, or empty; its parameters are not
// mistaken for shorthands. Component fields are only queued here, so the tree takes shape first
// and the values follow.
void ObjectBuilder::Apply(Object& object, const Node& node, std::string_view basePath) {
  // Shorthands for a component that the node itself adds wait until it is there.
  std::vector<const Attribute*> waiting;
  for (const Attribute& attribute : node.attributes) {
    const std::string_view name = attribute.name;
    if (name == "name" || name == "base" || name == "remove") continue;
    if (name == "position") {
      object.SetLocalPosition(ParseAttribute<Vec3>(attribute));
    } else if (name == "rotation") {
      object.SetLocalRotation(ParseAttribute<Quat>(attribute));
    } else if (name == "scale") {
      object.SetLocalScale(ParseAttribute<Vec3>(attribute));
    } else if (name == "layer") {
      object.layer_ = ParseAttribute<int>(attribute);
    } else if (name == "tag") {
      object.tag_ = attribute.value;
    } else if (name == "active") {
      object.activeSelf_ = ParseAttribute<bool>(attribute);
    } else if (basePath.empty() || !HasParameter(basePath, name)) {
      // Applied now, a name that two classes share would fail for want of a component to claim it,
      // and a subclass that the node writes out could end up beside a new component of its base
      // class.
      if (WritesComponentFor(node, name)) {
        waiting.push_back(&attribute);
      } else {
        ApplyShorthand(object, attribute);
      }
    }
  }

  // Taken before the node's children are laid over, so that what they add is not matched again.
  // Each match by name leaves the list: if the object had one "Item" and the node writes two, the
  // first changes it and the second is added.
  std::vector<Object*> unmatchedChildren = object.Children();
  std::vector<Component*> unmatchedComponents = object.Components();
  for (const Node& child : node.children) {
    if (child.name != "Object") {
      ApplyComponent(object, child, unmatchedComponents);
      continue;
    }
    const std::string_view childName = child.Text("name");
    Object* existing = nullptr;
    if (childName.find('/') != std::string_view::npos) {
      existing = object.Find(childName);
      if (!existing) child.Fail(fmt::format("there is no '{}' below '{}'", childName, object.name_));
    } else if (!childName.empty()) {
      const auto found = std::find_if(unmatchedChildren.begin(), unmatchedChildren.end(),
                                      [&](const Object* candidate) { return candidate->name_ == childName; });
      if (found != unmatchedChildren.end()) {
        existing = *found;
        unmatchedChildren.erase(found);
      }
    }
    if (IsTrue(child, "remove")) {
      if (!existing) child.Fail(fmt::format("there is no '{}' to remove", childName));
      Drop(*existing);
    } else if (existing && !child.Find("base")) {
      Apply(*existing, child, {});
    } else if (existing) {
      // A path such as "Panel/Title" leads to a parent further down than `object`. The new one
      // takes the old one's index before that is dropped: replacing B in A, B, C gives A, new, B,
      // C and then A, new, C.
      Object& parent = *existing->parent_;
      const int index = existing->SiblingIndex();
      Object& replacement = parent.Adopt(Make(child));
      replacement.SetSiblingIndex(index);
      Drop(*existing);
    } else {
      object.Adopt(Make(child));
    }
  }
  for (const Attribute* attribute : waiting) ApplyShorthand(object, *attribute);
}

void ObjectBuilder::ApplyComponent(Object& object, const Node& node, std::vector<Component*>& unmatched) {
  const ComponentClass* componentClass = FindComponentClass(node.name);
  if (!componentClass) node.Fail(fmt::format("there is no component '{}'", node.name));
  const TypeInfo& type = componentClass->type();

  Component* component = nullptr;
  // Only the exact class matches, and each match is used up, so writing a class twice changes the
  // first component and then the second, or adds one. With `add` no match is looked for.
  if (!IsTrue(node, "add")) {
    const auto found = std::find_if(unmatched.begin(), unmatched.end(), [&](const Component* candidate) {
      return &candidate->GetType() == &type;
    });
    if (found != unmatched.end()) {
      component = *found;
      unmatched.erase(found);
    }
  }
  if (IsTrue(node, "remove")) {
    if (!component) node.Fail(fmt::format("there is no {} to remove", node.name));
    component->Remove();
    return;
  }
  // When the exact class was matched above, `replace` has no effect.
  if (!component && IsTrue(node, "replace")) {
    // A subclass takes the place of its base class's component, keeping every field written for that one.
    const auto found = std::find_if(unmatched.begin(), unmatched.end(), [&](const Component* candidate) {
      return type.IsA(candidate->GetType().name);
    });
    if (found == unmatched.end()) node.Fail(fmt::format("there is nothing for {} to replace", node.name));
    Component* replaced = *found;
    unmatched.erase(found);
    component = &object.Attach(componentClass->make(), type);
    component->enabled_ = replaced->enabled_;
    // What the base template set is copied over; what this file writes for the old one is read below.
    const CloneMap same;
    // The empty map leaves references pointing where they did, since both components are in the
    // same tree. Fields that the new class lacks are skipped.
    for (const FieldInfo& field : replaced->GetType().fields) {
      if (const FieldInfo* into = type.FindField(field.name))
        into->access->Copy(field.toOwner(replaced->Address()), into->toOwner(component->Address()), same);
    }
    // Queued fields move to the new component and keep their place in the queue. This node's own
    // are added behind them, so they are read later and win where both set the same one.
    for (PendingFields& pending : fields_) {
      if (pending.component.Get() == replaced) pending.component = component;
    }
    for (PendingShorthand& pending : shorthands_) {
      if (pending.component.Get() == replaced) pending.component = component;
    }
    // Removed last, as the copy and the two searches above still need it.
    replaced->Remove();
  }
  if (!component) component = &object.Attach(componentClass->make(), type);

  Node fields = node;
  std::erase_if(fields.attributes, [&](const Attribute& attribute) {
    if (attribute.name == "enabled") component->enabled_ = ParseAttribute<bool>(attribute);
    return attribute.name == "enabled" || attribute.name == "add" || attribute.name == "remove" ||
           attribute.name == "replace";
  });
  fields_.push_back({component, &object, std::move(fields)});
}

void ObjectBuilder::ApplyShorthand(Object& object, const Attribute& attribute) {
  // A component that the object already has claims the attribute first, so that two classes sharing a
  // shorthand name ("text") can still both be written that way.
  for (Component* candidate : object.Components()) {
    for (const FieldInfo& info : candidate->GetType().fields) {
      if (info.isShorthand && info.name == attribute.name) {
        shorthands_.push_back({candidate, &object, &info, attribute});
        return;
      }
    }
  }
  const FieldInfo* field = nullptr;
  const ComponentClass* componentClass = ShorthandClass(attribute.name, &field);
  if (!componentClass) {
    FailAttribute(attribute, field ? "more than one component has this shorthand: add the component first"
                                   : "an <Object> has no such attribute, nor any component as its shorthand");
  }
  Component* component = &object.Attach(componentClass->make(), componentClass->type());
  shorthands_.push_back({component, &object, field, attribute});
}

void ObjectBuilder::ReadFields() {
  // Entries are read in the order they were queued, and shorthands after all of them, so a
  // shorthand wins over the same field in the component's own element. A reference may load a
  // template here, but with a builder of its own, so these lists do not change meanwhile.
  for (const PendingFields& pending : fields_) {
    if (Component* component = pending.component.Get()) {
      component->GetType().Read(component->Address(), pending.fields, {pending.object});
    }
  }
  for (const PendingShorthand& pending : shorthands_) {
    Component* component = pending.component.Get();
    if (!component) continue;
    try {
      pending.field->Parse(component->Address(), pending.attribute.value, {pending.object});
    } catch (const ValueError& error) {
      FailAttribute(pending.attribute, error.what());
    }
  }
  fields_.clear();
  shorthands_.clear();
}

// Parts of a template that are taken away were never active, so they need no calls.
void ObjectBuilder::Drop(Object& object) {
  object.ExpireTree();
  World::Get().Bury(object.Detach());
}

// All objects and components are made before any field is copied, so that a reference from one
// part of the tree to another, even a later one, leads to the copy. A reference to something
// outside keeps its target.
std::unique_ptr<Object> ObjectBuilder::Clone(const Object& source) {
  CloneMap clones;
  std::vector<std::pair<Component*, Component*>> components;
  std::unique_ptr<Object> copy(new Object(source.name_));
  CopyTree(source, *copy, clones, components);
  for (const auto& [from, to] : components) {
    from->GetType().Copy(from->Address(), to->Address(), clones);
    to->enabled_ = from->enabled_;
  }
  return copy;
}

void ObjectBuilder::CopyTree(const Object& source, Object& copy, CloneMap& clones,
                             std::vector<std::pair<Component*, Component*>>& components) {
  clones.Add(source, copy);
  copy.tag_ = source.tag_;
  copy.layer_ = source.layer_;
  copy.activeSelf_ = source.activeSelf_;
  copy.localPosition_ = source.LocalPosition();
  copy.localRotation_ = source.localRotation_;
  copy.localScale_ = source.localScale_;
  for (const auto& component : source.components_) {
    if (component->finished_) continue;
    const ComponentClass* componentClass = FindComponentClass(component->GetType().name);
    if (!componentClass) {
      Log::Warning("'{}' is copied without its {}, which is not registered", source.Path(),
                   component->GetType().name);
      continue;
    }
    Component& attached = copy.Attach(componentClass->make(), component->GetType());
    clones.Add(*component, attached);
    components.emplace_back(component.get(), &attached);
    // When this component drives the source's position, its counterpart must drive the copy, or
    // the copy would be left without a driver.
    if (source.driver_ == dynamic_cast<PositionDriver*>(component.get())) {
      copy.SetPositionDriver(dynamic_cast<PositionDriver*>(&attached));
    }
  }
  for (const auto& child : source.children_) {
    Object& childCopy = copy.Adopt(std::unique_ptr<Object>(new Object(child->name_)));
    CopyTree(*child, childCopy, clones, components);
  }
}

std::unique_ptr<Object> ObjectBuilder::Build(const Node& document, std::string_view path, bool keep) {
  ObjectBuilder builder;
  std::unique_ptr<Object> root = builder.Make(document, LastStep(path));
  if (!keep) {
    builder.ReadFields();
    return root;
  }
  // Kept before its fields are read, so that the template may refer to itself.
  World& world = World::Get();
  Object& shelved = world.Shelf().Adopt(std::move(root));
  world.templates.emplace(std::string(path), &shelved);
  try {
    builder.ReadFields();
  } catch (...) {
    // A half-read template must not be found by the next `LoadTemplate`, which would return it as
    // it is.
    world.templates.erase(world.templates.find(path));
    Drop(shelved);
    throw;
  }
  // The shelf owns the tree now; `LoadTemplate` looks it up in `templates`.
  return nullptr;
}

Object& LoadTemplate(std::string_view path) {
  World& world = World::Get();
  // This also finds a template whose fields are still being read, so one that refers to itself
  // gets this same object instead of loading again.
  if (const auto found = world.templates.find(path); found != world.templates.end()) return *found->second;
  if (!Content::IsSafePath(path)) throw ContentError({}, fmt::format("'{}' is not a resource path", path));
  {
    const Reading reading(path);
    ObjectBuilder::Build(LoadDocument(path), path, true);
  }
  return *world.templates.find(path)->second;
}

bool TemplateExists(std::string_view path) {
  return Content::IsSafePath(path) && Content::Exists(fmt::format("{}.xml", path));
}

std::unique_ptr<Object> ObjectBuilder::BuildScene(const Node& document, std::string_view name) {
  if (document.name != "Scene") document.Fail(fmt::format("<{}> is not a <Scene>", document.name));
  document.AllowOnly({});
  std::unique_ptr<Object> holder(new Object(std::string(name)));
  ObjectBuilder builder;
  // One builder serves all, and the fields are read while everything hangs under the holder: a
  // reference climbs through it to reach another top object, even one written later.
  for (const Node& child : document.children) holder->Adopt(builder.Make(child));
  builder.ReadFields();
  return holder;
}

Object& ObjectBuilder::Place(std::unique_ptr<Object> tree, Object* parent, const Vec3* position,
                             const Quat* rotation) {
  Object& placed = (parent ? *parent : Stage()).Adopt(std::move(tree));
  // The pose is set before the tree's calls run. `rotation` must be given whenever `position` is.
  if (position) placed.SetPose(*position, *rotation);
  placed.RefreshActive();
  return placed;
}

void ObjectBuilder::PlaceAll(Object& holder) {
  Object& stage = Stage();
  std::vector<Object*> placed;
  while (!holder.children_.empty()) {
    placed.push_back(&stage.Adopt(std::move(holder.children_.front())));
    holder.children_.erase(holder.children_.begin());
  }
  std::vector<Component*> affected;
  // All are in the world and marked before the first call runs, so the calls of one object can
  // reach the others.
  for (Object* object : placed) object->SpreadActive(affected);
  Object::RunActivationCalls(affected, true);
}

void ObjectBuilder::ReplaceScene(Object& holder) {
  // The old objects go first, so they are no longer there when the calls of the new ones run.
  for (Object* object : Stage().Children()) {
    if (!object->keptAcrossScenes_) object->DestroyNow();
  }
  PlaceAll(holder);
}

Object& Instantiate(const Object& source, Object* parent) {
  return ObjectBuilder::Place(ObjectBuilder::Clone(source), parent);
}

Object& Instantiate(const Object& source, Vec3 position, Quat rotation, Object* parent) {
  return ObjectBuilder::Place(ObjectBuilder::Clone(source), parent, &position, &rotation);
}

// Built from the document on each call and never put on the shelf, since the arguments can differ.
Object& InstantiateWith(std::string_view path, const std::vector<Attribute>& arguments) {
  return ObjectBuilder::Place(ObjectBuilder::Build(LoadDocument(path, arguments), path, false), nullptr);
}

}  // namespace Engine
