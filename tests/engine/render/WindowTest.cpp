#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Window.h"

namespace {

TEST(WindowTest, WithNoDisplayOpeningSaysSoInOneLine) {
  const char* was = std::getenv("SDL_VIDEODRIVER");
  const std::string previous = was ? was : "";
  setenv("SDL_VIDEODRIVER", "no-such-display", 1);
  try {
    Engine::Window::Open({});
    ADD_FAILURE() << "a window opened";
  } catch (const Engine::DisplayError& error) {
    EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos);
  }
  if (was) {
    setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
  } else {
    unsetenv("SDL_VIDEODRIVER");
  }
  // And once there is one again, a window opens.
  if (previous == "offscreen") {
    EXPECT_NE(Engine::Window::Open({}), nullptr);
  }
}

}  // namespace
