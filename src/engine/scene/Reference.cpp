/*
 * Finds the object that a reference in content names. A text without the @ is a template path, and
 * that template is loaded if need be. Any other text is walked step by step from the object that
 * carries it: a name in the first step is searched for outwards, later ones are looked up below
 * what was found.
 */
#include "engine/scene/Reference.h"

#include "engine/scene/Templates.h"

namespace Engine {
namespace {

// The shallowest object of that name in the subtree of `scope`, `scope` itself included. Two at the same
// depth are an error.
Object* NearestBelow(Object& scope, std::string_view name) {
  std::vector<Object*> level{&scope};
  while (!level.empty()) {
    Object* found = nullptr;
    std::vector<Object*> next;
    for (Object* object : level) {
      if (object->Name() == name) {
        if (found)
          throw ValueError(fmt::format("'@{}' could be '{}' or '{}'", name, found->Path(), object->Path()));
        found = object;
      }
      for (int index = 0; index < object->ChildCount(); ++index) next.push_back(&object->Child(index));
    }
    // Checked only after the whole level, so that a second match at this depth is noticed; deeper
    // ones do not count.
    if (found) return found;
    level = std::move(next);
  }
  return nullptr;
}

// Each turn widens the search to the parent's subtree, so a match below `from` wins over one
// beside it.
Object* Nearest(Object& from, std::string_view name) {
  for (Object* scope = &from; scope; scope = scope->Parent()) {
    if (Object* found = NearestBelow(*scope, name)) return found;
  }
  return nullptr;
}

}  // namespace

Object& ResolveReference(std::string_view text, ReadContext context) {
  if (!text.starts_with('@')) {
    if (!TemplateExists(text)) throw ValueError(fmt::format("there is no template '{}'", text));
    return LoadTemplate(text);
  }
  if (!context.object) throw ValueError(fmt::format("'{}' needs an object to be found from", text));
  const std::vector<std::string_view> steps = Split(text.substr(1), '/');
  Object* found = context.object;
  for (size_t index = 0; index < steps.size() && found; ++index) {
    const std::string_view step = steps[index];
    if (step.empty()) throw ValueError(fmt::format("'{}' has an empty step", text));
    if (step == ".") continue;
    if (step == "..") {
      found = found->Parent();
    } else if (index == 0) {
      found = Nearest(*found, step);
    } else {
      found = found->Find(step);
    }
  }
  if (!found) throw ValueError(fmt::format("there is no '{}' near '{}'", text, context.object->Path()));
  return *found;
}

}  // namespace Engine
