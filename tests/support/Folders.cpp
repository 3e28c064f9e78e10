/*
 * Finds content folders under a source root fixed at build time, and ties a scratch folder's life
 * to an object.
 */
#include "support/Folders.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace Testing {

std::filesystem::path ShippedContentFolder() {
  return std::filesystem::path(KESTRUNE_SOURCE_DIR) / "content";
}

std::filesystem::path TestContentFolder() {
  return std::filesystem::path(KESTRUNE_SOURCE_DIR) / "tests/content";
}

TemporaryFolder::TemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-test-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so path_ must be taken from the pattern afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  // Without the error code a failed removal would throw from a destructor and end the program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace Testing
