#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Engine {

// A scene switch under way.
struct SceneLoad {
  float progress = 0;
  // Also once the scene has failed to load.
  bool isDone = false;
  // Why the scene could not be read, empty if it could. A failed load leaves the current scene in place.
  std::string error;
  // While false, the load waits just short of replacing the current scene.
  bool allowActivation = true;
};

// One scene is loaded at a time, from "Scenes/<name>.xml". Loading one destroys every object that is not kept
// across scenes, runs the new objects' creation and enabling, then raises `Loaded`, all before their first
// frame.
namespace Scenes {

// At once; for the first scene and for tests.
void Load(std::string_view name);
// Over the next frames. It takes the place of a load that is still under way.
std::shared_ptr<SceneLoad> LoadAsync(std::string_view name);
bool Exists(std::string_view name);
const std::string& ActiveName();
Event<const std::string&>& Loaded();

}  // namespace Scenes

// The invisible parent of every object in the world.
Object& Stage();

// These search the active objects, parents before children.
Object* FindObject(std::string_view name);
Object* FindObjectWithTag(std::string_view tag);
std::vector<Object*> FindObjectsWithTag(std::string_view tag);

template <class T>
T* FindComponent() {
  return Stage().GetInChildren<T>();
}

template <class T>
std::vector<T*> FindComponents() {
  return Stage().GetAllInChildren<T>();
}

}  // namespace Engine
