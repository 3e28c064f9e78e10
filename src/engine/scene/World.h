#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scenes.h"

// The scene layer's own state for one run. Only the scene layer and the `Runtime` reach into it.
namespace Engine {

class World {
 public:
  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  static World& Get();
  // None outside a run.
  static World* Find();

  Object& Stage() { return *stage_; }
  // The holder of every template: never active, and outside the world.
  Object& Shelf() { return *shelf_; }

  // A component that starts running joins the lists of the repeating calls that its class may have.
  void List(Component& component);
  void RunFirstFrame();
  void RunFixedStep() { RunCalls(kFixedStep, &Component::OnFixedStep); }
  void RunFrame() { RunCalls(kFrame, &Component::OnFrame); }
  void RunAfterFrame() { RunCalls(kAfterFrame, &Component::OnAfterFrame); }

  Ref<Task> StartRoutine(const Referable& owner, Routine routine);
  Ref<Task> StartDelay(const Referable& owner, float seconds, Action action);
  // Resumes the routines and delayed calls that are due; `EndOfFrame` ones only in that phase.
  void RunTasks(bool endOfFrame);

  void QueueDestroy(Object& object) { doomed_.emplace_back(&object); }
  // Keeps what was taken out of the tree alive to the end of the frame.
  void Bury(std::unique_ptr<Object> object) { buried_.push_back(std::move(object)); }
  void Bury(std::unique_ptr<Component> component) { buriedComponents_.push_back(std::move(component)); }
  // Destroys what was queued, then frees everything buried.
  void RunDestruction();
  // Destroys every object, templates too, and ends every task.
  void Clear();

  // Templates by resource path, for the run.
  std::map<std::string, Object*, std::less<>> templates;
  // The paths whose templates are being read, to catch one that bases on itself.
  std::set<std::string, std::less<>> templatesInProgress;

  std::string sceneName;
  Event<const std::string&> sceneLoaded;
  // A scene switch that runs over several frames.
  struct PendingScene {
    std::string name;
    std::shared_ptr<SceneLoad> load;
    // Holds the new scene's objects, inactive, until they replace the old ones.
    std::unique_ptr<Object> objects;
  };
  std::unique_ptr<PendingScene> pendingScene;

 private:
  struct TaskEntry;
  struct CallList {
    uint8_t call = 0;
    std::vector<Component*> entries;
  };
  enum ListIndex { kFirstFrame, kFixedStep, kFrame, kAfterFrame, kListCount };

  void RunCalls(ListIndex index, void (Component::*call)());
  void Compact(CallList& list);
  bool Resume(TaskEntry& task);

  std::unique_ptr<Object> stage_;
  std::unique_ptr<Object> shelf_;
  CallList lists_[kListCount];
  std::vector<std::unique_ptr<TaskEntry>> tasks_;
  std::vector<Ref<Object>> doomed_;
  std::vector<std::unique_ptr<Object>> buried_;
  std::vector<std::unique_ptr<Component>> buriedComponents_;
};

namespace Scenes {
// Moves a scene switch under way on by a frame.
void Advance();
}  // namespace Scenes

// Says where a failure happened, for the log: the path of an object, or of a component's object.
std::string DescribeOwner(const Referable& owner);

}  // namespace Engine
