/*
 * Switches between scenes and searches the objects in the world. A scene is built completely under
 * a holder before the current one is touched, so a document that cannot be read leaves the current
 * objects in place. `Load` builds and switches at once, while `LoadAsync` leaves a request in the
 * world that `Advance` carries out over at least two frames.
 */
#include "engine/scene/Scenes.h"

#include "engine/content/Content.h"
#include "engine/content/Document.h"
#include "engine/core/Log.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

std::string ScenePath(std::string_view name) { return fmt::format("Scenes/{}", name); }

std::unique_ptr<Object> Build(std::string_view name) {
  return ObjectBuilder::BuildScene(LoadDocument(ScenePath(name)), name);
}

void Replace(const std::string& name, Object& holder) {
  World& world = World::Get();
  ObjectBuilder::ReplaceScene(holder);
  // The name changes only after the new objects' creation and enabling calls, which still see the
  // previous one in `ActiveName`; listeners to the event see the new one.
  world.sceneName = name;
  world.sceneLoaded.Raise(std::string(name));
}

// Depth first, a parent before its children. An inactive object hides everything below it, and
// `object` itself is not tested.
template <class Match>
Object* FindFirst(Object& object, const Match& match) {
  for (Object* child : object.Children()) {
    if (!child->IsActive()) continue;
    if (match(*child)) return child;
    if (Object* found = FindFirst(*child, match)) return found;
  }
  return nullptr;
}

void FindAll(Object& object, std::string_view tag, std::vector<Object*>& found) {
  for (Object* child : object.Children()) {
    if (!child->IsActive()) continue;
    if (child->HasTag(tag)) found.push_back(child);
    FindAll(*child, tag, found);
  }
}

}  // namespace

namespace Scenes {

void Load(std::string_view name) {
  // Dropped first, or a load still under way would replace this scene in a later frame.
  World::Get().pendingScene.reset();
  const std::unique_ptr<Object> holder = Build(name);
  Replace(std::string(name), *holder);
}

std::shared_ptr<SceneLoad> LoadAsync(std::string_view name) {
  auto load = std::make_shared<SceneLoad>();
  World::Get().pendingScene.reset(new World::PendingScene{std::string(name), load, nullptr});
  return load;
}

// Called once a frame: the first frame reads the scene, a later one puts it in place once that is allowed.
void Advance() {
  World& world = World::Get();
  if (!world.pendingScene) return;
  World::PendingScene& pending = *world.pendingScene;
  if (!pending.objects) {
    try {
      pending.objects = Build(pending.name);
    } catch (const std::exception& error) {
      const std::unique_ptr<World::PendingScene> failed = std::move(world.pendingScene);
      Log::Error("The scene \"{}\" cannot be loaded: {}", failed->name, error.what());
      failed->load->error = error.what();
      failed->load->isDone = true;
      return;
    }
    pending.load->progress = 0.9f;
    return;
  }
  if (!pending.load->allowActivation) return;
  // Taken out of the world before the switch, since calls that run during it may ask for the next
  // scene. That request then has a free place and does not destroy the holder in use.
  const std::unique_ptr<World::PendingScene> done = std::move(world.pendingScene);
  done->load->progress = 1;
  done->load->isDone = true;
  Replace(done->name, *done->objects);
}

bool Exists(std::string_view name) { return Content::Exists(fmt::format("{}.xml", ScenePath(name))); }

const std::string& ActiveName() { return World::Get().sceneName; }

Event<const std::string&>& Loaded() { return World::Get().sceneLoaded; }

}  // namespace Scenes

Object& Stage() { return World::Get().Stage(); }

Object* FindObject(std::string_view name) {
  if (name.find('/') != std::string_view::npos) {
    Object* found = Stage().Find(name);
    return found && found->IsActive() ? found : nullptr;
  }
  return FindFirst(Stage(), [name](const Object& object) { return object.Name() == name; });
}

Object* FindObjectWithTag(std::string_view tag) {
  return FindFirst(Stage(), [tag](const Object& object) { return object.HasTag(tag); });
}

std::vector<Object*> FindObjectsWithTag(std::string_view tag) {
  std::vector<Object*> found;
  FindAll(Stage(), tag, found);
  return found;
}

}  // namespace Engine
