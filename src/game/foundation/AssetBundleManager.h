#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "game/foundation/Singleton.h"

namespace Engine::Net {
class Download;
}

// The level scenes' content packages. The game ships whole, so with no resource server every package counts
// as cached and nothing is fetched. With a server, a package is a zip of content files fetched into a cache
// kept per version beside the save; a loaded package is laid over the content for the level that uses it.
class AssetBundleManager : public Singleton<AssetBundleManager> {
 public:
  static void Reflect(Schema<AssetBundleManager>& /*schema*/) {}

  static constexpr std::string_view MAIN_BUNDLE = "main";
  static constexpr std::string_view COMMON_BUNDLE = "common";
  static constexpr int version = 2;
  // The game's folder on the resource server.
  static constexpr std::string_view kGameFolder = "/100056";
  static const std::array<std::string_view, 11> SceneName;
  static const std::array<std::string_view, 11> BundleName;

  // Set once from the command line; empty for none. Only https, or http to this machine, is accepted.
  static void SetResourceServer(std::string address);
  static const std::string& ResourceServer();

  // Packages held for the level now loaded; empty until loaded.
  std::string sceneBundle, commonBundle, mainBundle;
  std::string curDownLoadBundleName;

  // Always false: levels build from their own scenes.
  bool CurSceneLoadFromAB() const { return false; }
  void SetCurSceneLoadFromAB(bool /*fromBundle*/) {}

  // Loads one package from the cache, fetching it first when needed, into its slot; then calls `complete`.
  // A package that cannot be had leaves its slot empty and still calls `complete`.
  void LoadABFromCatch(std::string bundleName, Action complete);
  // Fetches one package into the cache without loading it, reporting progress from 0 to 1.
  void DownLoadAssetBundle(std::string bundleName, std::function<void(float)> refreshPercent, Action complete,
                           Action fail);
  // Stops the running download, if one is running, and makes the next attempt fetch afresh.
  void CancleDownLoad();
  void UnloadRetainedAB();
  bool IsAssetBundleExist(std::string_view bundleName) const;
  // The scene's package and its common package; none for a scene without packages.
  static std::optional<std::pair<std::string, std::string>> SceneName2BundleName(std::string_view _sceneName);
  // "v2/" + the name.
  static std::string GetBundleName(std::string_view bundleName);
  static int GetCacheVersion(std::string_view bundleName);
  static void SetCacheVersion(std::string_view bundleName, int cacheVersion);
  // Writes `length` bytes of `info` to `path`/`name`, replacing what was there; false when it cannot.
  static bool SaveAsset2LocalFile(const std::string& path, std::string_view name, const char* info,
                                  size_t length);

  // Package names are plain: lower-case letters, digits and underscores.
  static bool IsPackageName(std::string_view name);

 private:
  Routine Fetch(std::string bundleName, std::function<void(bool)> done);
  Routine LoadFromCache(std::string bundleName, Action complete);
  Routine DownLoad(std::string bundleName, std::function<void(float)> refreshPercent, Action complete,
                   Action fail);
  bool Mount(const std::string& bundleName);
  void Unmount(std::string& slot);

  Ref<Task> downLoadRoutine_;
  Ref<Object> progressReporter_;
  std::shared_ptr<Engine::Net::Download> download_;
};

// Reports a running download's progress every frame; it lives on its own object
// "AssetBundleDownloadProgress".
class AssetBundleDownloadProgress : public Component {
 public:
  std::shared_ptr<Engine::Net::Download> www;
  std::function<void(float)> refreshProgress;

 private:
  void OnFrame() override;
};
