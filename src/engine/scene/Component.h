#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Schema.h"
#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reference.h"
#include "engine/scene/Routine.h"

namespace Engine {

class Collider;

// Behaviour or data on an object. Content makes one by its class name, given `REGISTER_COMPONENT`, and sets
// the fields that its `Reflect` lists.
//
// Constructors and field setters also run for templates, which are never active: anything that touches the
// world belongs in the life-cycle calls.
class Component : public Referable {
 public:
  Object& Owner() const { return *owner_; }
  const TypeInfo& GetType() const { return *type_; }
  // What `GetType()`'s fields and handlers take as their instance.
  void* Address() { return dynamic_cast<void*>(this); }

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // True from `OnEnable` to `OnDisable`.
  bool IsRunning() const { return running_; }
  // Takes this component off its object, running its last life-cycle calls at once.
  void Remove();

  Vec3 Position() const { return owner_->Position(); }
  Quat Rotation() const { return owner_->Rotation(); }
  bool HasTag(std::string_view tag) const { return owner_->HasTag(tag); }

  // Runs `routine` at once to its first wait. It stops when the object is deactivated, and does not start on
  // an inactive one.
  Ref<Task> Run(Routine routine);
  void StopRoutines();
  // Calls `action` after `seconds` of game time, whether or not the object is active then.
  Ref<Task> Delay(float seconds, Action action) { return StartDelay(*this, seconds, std::move(action)); }

 private:
  friend class Object;
  friend class ObjectBuilder;
  friend class World;
  friend class PhysicsWorld;

  // As soon as the component is on its object, before its fields are set; also in templates.
  virtual void OnAttach() {}
  // Once, when the object is first active, enabled or not. Everything that is activated together is created,
  // parents first, before any of it is enabled.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  // Once, ahead of the first of the three calls below.
  virtual void OnFirstFrame() {}
  virtual void OnFixedStep() { unusedCalls_ |= kFixedStepCall; }
  virtual void OnFrame() { unusedCalls_ |= kFrameCall; }
  virtual void OnAfterFrame() { unusedCalls_ |= kAfterFrameCall; }
  // Also ahead of `OnDestroy`.
  virtual void OnDisable() {}
  // Only if `OnCreate` ran.
  virtual void OnDestroy() {}
  virtual void OnLayerChange() {}
  // Contacts found by a fixed step, raised after it on the components of both objects, once per pair of
  // colliders. Both are checked again before each call, since a handler may switch either off.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  // Each physics step after the one that entered, while the pair still touches.
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnCollisionEnter(Collider& /*other*/) {}

  void CreateIfDue();
  void SyncRunning();
  void Finish();

  // A class that does not override a repeating call is found out by the first one, and not called again.
  static constexpr uint8_t kFixedStepCall = 1, kFrameCall = 2, kAfterFrameCall = 4, kFirstFrameCall = 8;

  Object* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  std::vector<Ref<Task>> routines_;
  bool enabled_ = true;
  bool created_ = false;
  bool running_ = false;
  bool started_ = false;
  bool finished_ = false;
  uint8_t unusedCalls_ = 0;
  uint8_t listedCalls_ = 0;
};

// Switches the object of `component` if there is one.
inline void SetActive(Component* component, bool active) {
  if (component) component->Owner().SetActive(active);
}

struct ComponentClass {
  const TypeInfo& (*type)();
  std::unique_ptr<Component> (*make)();
};

bool RegisterComponent(std::string_view name, ComponentClass componentClass);
// None for a name that no class registered.
const ComponentClass* FindComponentClass(std::string_view name);
// Every registered class, by name.
const std::map<std::string, ComponentClass, std::less<>>& ComponentClasses();

}  // namespace Engine

// Lets content name the class, and lets it be cloned. Goes in the class's source file, inside its namespace.
#define REGISTER_COMPONENT(Class)                                                          \
  [[maybe_unused]] static const bool kIs##Class##Registered = ::Engine::RegisterComponent( \
      #Class, {::Engine::TypeOf<Class>,                                                    \
               []() -> std::unique_ptr<::Engine::Component> { return std::make_unique<Class>(); }})
