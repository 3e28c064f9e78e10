/*
 * Reuses copies of a template by switching them on and off rather than destroying them. Init makes
 * the first copies, ShowObject or CreateObject hands them out, and AutoDestruct or DeleteObject
 * frees them. `objects` and `createdTime` run in parallel, so an entry added to one must be added
 * to the other.
 */
#include "game/foundation/ObjectPool.h"

#include <stdexcept>

void ObjectPool::Init(const std::string& poolName, const Object& prefab, int initNum, float life) {
  objects.clear();
  createdTime.clear();
  this->life = life;
  folderObject = &Object::Create(poolName);
  templateObject = &prefab;
  for (int i = 0; i < initNum; ++i) {
    Object& copy = Instantiate(prefab, folderObject.Get());
    // Inactive means free, so the first copies can be handed out at once.
    copy.SetActive(false);
    objects.emplace_back(&copy);
    createdTime.push_back(0);
  }
  initialised_ = true;
}

void ObjectPool::HandOut(Object& copy, size_t index, Vec3 position, Quat rotation) {
  copy.SetPose(position, rotation);
  copy.SetActive(true);
  createdTime[index] = Time::Now();
}

Object* ObjectPool::ShowObject(Vec3 position, Quat rotation) {
  for (size_t i = 0; i < objects.size(); ++i) {
    Object* copy = objects[i].Get();
    // A copy destroyed elsewhere leaves an empty reference, which is passed over but keeps its
    // index.
    if (copy && !copy->IsActiveSelf()) {
      HandOut(*copy, i, position, rotation);
      return copy;
    }
  }
  return nullptr;
}

Object& ObjectPool::CreateObject(Vec3 position, Quat rotation) {
  if (Object* shown = ShowObject(position, rotation)) return *shown;
  const Object* prefab = templateObject.Get();
  if (!prefab) throw std::logic_error("an object pool was used before Init, or after its template went");
  Object& copy = Instantiate(*prefab, position, rotation, folderObject.Get());
  if (!objects.empty() && objects.front()) copy.SetName(objects.front()->Name());
  objects.emplace_back(&copy);
  createdTime.push_back(Time::Now());
  copy.SetActive(true);
  return copy;
}

Object& ObjectPool::CreateObject(Vec3 position, Vec3 lookAtRotation) {
  return CreateObject(position, LookRotation(lookAtRotation));
}

void ObjectPool::AutoDestruct() {
  if (!initialised_) return;
  const float now = Time::Now();
  for (size_t i = 0; i < objects.size(); ++i) {
    Object* copy = objects[i].Get();
    // With a life of 2, a copy handed out at 10 is still shown at 12 and goes off in the first
    // call after that.
    if (copy && copy->IsActiveSelf() && life < now - createdTime[i]) copy->SetActive(false);
  }
}

Object& ObjectPool::DeleteObject(Object& obj) {
  // Only switched off, so the copy can be handed out again.
  obj.SetActive(false);
  return obj;
}
