#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/content/Content.h"

namespace Engine::Net {

// Reads a content package, a zip of content files, wholly into memory. It fails, saying why in `error`, when
// the archive is damaged, an entry's checksum does not match, an entry would lead out of its folder, an entry
// is anything but content data (XML, SVG or GLSL text), or the files together pass `kLargestPackage` bytes.
inline constexpr size_t kLargestPackage = 512u << 20;
std::optional<Content::Files> ReadPackage(std::string_view bytes, std::string& error);

// Packs files into a package that `ReadPackage` takes, for the tools that fill the resource server.
std::string WritePackage(const Content::Files& files);

}  // namespace Engine::Net
