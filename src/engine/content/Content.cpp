/*
 * Finds content files by relative path, first in the mounted in-memory layers and then in a folder
 * on disk. The folder and layers belong to the current run and are reached through `Current`.
 * Lookups check the path before using it, and a layer mounted later hides the same path in earlier
 * layers and on disk. `Read` reports failure as `ValueError`, which `Require` turns into an error
 * that names the file.
 */
#include "engine/content/Content.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/content/Node.h"
#include "engine/core/RunState.h"
#include "engine/core/Strings.h"

namespace Engine::Content {

namespace {

struct Layer {
  std::string name;
  Files files;
};

// The run's view of the content: the folder with the layers over it, oldest first.
struct State {
  std::filesystem::path folder;
  std::vector<Layer> layers;
};

State& Current() { return RunState<State>(); }

// Has to run before `OnDisk`, since joining an absolute path to the folder with `/` would replace
// the folder.
void RequireSafe(std::string_view path) {
  if (!IsSafePath(path)) throw ValueError(fmt::format("'{}' is no path inside the content folder", path));
}

// The slash test keeps a folder from matching mere prefixes: "sounds" holds "sounds/a" but not
// "soundset/a". The size test before it keeps the index in range.
bool IsBelow(std::string_view path, std::string_view folder) {
  return folder.empty() ||
         (path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/');
}

// Walks the layers from newest to oldest and stops at the first match. The result points into the
// layer itself, so use or copy it before the layers change.
const std::string* FindInLayers(std::string_view path) {
  const State& state = Current();
  for (auto layer = state.layers.rbegin(); layer != state.layers.rend(); ++layer) {
    const auto found = layer->files.find(path);
    if (found != layer->files.end()) return &found->second;
  }
  return nullptr;
}

std::filesystem::path OnDisk(std::string_view path) { return Current().folder / std::filesystem::path(path); }

}  // namespace

void SetFolder(std::filesystem::path folder) { Current().folder = std::move(folder); }

void Mount(std::string_view layer, Files files) {
  // Names stay unique this way, and mounting a name again moves it to the top as the newest layer.
  Unmount(layer);
  Current().layers.push_back({std::string(layer), std::move(files)});
}

void Unmount(std::string_view layer) {
  std::erase_if(Current().layers, [&](const Layer& mounted) { return mounted.name == layer; });
}

// Judges the text alone, without touching the disk. The set of refused characters is given its
// length of 3 because it ends in a zero byte, which would otherwise cut it short.
bool IsSafePath(std::string_view path) {
  if (path.empty()) return false;
  // A colon could name a drive or a stream, a backslash a step on another system.
  if (path.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) return false;
  return std::ranges::none_of(
      Split(path, '/'), [](std::string_view step) { return step.empty() || step == "." || step == ".."; });
}

bool Exists(std::string_view path) {
  RequireSafe(path);
  if (FindInLayers(path)) return true;
  // With an error code, a failed query answers false instead of throwing.
  std::error_code error;
  return std::filesystem::is_regular_file(OnDisk(path), error);
}

std::string Read(std::string_view path) {
  RequireSafe(path);
  if (const std::string* text = FindInLayers(path)) return *text;
  const std::filesystem::path file = OnDisk(path);
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    throw ValueError(fmt::format("there is no content file '{}'", path));
  }
  // Binary mode keeps line endings and other bytes as they are in the file.
  std::ifstream stream(file, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  // A file that exists may still fail to open; without this test it would pass for an empty one.
  if (stream.bad() || !stream.is_open())
    throw ValueError(fmt::format("content file '{}' cannot be read", path));
  return text;
}

std::string Require(std::string_view path) {
  try {
    return Read(path);
  } catch (const ValueError& error) {
    throw ContentError({std::make_shared<const std::string>(path), 0}, error.what());
  }
}

std::vector<std::string> List(std::string_view folder) {
  // An empty folder name means the whole content, though `IsSafePath` refuses empty text.
  if (!folder.empty()) RequireSafe(folder);
  std::vector<std::string> found;
  for (const Layer& layer : Current().layers) {
    for (const auto& [path, text] : layer.files) {
      if (IsBelow(path, folder)) found.push_back(path);
    }
  }

  const std::filesystem::path root = Current().folder;
  const std::filesystem::path start = folder.empty() ? root : root / std::filesystem::path(folder);
  std::error_code error;
  // A folder that is not on disk is no error, as layers alone may hold it. If the walk fails
  // midway, it ends and what was found stays.
  if (std::filesystem::is_directory(start, error)) {
    for (auto entry = std::filesystem::recursive_directory_iterator(start, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
      // Paths are made relative to the root, not to `start`, and use forward slashes, so they
      // match the form of layer paths.
      if (entry->is_regular_file(error))
        found.push_back(entry->path().lexically_relative(root).generic_string());
    }
  }

  // `std::unique` drops only neighbouring repeats, so sorting comes first; a path held by two
  // layers and the disk is then listed once.
  std::ranges::sort(found);
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

}  // namespace Engine::Content
