#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The game's files, by their path inside the content folder ("DataConfig/WeaponData.xml"). A path that could
// lead out of the folder is a `ValueError`.
namespace Engine::Content {

using Files = std::map<std::string, std::string, std::less<>>;

void SetFolder(std::filesystem::path folder);
// Lays files held in memory over the folder, replacing an earlier layer of the same name. The newest wins.
void Mount(std::string_view layer, Files files);
void Unmount(std::string_view layer);

// Whether `path` is relative, with no empty, "." or ".." step.
bool IsSafePath(std::string_view path);
bool Exists(std::string_view path);
// A missing file is a `ValueError`.
std::string Read(std::string_view path);
// As `Read`, for a file that is content in its own right: a missing or unreadable one is a `ContentError`
// naming it.
std::string Require(std::string_view path);
// Every file below `folder` ("" for all), sorted.
std::vector<std::string> List(std::string_view folder);

}  // namespace Engine::Content
