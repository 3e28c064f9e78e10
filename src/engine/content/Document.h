#pragma once

#include <string_view>
#include <vector>

#include "engine/content/Node.h"

namespace Engine {

// Reads `path` + ".xml" and expands its parameters, expressions, conditions, repeats, macros and includes
// (see docs/content.md). `arguments` must each name one of the file's `<Param>`s.
Node LoadDocument(std::string_view path, const std::vector<Attribute>& arguments = {});

// Whether `path` + ".xml" is a content file.
bool DocumentExists(std::string_view path);

// Whether the file at `path` declares a `<Param>` of that name.
bool HasParameter(std::string_view path, std::string_view name);

}  // namespace Engine
