#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Schema.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {

class Component;

// Works out an object's local position whenever it is asked for, as interface layout does.
class PositionDriver {
 public:
  virtual Vec3 DrivenPosition() const = 0;
  virtual void SetDrivenPosition(Vec3 localPosition) = 0;
  // True when the driven pose is a world pose already, as the screen is for the top of an interface tree,
  // so that the parent's pose (a camera it rides on, say) is not applied to it.
  virtual bool IgnoresParentPose() const { return false; }

 protected:
  ~PositionDriver() = default;
};

enum class Keep { WorldPose, LocalPose };
enum class Search { ActiveOnly, IncludeInactive };

// A named place in the world's tree that carries components. Its parent or the scene owns it.
//
// Plain pointers to objects and components stay usable to the end of the frame, even if they are destroyed
// meanwhile; hold a `Ref` for longer.
class Object final : public Referable {
 public:
  ~Object() override;

  // A new, active, empty object at its parent's origin.
  static Object& Create(std::string name, Object* parent = nullptr);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // The names from the top of the tree down to here, for messages.
  std::string Path() const;
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool HasTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);
  void SetLayerRecursively(int layer);

  // Its own switch.
  bool IsActiveSelf() const { return activeSelf_; }
  // Its own switch and all its ancestors'.
  bool IsActive() const { return active_; }
  // On a real change, runs the life-cycle calls of everything below at once.
  void SetActive(bool active);

  // At the end of the frame.
  void Destroy();
  // Runs the life-cycle calls, leaves the tree and empties every `Ref` at once.
  void DestroyNow();
  // Spares it when scenes change. It is moved to the top of the tree.
  void KeepAcrossScenes();

  Object* Parent() const;
  // The ancestor at the top of the tree, or itself.
  Object& Root();
  void SetParent(Object* parent, Keep keep = Keep::WorldPose);
  // Also true for itself.
  bool IsUnder(const Object& ancestor) const;
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Object& Child(int index) const { return *children_.at(index); }
  // A copy, so the tree may change while it is walked.
  std::vector<Object*> Children() const;
  // By a path of child names ("Root/Main Camera"), active or not.
  Object* Find(std::string_view path) const;
  // The shallowest object of that name anywhere below, active or not.
  Object* FindDescendant(std::string_view name) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void MoveFirst() { SetSiblingIndex(0); }
  void MoveLast();

  Vec3 LocalPosition() const { return driver_ ? driver_->DrivenPosition() : localPosition_; }
  Quat LocalRotation() const { return localRotation_; }
  Vec3 LocalEuler() const { return ToEuler(localRotation_); }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalPosition(Vec3 position);
  void SetLocalRotation(Quat rotation);
  void SetLocalEuler(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }
  void SetLocalScale(Vec3 scale);

  Vec3 Position() const { return LocalToWorld()[3]; }
  Quat Rotation() const;
  Vec3 EulerAngles() const { return ToEuler(Rotation()); }
  // The lengths of its axes in the world.
  Vec3 WorldScale() const;
  Vec3 Forward() const { return Rotation() * kForward; }
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  void SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }
  void SetPose(Vec3 position, Quat rotation);
  // Along and about its own axes.
  void Translate(Vec3 offset) { SetPosition(Position() + Rotation() * offset); }
  void Rotate(Vec3 degrees) { SetLocalRotation(localRotation_ * Euler(degrees)); }
  // Does nothing when it is already at `point`.
  void LookAt(Vec3 point, Vec3 up = kUp);

  const Mat4& LocalToWorld() const;
  Vec3 TransformPoint(Vec3 local) const { return Engine::TransformPoint(LocalToWorld(), local); }
  Vec3 InverseTransformPoint(Vec3 world) const;
  // Directions ignore scale.
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return glm::conjugate(Rotation()) * world; }
  // Differs from the last reading whenever the world pose may have changed, so that copies can be kept.
  uint32_t PoseVersion() const;
  // Moves on whenever some object's pose is marked changed, so that a copy of many poses can tell that none
  // moved. An object under a driver (`IsDriven`) can move without it.
  static uint64_t PoseMarks();
  bool IsDriven() const { return isDriven_; }
  // `driver` is one of this object's components.
  void SetPositionDriver(PositionDriver* driver);

  // On an active object the component's life-cycle calls run at once.
  template <class T>
  T& Add() {
    auto component = std::make_unique<T>();
    T& added = *component;
    Attach(std::move(component), TypeOf<T>());
    return added;
  }

  // `T` may be a component's class, a base of it or an interface.
  template <class T>
  T* Get() const {
    for (const auto& component : components_) {
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }

  // For a component that the object's template must have: a missing one is a `ContentError`.
  template <class T>
  T& Require() const {
    if (T* found = Get<T>()) return *found;
    FailOnMissing(TypeName<T>());
  }

  template <class T>
  T& GetOrAdd() {
    T* found = Get<T>();
    return found ? *found : Add<T>();
  }

  // On this object or the nearest ancestor.
  template <class T>
  T* GetInParents() const {
    for (const Object* object = this; object; object = object->Parent()) {
      if (T* found = object->Get<T>()) return found;
    }
    return nullptr;
  }

  // On this object or below, parents before children. `ActiveOnly` skips children that are switched off.
  template <class T>
  T* GetInChildren(Search search = Search::ActiveOnly) const {
    if (T* found = Get<T>()) return found;
    for (const auto& child : children_) {
      if (!child->activeSelf_ && search == Search::ActiveOnly) continue;
      if (T* found = child->GetInChildren<T>(search)) return found;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetAll() const {
    return OfType<T>(Components());
  }

  template <class T>
  std::vector<T*> GetAllInChildren(Search search = Search::ActiveOnly) const {
    std::vector<Component*> all;
    CollectComponents(search, all);
    return OfType<T>(all);
  }

  std::vector<Component*> Components() const;
  // Calls the handler of that name on every component here that lists one. False when none does.
  bool Send(std::string_view handler, std::string_view argument = {});

 private:
  friend class Component;
  friend class ObjectBuilder;
  friend class World;

  explicit Object(std::string name);

  template <class T>
  static std::vector<T*> OfType(const std::vector<Component*>& components) {
    std::vector<T*> found;
    for (Component* component : components) {
      if (auto* match = dynamic_cast<T*>(component)) found.push_back(match);
    }
    return found;
  }

  Component& Attach(std::unique_ptr<Component> component, const TypeInfo& type);
  Object& Adopt(std::unique_ptr<Object> child);
  std::unique_ptr<Object> Detach();
  void CollectComponents(Search search, std::vector<Component*>& found) const;
  void CollectTree(std::vector<Object*>& found);
  bool ShouldBeActive() const;
  void RefreshActive();
  void SpreadActive(std::vector<Component*>& affected);
  static void RunActivationCalls(const std::vector<Component*>& affected, bool activating);
  void ExpireTree();
  void InvalidatePose();
  void UpdatePose() const;
  // The object whose pose this one's is taken from: its parent, unless its driver says otherwise.
  const Object* PoseParent() const;
  void RefreshDriven();
  [[noreturn]] void FailOnMissing(std::string_view component) const;

  std::string name_;
  std::string tag_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool active_ = false;
  bool dying_ = false;
  bool keptAcrossScenes_ = false;
  // The stage and the template shelf: parents that the tree's users never see.
  bool isHolder_ = false;
  // Counts the times it went inactive, so that a routine can tell that its object did since it began.
  uint32_t deactivations_ = 0;

  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;

  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_{1};
  PositionDriver* driver_ = nullptr;
  // Set while it or an object above it has a driver, so that reading a pose need not look up the tree.
  bool isDriven_ = false;
  mutable Mat4 localToWorld_;
  mutable Quat rotation_;
  mutable uint32_t poseVersion_ = 0;
  mutable bool poseIsStale_ = true;
};

// Switches `object` if there is one; for the optional parts of a template.
inline void SetActive(Object* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace Engine
