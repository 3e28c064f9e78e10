#include "engine/content/Asset.h"

#include <map>
#include <string>
#include <utility>

#include "engine/core/RunState.h"

namespace Engine {

namespace {

struct AssetCache {
  std::map<std::pair<std::type_index, std::string>, Asset<void>, std::less<>> assets;
};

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

}  // namespace Detail

void ReleaseUnusedAssets() {
  auto& assets = RunState<AssetCache>().assets;
  // Releasing one asset can free the last hold on another, so go on until nothing more is let go.
  for (size_t released = 1; released > 0;) {
    released = std::erase_if(assets, [](const auto& entry) { return entry.second.use_count() <= 1; });
  }
}

}  // namespace Engine
