#pragma once

#include <filesystem>

namespace Testing {

std::filesystem::path ShippedContentFolder();
// Holds the tests' own content files, laid out like the shipped ones.
std::filesystem::path TestContentFolder();

// An empty folder that is removed with everything in it.
class TemporaryFolder {
 public:
  TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder();

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace Testing
