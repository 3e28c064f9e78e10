#pragma once

#include <filesystem>
#include <string_view>

#include "engine/scene/Object.h"

namespace Testing {

// The picture that `DrawAndKeep` saves in its folder.
inline constexpr const char* kShotFile = "shot.png";

// Draws the frame at the screen's size and saves it as `kShotFile` in `folder`; keeps a copy named
// `name`.png where KESTRUNE_KEEP_SCREENSHOTS points, for looking at, unless `name` is empty. False when the
// picture could not be saved.
[[nodiscard]] bool DrawAndKeep(const std::filesystem::path& folder, std::string_view name);

// Every shown text under `page` fits its box at a readable size and shows no raw key.
void ExpectReadable(const Engine::Object& page);

}  // namespace Testing
