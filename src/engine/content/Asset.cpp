#include "engine/content/Asset.h"

#include <map>
#include <string>
#include <utility>

#include "engine/content/Node.h"
#include "engine/core/RunState.h"

namespace Engine {

namespace {

struct AssetCache {
  std::map<std::pair<std::type_index, std::string>, Asset<void>, std::less<>> assets;
};

// Everything that can change what is read from a node, each piece prefixed by its length so that no two
// different nodes share a key. Where it was written is left out.
void AppendKey(const Node& node, std::string& key) {
  const auto append = [&](std::string_view text) {
    key += std::to_string(text.size());
    key += ':';
    key += text;
  };
  append(node.name);
  key += std::to_string(node.attributes.size());
  for (const Attribute& attribute : node.attributes) {
    append(attribute.name);
    append(attribute.value);
  }
  append(node.text);
  key += std::to_string(node.children.size());
  key += '(';
  for (const Node& child : node.children) AppendKey(child, key);
  key += ')';
}

}  // namespace

namespace Detail {

Asset<void> FindOrLoadAsset(std::type_index type, std::string_view path,
                            const std::function<Asset<void>()>& load) {
  auto& assets = RunState<AssetCache>().assets;
  std::pair<std::type_index, std::string> key{type, std::string(path)};
  if (const auto found = assets.find(key); found != assets.end()) return found->second;
  // Loading may load other assets, so the map is only touched again once it is done. A load that throws
  // leaves nothing behind, and the next request tries again.
  Asset<void> asset = load();
  assets.insert_or_assign(std::move(key), asset);
  return asset;
}

Asset<void> FindOrReadAsset(std::type_index type, const Node& node,
                            const std::function<Asset<void>()>& read) {
  // A leading zero byte, which no path holds, keeps these apart from the assets loaded by path.
  std::string key(1, '\0');
  AppendKey(node, key);
  return FindOrLoadAsset(type, key, read);
}

}  // namespace Detail

void ReleaseUnusedAssets() {
  auto& assets = RunState<AssetCache>().assets;
  // Releasing one asset can free the last hold on another, so go on until nothing more is let go.
  for (size_t released = 1; released > 0;) {
    released = std::erase_if(assets, [](const auto& entry) { return entry.second.use_count() <= 1; });
  }
}

}  // namespace Engine
