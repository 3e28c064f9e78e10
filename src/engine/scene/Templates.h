#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace Engine {

// The template at a resource path ("UI/PausePage"): an object tree that is never active and exists to be
// copied. It is read once and kept for the run. A broken or missing one is a `ContentError`.
Object& LoadTemplate(std::string_view path);
bool TemplateExists(std::string_view path);

// Copies a template or a live object with its children, its listed fields and its own active switch.
// References into the copied tree lead to the copies; others are kept. The copy's life-cycle calls run before
// this returns. It has the source's name and local pose, or the given world pose.
Object& Instantiate(const Object& source, Object* parent = nullptr);
Object& Instantiate(const Object& source, Vec3 position, Quat rotation, Object* parent = nullptr);

inline Object& Instantiate(std::string_view path, Object* parent = nullptr) {
  return Instantiate(LoadTemplate(path), parent);
}

inline Object& Instantiate(std::string_view path, Vec3 position, Quat rotation, Object* parent = nullptr) {
  return Instantiate(LoadTemplate(path), position, rotation, parent);
}

// Copies the object that carries `source` and returns the copy's `T`.
template <std::derived_from<Component> T>
T& Instantiate(const T& source, Object* parent = nullptr) {
  return Instantiate(source.Owner(), parent).template Require<T>();
}

// Builds the template afresh with values for its `<Param>`s; slow, and meant for tools.
Object& InstantiateWith(std::string_view path, const std::vector<Attribute>& arguments);

}  // namespace Engine
