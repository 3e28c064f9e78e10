#include "engine/content/Document.h"

#include <string>

#include "engine/content/Content.h"

namespace Engine {

Node LoadDocument(std::string_view path, const std::vector<Attribute>&) {
  const std::string file = std::string(path) + ".xml";
  return ParseXml(Content::Read(file), file);
}

bool HasParameter(std::string_view, std::string_view) { return false; }

}  // namespace Engine
