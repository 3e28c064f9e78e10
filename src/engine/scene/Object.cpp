/*
 * Keeps the tree of objects: who owns whom, which are active, and where each stands in the world.
 * A change of active state goes down the tree in two passes, flags first and component calls
 * second. Poses are worked out lazily: a change marks the object and those below it stale, and the
 * next reading rebuilds what it needs, parents first. `Detach` hands ownership out and `Adopt`
 * takes it in; neither touches the active flags, so their callers must settle those.
 */
#include "engine/scene/Object.h"

#include <algorithm>

#include "engine/content/Node.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

// Bumped on every change of any world pose, so that versions never repeat within a run.
uint32_t poseCounter = 0;
// Counts objects marked stale, where `poseCounter` counts poses worked out anew.
uint64_t poseMarks = 0;

}  // namespace

// Everything that was activated together is created, parents first, before any of it is enabled. Each call
// checks the state again, since the one before may have switched anything.
void Object::RunActivationCalls(const std::vector<Component*>& affected, bool activating) {
  if (activating) {
    for (Component* component : affected) component->CreateIfDue();
  }
  // A component removed by an earlier call is still in the list; its `finished_` flag makes both
  // passes skip it.
  for (Component* component : affected) component->SyncRunning();
}

Object::Object(std::string name) : name_(std::move(name)) {}

Object::~Object() = default;

Object& Object::Create(std::string name, Object* parent) {
  Object& created = (parent ? *parent : Stage()).Adopt(std::unique_ptr<Object>(new Object(std::move(name))));
  // A new object starts with `active_` false, so this switches it on if its parent is active.
  created.RefreshActive();
  return created;
}

std::string Object::Path() const {
  std::string path = name_;
  for (const Object* above = Parent(); above; above = above->Parent()) path = above->name_ + "/" + path;
  return path;
}

void Object::SetLayer(int layer) {
  if (layer_ == layer) return;
  layer_ = layer;
  // Walks a copy, since a handler may add or remove components.
  for (Component* component : Components()) {
    if (!component->finished_) component->OnLayerChange();
  }
}

void Object::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (Object* child : Children()) child->SetLayerRecursively(layer);
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

// An object outside any tree counts as inactive. The holder at the top is asked too, so its flag
// decides for everything under it.
bool Object::ShouldBeActive() const { return activeSelf_ && !dying_ && parent_ && parent_->active_; }

void Object::RefreshActive() {
  const bool wasActive = active_;
  std::vector<Component*> affected;
  SpreadActive(affected);
  if (active_ != wasActive) RunActivationCalls(affected, active_);
}

// Sets the flags of the whole subtree before any call runs, so that every handler sees the finished state.
void Object::SpreadActive(std::vector<Component*>& affected) {
  const bool active = ShouldBeActive();
  // Stops at a branch whose state stays the same. When a parent is switched on, a child with its
  // own switch off remains inactive, and so does all below it.
  if (active == active_) return;
  active_ = active;
  for (const auto& component : components_) {
    // Routines end here, before any `OnDisable` of this change runs.
    if (!active) component->StopRoutines();
    affected.push_back(component.get());
  }
  if (!active) ++deactivations_;
  for (const auto& child : children_) child->SpreadActive(affected);
}

void Object::Destroy() {
  if (!dying_ && !isHolder_) World::Get().QueueDestroy(*this);
}

void Object::DestroyNow() {
  if (dying_ || isHolder_) return;
  if (!parent_) {
    Log::Error("'{}' cannot be destroyed: it is not in a tree", name_);
    return;
  }
  // Marks the whole subtree first, so that a handler that destroys part of it again does nothing.
  std::vector<Object*> tree;
  CollectTree(tree);
  for (Object* object : tree) object->dying_ = true;

  // `dying_` now makes `ShouldBeActive` false, so this switches the tree off and runs every due
  // `OnDisable` before the loop below starts on `OnDestroy`, parents first.
  RefreshActive();
  for (Object* object : tree) {
    for (Component* component : object->Components()) component->Finish();
  }
  // The calls may have added to the tree: whatever is in it now goes with it.
  std::unique_ptr<Object> self = Detach();
  // Finishes components on objects that joined late, and expires the objects themselves. Those
  // finished above run nothing twice.
  ExpireTree();
  World::Get().Bury(std::move(self));
}

void Object::KeepAcrossScenes() {
  if (Parent()) SetParent(nullptr, Keep::WorldPose);
  keptAcrossScenes_ = true;
}

Object* Object::Parent() const { return parent_ && !parent_->isHolder_ ? parent_ : nullptr; }

Object& Object::Root() {
  Object* root = this;
  while (Object* above = root->Parent()) root = above;
  return *root;
}

void Object::SetParent(Object* parent, Keep keep) {
  if (dying_ || isHolder_ || !parent_) return;
  Object& holder = parent ? *parent : Stage();
  if (&holder == parent_) return;
  // `IsUnder` is also true for the object itself, so this refuses both kinds of loop. Going on
  // would cut the branch off from the stage and leave it owning itself.
  if (holder.IsUnder(*this)) {
    Log::Error("'{}' cannot be put under '{}', which is below it", Path(), holder.Path());
    return;
  }
  // Read before `Detach`, which clears the parent that the world pose is worked out from.
  const Mat4 world = LocalToWorld();
  std::unique_ptr<Object> self = Detach();
  Object& adopted = holder.Adopt(std::move(self));
  if (keep == Keep::WorldPose) {
    // Expresses the old world pose in the new parent's space: with an unturned, unscaled parent at
    // x = 10, an object at x = 12 gets a local x of 2. The first three columns then give scale and
    // turn, the fourth the position.
    const Mat4 local = glm::inverse(holder.LocalToWorld()) * world;
    glm::mat3 turn;
    for (int axis = 0; axis < 3; ++axis) {
      adopted.localScale_[axis] = glm::length(Vec3(local[axis]));
      // A flattened axis has no direction to keep.
      if (adopted.localScale_[axis] > 0) turn[axis] = Vec3(local[axis]) / adopted.localScale_[axis];
    }
    adopted.localRotation_ = glm::normalize(glm::quat_cast(turn));
    // Goes through the setter so that a driver receives the position.
    adopted.SetLocalPosition(Vec3(local[3]));
  }
  // Comes last, so that handlers see the new parent and pose. A move between two active parents
  // changes no flag and runs no life-cycle calls.
  adopted.RefreshActive();
}

bool Object::IsUnder(const Object& ancestor) const {
  for (const Object* object = this; object; object = object->parent_) {
    if (object == &ancestor) return true;
  }
  return false;
}

std::vector<Object*> Object::Children() const {
  std::vector<Object*> children;
  children.reserve(children_.size());
  for (const auto& child : children_) children.push_back(child.get());
  return children;
}

Object* Object::Find(std::string_view path) const {
  const Object* found = this;
  size_t start = 0;
  // "A/B" takes "A" from 0 to 1, then "B" from 2 to 3, and ends with `start` at 4. The test is
  // `<=`, so an empty path or a trailing slash looks for a child with an empty name. Among
  // siblings of one name the first is followed, with no return to the others.
  while (found && start <= path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string_view step = path.substr(start, end - start);
    const Object* next = nullptr;
    for (const auto& child : found->children_) {
      if (child->name_ == step) {
        next = child.get();
        break;
      }
    }
    found = next;
    start = end + 1;
  }
  return const_cast<Object*>(found);
}

Object* Object::FindDescendant(std::string_view name) const {
  // Searches one level at a time, so a near match wins over a deeper one in an earlier branch;
  // within a level the order of the children decides.
  std::vector<const Object*> level{this};
  while (!level.empty()) {
    std::vector<const Object*> next;
    for (const Object* object : level) {
      for (const auto& child : object->children_) {
        if (child->name_ == name) return child.get();
        next.push_back(child.get());
      }
    }
    level = std::move(next);
  }
  return nullptr;
}

int Object::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  const auto found = std::find_if(siblings.begin(), siblings.end(),
                                  [this](const auto& sibling) { return sibling.get() == this; });
  return static_cast<int>(found - siblings.begin());
}

void Object::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  const int from = SiblingIndex();
  // An index out of range is moved to the nearest end.
  const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  // Rotating shifts the siblings between by one and keeps their order. In A B C D, moving A from 0
  // to 2 gives B C A D, and moving D from 3 to 1 gives A D B C.
  if (from < to) {
    std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
  } else if (to < from) {
    std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
  }
}

void Object::MoveLast() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

void Object::SetLocalPosition(Vec3 position) {
  // With a driver, `localPosition_` keeps its old value, which shows again once the driver is
  // taken off.
  if (driver_) {
    driver_->SetDrivenPosition(position);
  } else {
    localPosition_ = position;
  }
  InvalidatePose();
}

void Object::SetLocalRotation(Quat rotation) {
  localRotation_ = glm::normalize(rotation);
  InvalidatePose();
}

void Object::SetLocalScale(Vec3 scale) {
  localScale_ = scale;
  InvalidatePose();
}

Quat Object::Rotation() const {
  UpdatePose();
  return rotation_;
}

Vec3 Object::WorldScale() const {
  const Mat4& matrix = LocalToWorld();
  return {glm::length(Vec3(matrix[0])), glm::length(Vec3(matrix[1])), glm::length(Vec3(matrix[2]))};
}

void Object::SetPosition(Vec3 position) {
  // Without a pose parent, local and world space are the same, so the position is passed on as it
  // is.
  const Object* above = PoseParent();
  SetLocalPosition(above ? above->InverseTransformPoint(position) : position);
}

void Object::SetRotation(Quat rotation) {
  const Object* above = PoseParent();
  // For a unit quaternion the conjugate is the inverse. Under a parent turned 90 degrees, a wanted
  // 120 about the same axis becomes a local 30.
  SetLocalRotation(above ? glm::conjugate(above->Rotation()) * rotation : rotation);
}

void Object::SetPose(Vec3 position, Quat rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

void Object::LookAt(Vec3 point, Vec3 up) {
  const Vec3 direction = point - Position();
  // Compares squared lengths, so the limit is a distance of 0.000001; closer than that there is no
  // usable direction.
  if (LengthSquared(direction) < 1e-12f) return;
  SetRotation(LookRotation(direction, up));
}

const Mat4& Object::LocalToWorld() const {
  UpdatePose();
  return localToWorld_;
}

Vec3 Object::InverseTransformPoint(Vec3 world) const {
  return Engine::TransformPoint(glm::inverse(LocalToWorld()), world);
}

uint64_t Object::PoseMarks() { return poseMarks; }

uint32_t Object::PoseVersion() const {
  // Brings the pose up to date first, or a change not yet worked out would still show the old
  // version.
  UpdatePose();
  return poseVersion_;
}

void Object::SetPositionDriver(PositionDriver* driver) {
  driver_ = driver;
  // Passes the flag down the tree, so objects below start or stop checking their pose on each
  // reading.
  RefreshDriven();
  InvalidatePose();
}

// Whether it is driven hangs only on its own driver and its parent's flag, so an unchanged flag leaves the
// objects below as they are.
void Object::RefreshDriven() {
  const bool driven = driver_ || (parent_ && parent_->isDriven_);
  if (driven == isDriven_) return;
  isDriven_ = driven;
  for (const auto& child : children_) child->RefreshDriven();
}

// Once an object is stale so is everything below it, which lets this stop early.
void Object::InvalidatePose() {
  if (poseIsStale_) return;
  poseIsStale_ = true;
  ++poseMarks;
  for (const auto& child : children_) child->InvalidatePose();
}

// A driven position can change without a call, so a pose below a driver is worked out on every reading, and
// keeps its version while it comes out the same.
void Object::UpdatePose() const {
  if (!poseIsStale_ && !isDriven_) return;
  const Mat4 local = Compose(LocalPosition(), localRotation_, localScale_);
  const Object* above = PoseParent();
  // Reading the parent's matrix refreshes the parent first. An object is thus not left fresh under
  // a stale one its pose depends on, which the early stop in `InvalidatePose` relies on.
  const Mat4 world = above ? above->LocalToWorld() * local : local;
  const Quat rotation = above ? above->Rotation() * localRotation_ : localRotation_;
  if (poseIsStale_ || world != localToWorld_) {
    localToWorld_ = world;
    rotation_ = rotation;
    // Raised before use, so the first pose gets 1 and differs from the field's initial 0.
    poseVersion_ = ++poseCounter;
  }
  poseIsStale_ = false;
}

const Object* Object::PoseParent() const {
  return driver_ && driver_->IgnoresParentPose() ? nullptr : parent_;
}

bool Object::Send(std::string_view handler, std::string_view argument) {
  bool handled = false;
  for (Component* component : Components()) {
    // An earlier handler in this loop may have removed the component, which the copied list still
    // holds.
    if (component->finished_) continue;
    const HandlerInfo* found = component->GetType().FindHandler(handler);
    if (!found) continue;
    // Set before the argument is checked: a handler that refuses it is logged and still counts as
    // found, and the others still get their turn.
    handled = true;
    try {
      found->checkArgument(argument);
    } catch (const ValueError& error) {
      Log::Error("{}: {}.{} cannot take '{}': {}", Path(), component->GetType().name, handler, argument,
                 error.what());
      continue;
    }
    found->Call(component->Address(), argument);
  }
  return handled;
}

std::vector<Component*> Object::Components() const {
  std::vector<Component*> components;
  components.reserve(components_.size());
  for (const auto& component : components_) components.push_back(component.get());
  return components;
}

Component& Object::Attach(std::unique_ptr<Component> component, const TypeInfo& type) {
  Component& attached = *component;
  // Owner and type must be in place before `OnAttach`, which may already use them.
  attached.owner_ = this;
  attached.type_ = &type;
  components_.push_back(std::move(component));
  attached.OnAttach();
  // A component added to a dying object is finished at once. It was never created, so neither
  // `OnDisable` nor `OnDestroy` runs.
  if (dying_) {
    attached.Finish();
  } else if (active_) {
    attached.CreateIfDue();
    attached.SyncRunning();
  }
  return attached;
}

Object& Object::Adopt(std::unique_ptr<Object> child) {
  Object& adopted = *child;
  adopted.parent_ = this;
  children_.push_back(std::move(child));
  // Cleared so that `InvalidatePose` does not stop at an object that was stale already: the
  // objects below must be marked for the new parent, and `poseMarks` must move on.
  adopted.poseIsStale_ = false;
  adopted.InvalidatePose();
  adopted.RefreshDriven();
  return adopted;
}

std::unique_ptr<Object> Object::Detach() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  const auto found = std::find_if(siblings.begin(), siblings.end(),
                                  [this](const auto& sibling) { return sibling.get() == this; });
  // Relies on a parent's list holding each of its children. The caller now owns the object, and
  // dropping the result deletes it with everything below.
  std::unique_ptr<Object> self = std::move(*found);
  siblings.erase(found);
  parent_ = nullptr;
  RefreshDriven();
  return self;
}

void Object::CollectComponents(Search search, std::vector<Component*>& found) const {
  for (const auto& component : components_) found.push_back(component.get());
  for (const auto& child : children_) {
    // Goes by the child's own switch, not `active_`, so a search inside an inactive tree still
    // finds what is switched on there. The starting object's components are taken whatever its
    // state.
    if (child->activeSelf_ || search == Search::IncludeInactive) child->CollectComponents(search, found);
  }
}

void Object::CollectTree(std::vector<Object*>& found) {
  // Adds itself ahead of its children, which gives `DestroyNow` its parents-first order.
  found.push_back(this);
  for (const auto& child : children_) child->CollectTree(found);
}

void Object::ExpireTree() {
  for (const auto& component : components_) component->Finish();
  for (const auto& child : children_) child->ExpireTree();
  Expire();
}

void Object::FailOnMissing(std::string_view component) const {
  throw ContentError({}, fmt::format("'{}' has no {}", Path(), component));
}

}  // namespace Engine
