#pragma once

#include <filesystem>
#include <string_view>

#include "engine/scene/Object.h"

namespace Testing {

// Draws the frame and saves it as `shot.png` in `folder`; keeps a copy named `name`.png where
// KESTRUNE_KEEP_SCREENSHOTS points, for looking at. False when the picture could not be saved.
[[nodiscard]] bool DrawAndKeep(const std::filesystem::path& folder, std::string_view name);

// Every shown text under `page` fits its box at a readable size and shows no raw key.
void ExpectReadable(const Engine::Object& page);

}  // namespace Testing
