#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/platform/Window.h"

namespace {

// In a fresh process, since the video system is set up only once per process.
TEST(WindowTest, WithNoDisplayOpeningSaysSoInOneLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("SDL_VIDEODRIVER", "no-such-display", 1);
        try {
          Engine::Window::Open({});
        } catch (const Engine::DisplayError& error) {
          const std::string message = error.what();
          fprintf(stderr, "%s", message.c_str());
          _exit(message.find('\n') == std::string::npos ? 0 : 2);
        }
        _exit(1);
      },
      testing::ExitedWithCode(0), "No display");
}

}  // namespace
