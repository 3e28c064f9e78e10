#pragma once

#include <string>
#include <vector>

#include "game/Prelude.h"

// Copies of one template for short-lived effects. A copy is free while it is inactive; handing it out
// activates it, and the owner's per-frame `AutoDestruct` switches it off again once it has been out for
// longer than `life` seconds of game time. The copies sit under a folder object named after the pool.
class ObjectPool {
 public:
  void Init(const std::string& poolName, const Object& prefab, int initNum, float life);

  // The first free copy, placed and shown; none when every copy is out, and the pool does not grow.
  Object* ShowObject(Vec3 position, Quat rotation);
  // As `ShowObject`, but a new copy (named like the first) is made when every copy is out.
  Object& CreateObject(Vec3 position, Quat rotation);
  // Turned to face along `lookAtRotation`.
  Object& CreateObject(Vec3 position, Vec3 lookAtRotation);

  template <class T>
  T* CreateObject(Vec3 position, Quat rotation) {
    return CreateObject(position, rotation).Get<T>();
  }

  void AutoDestruct();
  Object& DeleteObject(Object& obj);

  // The copies made so far, in the order they were made.
  int Count() const { return static_cast<int>(objects.size()); }
  Object* Folder() const { return folderObject.Get(); }

 private:
  void HandOut(Object& copy, size_t index, Vec3 position, Quat rotation);

  std::vector<Ref<Object>> objects;
  std::vector<float> createdTime;
  float life = 0;
  Ref<Object> folderObject;
  Ref<const Object> templateObject;
  bool initialised_ = false;
};
