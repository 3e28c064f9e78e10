/*
 * Hands out copies of one template, reusing hidden copies before making new ones; hiding a copy is
 * what returns it to the pool.
 */
#include "game/foundation/AsyncPool.h"

REGISTER_COMPONENT(AsyncPool);

AsyncPool& AsyncPool::Init(const std::string& poolName, const std::string& path) {
  AsyncPool& pool = Object::Create(poolName).Add<AsyncPool>();
  pool.prefabPath = path;
  return pool;
}

void AsyncPool::CreateObject(Vec3 position, Quat rotation, LoadCallBack loadCallBack) {
  for (const Ref<Object>& held : objects) {
    // References whose object is gone give null and are passed over.
    Object* copy = held.Get();
    if (copy && !copy->IsActiveSelf()) {
      copy->SetPose(position, rotation);
      copy->SetActive(true);
      loadCallBack(*copy);
      return;
    }
  }
  if (template_) {
    Object& copy = Instantiate(*template_, position, rotation, &Owner());
    objects.emplace_back(&copy);
    loadCallBack(copy);
    return;
  }
  // Each early request waits in its own routine, which then calls CreateObject again with the
  // template set, so it cannot loop.
  Run(Load(position, rotation, std::move(loadCallBack)));
}

void AsyncPool::Prepare() {
  if (!template_) template_ = &LoadTemplate(prefabPath);
}

// Templates are read whole when first asked for, so the wait for one is a frame.
Routine AsyncPool::Load(Vec3 position, Quat rotation, LoadCallBack loadCallBack) {
  co_await NextFrame();
  Prepare();
  CreateObject(position, rotation, std::move(loadCallBack));
}
