#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/Prelude.h"

// Copies of a template that is fetched only when the first copy is wanted, so that a level's enemy kinds
// cost nothing until they appear. A request made before the template is there is answered on a later
// frame; every such request is answered.
class AsyncPool : public Component {
 public:
  using LoadCallBack = std::function<void(Object&)>;

  static void Reflect(Schema<AsyncPool>& schema) { schema.Field("prefabPath", &AsyncPool::prefabPath); }

  // A new object named `poolName` carrying a pool of the template at `path`.
  static AsyncPool& Init(const std::string& poolName, const std::string& path);

  // Hands `loadCallBack` a free copy, placed and shown: at once when there is one or the template is loaded.
  void CreateObject(Vec3 position, Quat rotation, LoadCallBack loadCallBack);

  // Reads the template now, so that the first copy asked for later comes without a wait.
  void Prepare();
  bool IsLoaded() const { return template_ != nullptr; }
  int Count() const { return static_cast<int>(objects.size()); }

  std::string prefabPath;

 private:
  Routine Load(Vec3 position, Quat rotation, LoadCallBack loadCallBack);

  const Object* template_ = nullptr;
  std::vector<Ref<Object>> objects;
};
