#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"

namespace Testing {

// The picture that `DrawAndKeep` saves in its folder.
inline constexpr const char* kShotFile = "shot.png";

// Draws the frame at the screen's size and saves it as `kShotFile` in `folder`; keeps a copy named
// `name`.png where KESTRUNE_KEEP_SCREENSHOTS points, for looking at, unless `name` is empty. False when the
// picture could not be saved.
[[nodiscard]] bool DrawAndKeep(const std::filesystem::path& folder, std::string_view name);

bool Overlap(const Engine::Rect& a, const Engine::Rect& b);

// Checks that no shown control under `root` (a graphic that pointers stop at) lies over `area` on screen,
// naming each that does, and that there are more than two controls to check.
void ExpectClearOfControls(const Engine::Object& root, const Engine::Rect& area);

// Every shown text under `page` fits its box at a readable size and shows no raw key.
void ExpectReadable(const Engine::Object& page);

}  // namespace Testing
