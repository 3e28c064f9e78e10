#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <typeindex>

namespace Engine {

// Shared, read-only data made from a content file: a model, a clip, a sound.
//
// `T` provides `static std::shared_ptr<T> Load(std::string_view path)`. If it also provides
// `static std::shared_ptr<T> Read(const Node&)`, a field may spell the asset out in place of naming a file.
template <class T>
using Asset = std::shared_ptr<const T>;

namespace Detail {
Asset<void> FindOrLoadAsset(std::type_index type, std::string_view path,
                            const std::function<Asset<void>()>& load);
}

// Loads each path once per run.
template <class T>
Asset<T> LoadAsset(std::string_view path) {
  return std::static_pointer_cast<const T>(
      Detail::FindOrLoadAsset(typeid(T), path, [&] { return T::Load(path); }));
}

// Forgets the assets that nothing holds any more.
void ReleaseUnusedAssets();

}  // namespace Engine
