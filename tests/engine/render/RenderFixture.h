#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/Window.h"
#include "support/RunTest.h"

namespace Testing {

// A run with a window on the offscreen video driver, so that frames are really drawn and read back.
class RenderTest : public RunTest {
 protected:
  RenderTest();

  // Draws one frame at the screen's size and reads it back; keeps it as `keepAs` when pictures are asked for.
  void DrawFrame(std::string_view keepAs = {});
  // The pixel at `x`, `y` from the bottom left of the last frame, as 0..255 channels.
  glm::ivec3 PixelAt(float x, float y) const;
  glm::ivec3 PixelAt(glm::vec3 screen) const { return PixelAt(screen.x, screen.y); }

  Engine::Window* window = nullptr;
  int width = 0;
  int height = 0;
  // Rows bottom first, as the frame was drawn.
  std::vector<uint8_t> frame;

 private:
  int framesRead_ = 0;
};

inline int Brightness(glm::ivec3 color) { return color.r + color.g + color.b; }

}  // namespace Testing
