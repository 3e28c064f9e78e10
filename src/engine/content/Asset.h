#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <typeindex>

namespace Engine {

struct Node;

// Shared, read-only data made from a content file: a model, a clip, a sound.
//
// `T` provides `static std::shared_ptr<T> Load(std::string_view path)`. If it also provides
// `static std::shared_ptr<T> Read(const Node&)`, a field may spell the asset out in place of naming a file.
template <class T>
using Asset = std::shared_ptr<const T>;

namespace Detail {
Asset<void> FindOrLoadAsset(std::type_index type, std::string_view path,
                            const std::function<Asset<void>()>& load);
Asset<void> FindOrReadAsset(std::type_index type, const Node& node, const std::function<Asset<void>()>& read);
}  // namespace Detail

// Loads each path once per run.
template <class T>
Asset<T> LoadAsset(std::string_view path) {
  return std::static_pointer_cast<const T>(
      Detail::FindOrLoadAsset(typeid(T), path, [&] { return T::Load(path); }));
}

// An asset spelled out in place: every spelling alike in name, attributes, text and children, wherever it
// is written, shares the one made the first time in a run. A template placed a hundred times with the same
// parameters builds its model once.
template <class T>
Asset<T> ReadAsset(const Node& node) {
  return std::static_pointer_cast<const T>(
      Detail::FindOrReadAsset(typeid(T), node, [&] { return T::Read(node); }));
}

// Forgets the assets that nothing holds any more.
void ReleaseUnusedAssets();

}  // namespace Engine
