#include <filesystem>

#include <gmock/gmock.h>

#include "engine/platform/Platform.h"

namespace Engine {
namespace {

// An installed game finds its content from where its program lies, whatever folder it is started from.
TEST(PlatformTest, TheProgramFolderHoldsTheRunningProgram) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  const std::filesystem::path folder = Platform::ProgramFolder();
  std::filesystem::current_path(before);
  ASSERT_TRUE(folder.is_absolute()) << folder;
  EXPECT_TRUE(std::filesystem::exists(folder / "engine_tests")) << folder;
}

}  // namespace
}  // namespace Engine
