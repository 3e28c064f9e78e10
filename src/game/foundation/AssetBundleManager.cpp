/*
 * Fetches zipped content packages from a resource server, keeps them on disk and mounts them as
 * content layers, with one slot each for a scene, a common and a main package. Both loading and
 * downloading pass through Fetch, which succeeds at once when the package is cached and otherwise
 * downloads, checks and stores it. The number kept in Prefs under the package's name picks the
 * cached file, so raising it makes the old copy unreachable and forces a new fetch. With an empty
 * server address no layer is mounted or unmounted, and only the slot names change.
 */
#include "game/foundation/AssetBundleManager.h"

#include <filesystem>
#include <fstream>

#include "engine/content/Content.h"
#include "engine/net/Download.h"
#include "engine/net/Package.h"
#include "engine/platform/Device.h"
#include "engine/storage/Prefs.h"

REGISTER_COMPONENT(AssetBundleManager);
REGISTER_COMPONENT(AssetBundleDownloadProgress);

namespace {

// One address shared by the whole process; empty means that no server is in use, which the methods
// below test before they touch the cache.
std::string& Server() {
  static std::string address;
  return address;
}

// Mount and Unmount must build the same layer name, or a mounted package could not be taken off
// again.
std::string LayerName(std::string_view bundleName) { return fmt::format("package:{}", bundleName); }

// Where the cache keeps a package at a version; empty when the run keeps nothing.
std::filesystem::path CachedFile(std::string_view bundleName, int cacheVersion) {
  // With a save folder, "yiyuan_scene_2" at cache version 3 gives
  // "Packages/v2/yiyuan_scene_2/3.zip" below it.
  const std::filesystem::path& saveFolder = Device().saveFolder;
  if (saveFolder.empty()) return {};
  return saveFolder / "Packages" / fmt::format("v{}", AssetBundleManager::version) / std::string(bundleName) /
         fmt::format("{}.zip", cacheVersion);
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

const std::array<std::string_view, 11> AssetBundleManager::SceneName = {
    "Demo_YiYuan",         "YiYuan_Scene_2",      "YiYuan_Scene_4",         "YiYuan_Scene_5",
    "YiYuan_Scene_6",      "YiYuan_Scene_7",      "Demo_DiTie_Scene_01_06", "Demo_DiTie_Scene_02_03",
    "Demo_DiTie_Scene_04", "Demo_DiTie_Scene_05", "Demo_DiTie_Scene_07_10"};
// Runs parallel to SceneName: entry i holds the scene's own package, a bar, and the common package
// it shares. Both arrays must keep the same order.
const std::array<std::string_view, 11> AssetBundleManager::BundleName = {
    "yiyuan_scene_1_3|common",
    "yiyuan_scene_2|common",
    "yiyuan_scene_4|common",
    "yiyuan_scene_5|common",
    "yiyuan_scene_6|common",
    "yiyuan_scene_7|common",
    "demo_ditie_scene_01_06|commonsubway",
    "demo_ditie_scene_02_03|commonsubway",
    "demo_ditie_scene_04|commonsubway",
    "demo_ditie_scene_05|commonsubway",
    "demo_ditie_scene_07_10|commonsubway"};

void AssetBundleManager::SetResourceServer(std::string address) {
  while (address.ends_with('/')) address.pop_back();
  // Trailing slashes are gone by now because kGameFolder begins with one and is appended directly.
  Server() = std::move(address);
}

const std::string& AssetBundleManager::ResourceServer() { return Server(); }

bool AssetBundleManager::IsPackageName(std::string_view name) {
  // Names become folder names and parts of a URL, so slashes, dots, bars and capitals are refused,
  // as is anything empty or longer than 64 characters.
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

std::optional<std::pair<std::string, std::string>> AssetBundleManager::SceneName2BundleName(
    std::string_view _sceneName) {
  for (size_t i = 0; i < SceneName.size(); ++i) {
    if (SceneName[i] != _sceneName) continue;
    const std::string_view pair = BundleName[i];
    // For "YiYuan_Scene_2" the entry is "yiyuan_scene_2|common" with the bar at 14, which yields
    // "yiyuan_scene_2" and "common".
    const size_t bar = pair.find('|');
    return std::pair{std::string(pair.substr(0, bar)), std::string(pair.substr(bar + 1))};
  }
  return std::nullopt;
}

std::string AssetBundleManager::GetBundleName(std::string_view bundleName) {
  return fmt::format("v{}/{}", version, bundleName);
}

// A package that has no stored number counts as version 0, so its first cached file is "0.zip".
int AssetBundleManager::GetCacheVersion(std::string_view bundleName) { return Prefs::GetInt(bundleName, 0); }

void AssetBundleManager::SetCacheVersion(std::string_view bundleName, int cacheVersion) {
  Prefs::SetInt(bundleName, cacheVersion);
}

bool AssetBundleManager::SaveAsset2LocalFile(const std::string& path, std::string_view name, const char* info,
                                             size_t length) {
  // The name must be a single path component, so that the file lands directly in `path`.
  if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string_view::npos) {
    return false;
  }
  const std::filesystem::path file = std::filesystem::path(path) / std::string(name);
  std::error_code error;
  // The error is not tested here: if the folder could not be made, opening the partial file fails
  // and the write below returns false.
  std::filesystem::create_directories(file.parent_path(), error);
  // Written beside the target first, so that a cut-off write never replaces a good file.
  const std::filesystem::path partial = file.string() + ".part";
  {
    // The enclosing block closes the stream before the rename. Truncating discards whatever an
    // earlier failed attempt left in the partial file.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out.write(info, static_cast<std::streamsize>(length))) return false;
  }
  std::filesystem::rename(partial, file, error);
  return !error;
}

bool AssetBundleManager::IsAssetBundleExist(std::string_view bundleName) const {
  // This test comes before the name check, so without a server even a malformed name counts as
  // present.
  if (Server().empty()) return true;
  if (!IsPackageName(bundleName)) return false;
  const std::filesystem::path file = CachedFile(bundleName, GetCacheVersion(bundleName));
  std::error_code error;
  // Only the presence of the file is tested; its content is parsed later, in Mount.
  return !file.empty() && std::filesystem::is_regular_file(file, error);
}

bool AssetBundleManager::Mount(const std::string& bundleName) {
  // When there is no save folder the path is empty, the file cannot be opened, and the mount fails
  // without a warning.
  const std::optional<std::string> bytes = ReadFile(CachedFile(bundleName, GetCacheVersion(bundleName)));
  if (!bytes) return false;
  std::string error;
  std::optional<Content::Files> files = Net::ReadPackage(*bytes, error);
  if (!files) {
    Log::Warning("content package \"{}\" in the cache is unreadable: {}", bundleName, error);
    return false;
  }
  Content::Mount(LayerName(bundleName), std::move(*files));
  return true;
}

void AssetBundleManager::Unmount(std::string& slot) {
  if (slot.empty()) return;
  // Without a server LoadFromCache fills slots without mounting, so there is no layer to remove
  // and only the slot is cleared.
  if (!Server().empty()) Content::Unmount(LayerName(slot));
  slot.clear();
}

// Each path that runs to its end calls `done` exactly once, with true only if the package is
// available afterwards.
Routine AssetBundleManager::Fetch(std::string bundleName, std::function<void(bool)> done) {
  if (!IsPackageName(bundleName)) {
    Log::Warning("\"{}\" is no package name", bundleName);
    done(false);
    co_return;
  }
  // Read once before the wait, so the package is stored under the version that was current when
  // the fetch began.
  const int cacheVersion = GetCacheVersion(bundleName);
  if (Server().empty() || IsAssetBundleExist(bundleName)) {
    done(true);
    co_return;
  }
  // After the server address this gives, for example, "/100056/v2/yiyuan_scene_2"; the cache
  // version is not part of it.
  const std::string url = fmt::format("{}{}/{}", Server(), kGameFolder, GetBundleName(bundleName));
  Log::Info("url:{}DownLoadversion = {}", url, cacheVersion);
  download_ = Net::Download::Start(url);
  // The local share keeps the transfer alive across frames even if the member is reset or replaced
  // meanwhile.
  const std::shared_ptr<Net::Download> download = download_;
  // A reporter exists only during DownLoad; a fetch begun by LoadABFromCatch alone has none and
  // reports no progress.
  if (Object* reporter = progressReporter_.Get())
    reporter->Require<AssetBundleDownloadProgress>().www = download;
  while (!download->IsDone()) co_await NextFrame();
  if (download->GetState() != Net::Download::State::Succeeded) {
    Log::Warning("content package \"{}\" could not be fetched: {}", bundleName, download->Error());
    done(false);
    co_return;
  }
  // The whole package is checked before it is kept, so the cache never holds a damaged copy.
  std::string error;
  if (!Net::ReadPackage(download->Body(), error)) {
    Log::Warning("content package \"{}\" is damaged: {}", bundleName, error);
    done(false);
    co_return;
  }
  const std::filesystem::path file = CachedFile(bundleName, cacheVersion);
  // A package that arrived intact but could not be stored still counts as a failure, since Mount
  // reads from the cache only.
  const bool stored =
      !file.empty() && SaveAsset2LocalFile(file.parent_path().string(), file.filename().string(),
                                           download->Body().data(), download->Body().size());
  if (!stored) Log::Warning("content package \"{}\" could not be kept in the cache", bundleName);
  done(stored);
}

void AssetBundleManager::LoadABFromCatch(std::string bundleName, Action complete) {
  Run(LoadFromCache(std::move(bundleName), std::move(complete)));
}

Routine AssetBundleManager::LoadFromCache(std::string bundleName, Action complete) {
  bool ready = false;
  co_await Fetch(bundleName, [&ready](bool fetched) { ready = fetched; });
  // "main" must match exactly, while any name containing "common" takes the common slot, so
  // "commonsubway" replaces "common" there. All others go to the scene slot.
  std::string& slot = bundleName == MAIN_BUNDLE                             ? mainBundle
                      : bundleName.find(COMMON_BUNDLE) != std::string::npos ? commonBundle
                                                                            : sceneBundle;
  // The old package leaves the slot even when the new one could not be fetched.
  Unmount(slot);
  // The shipped game holds every package's content already.
  if (ready && (Server().empty() || Mount(bundleName))) slot = bundleName;
  co_await NextFrame();
  if (complete) complete();
}

void AssetBundleManager::DownLoadAssetBundle(std::string bundleName,
                                             std::function<void(float)> refreshPercent, Action complete,
                                             Action fail) {
  // Copied before the next statement moves the name away; CancleDownLoad needs it to know whose
  // version to raise.
  curDownLoadBundleName = bundleName;
  downLoadRoutine_ =
      Run(DownLoad(std::move(bundleName), std::move(refreshPercent), std::move(complete), std::move(fail)));
}

Routine AssetBundleManager::DownLoad(std::string bundleName, std::function<void(float)> refreshPercent,
                                     Action complete, Action fail) {
  const int curVersion = GetCacheVersion(bundleName);
  Object& reporterObject = Object::Create("AssetBundleDownloadProgress");
  auto& reporter = reporterObject.Add<AssetBundleDownloadProgress>();
  reporter.refreshProgress = std::move(refreshPercent);
  progressReporter_ = &reporterObject;
  bool fetched = false;
  co_await Fetch(bundleName, [&fetched](bool ok) { fetched = ok; });
  if (fetched) {
    // Reports the end explicitly, because a package that was already cached starts no transfer for
    // the reporter to follow.
    if (reporter.refreshProgress) reporter.refreshProgress(1);
  } else if (IsPackageName(bundleName)) {
    // A fresh version next time, so that a damaged copy is never taken from a cache.
    SetCacheVersion(bundleName, curVersion + 1);
  }
  // The shared fields are cleared before the callbacks run, so a callback that starts another
  // download does not have its new state wiped.
  if (Object* object = progressReporter_.Get()) object->Destroy();
  progressReporter_ = {};
  download_.reset();
  curDownLoadBundleName.clear();
  if (fetched) {
    if (complete) complete();
  } else if (fail) {
    fail();
  }
}

void AssetBundleManager::CancleDownLoad() {
  // Only a download that is still running is stopped; a finished one has kept a good package.
  Task* running = downLoadRoutine_.Get();
  if (!running) return;
  // The stopped routine no longer reaches its own ending, so the same cleanup is done here, and
  // neither `complete` nor `fail` is called.
  running->Stop();
  downLoadRoutine_ = {};
  if (download_) download_->Cancel();
  download_.reset();
  if (Object* object = progressReporter_.Get()) object->Destroy();
  progressReporter_ = {};
  if (IsPackageName(curDownLoadBundleName)) {
    // Going from version 2 to 3, for example, makes the next lookup miss "2.zip". This must happen
    // before the name is cleared.
    SetCacheVersion(curDownLoadBundleName, GetCacheVersion(curDownLoadBundleName) + 1);
  }
  curDownLoadBundleName.clear();
}

void AssetBundleManager::UnloadRetainedAB() {
  Unmount(sceneBundle);
  Unmount(commonBundle);
  Unmount(mainBundle);
}

void AssetBundleDownloadProgress::OnFrame() {
  // `www` stays null until Fetch has started a transfer, so earlier frames report nothing.
  if (refreshProgress && www) refreshProgress(www->Progress());
}
