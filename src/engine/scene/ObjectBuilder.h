#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/Node.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reference.h"

namespace Engine {

// Makes object trees from content in two passes: first the objects and components, then their fields, so
// that a reference can name an object that is written further down.
class ObjectBuilder {
 public:
  // A new tree from an `<Object>` element; its fields wait for `ReadFields`.
  std::unique_ptr<Object> Make(const Node& node, std::string_view fallbackName = {});
  void ReadFields();

  // A copy of `source` and everything below it, outside any tree, with no life-cycle calls yet.
  static std::unique_ptr<Object> Clone(const Object& source);
  // Builds a template from its document. A kept one goes on the shelf and into the run's list; any other is
  // returned, outside any tree.
  static std::unique_ptr<Object> Build(const Node& document, std::string_view path, bool keep);
  // The objects of a `<Scene>`, inactive under a holder named after it.
  static std::unique_ptr<Object> BuildScene(const Node& document, std::string_view name);
  // Puts a tree that is outside any tree under `parent`, or at the top, and runs its calls.
  static Object& Place(std::unique_ptr<Object> tree, Object* parent, const Vec3* position = nullptr,
                       const Quat* rotation = nullptr);
  // Moves the holder's children to the top of the world; all are created before any is enabled.
  static void PlaceAll(Object& holder);
  // Destroys every top object that is not kept across scenes, then places the holder's children.
  static void ReplaceScene(Object& holder);

 private:
  struct PendingFields {
    Ref<Component> component;
    Object* object;
    Node fields;
  };
  struct PendingShorthand {
    Ref<Component> component;
    Object* object;
    const FieldInfo* field;
    Attribute attribute;
  };

  void Apply(Object& object, const Node& node, std::string_view basePath);
  void ApplyComponent(Object& object, const Node& node, std::vector<Component*>& unmatched);
  void ApplyShorthand(Object& object, const Attribute& attribute);
  static void Drop(Object& object);
  static void CopyTree(const Object& source, Object& copy, CloneMap& clones,
                       std::vector<std::pair<Component*, Component*>>& components);

  std::vector<PendingFields> fields_;
  std::vector<PendingShorthand> shorthands_;
};

}  // namespace Engine
