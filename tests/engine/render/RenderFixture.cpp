#include "RenderFixture.h"

#include <fstream>
#include <sstream>

#include "engine/render/Texture.h"
#include "support/Screens.h"

namespace Testing {

RenderTest::RenderTest() {
  // One window for every test: closing it would unload the GL driver, and the memory that the driver keeps
  // for good would then read as leaks of a library that is gone.
  static Engine::Window* const kWindow = Engine::Window::Open({.resizable = false}).release();
  window = kWindow;
}

void RenderTest::DrawFrame(std::string_view keepAs) {
  ASSERT_TRUE(DrawAndKeep(saveFolder.Path(), keepAs));
  const auto file = saveFolder.Path() / kShotFile;
  // Read back through the game's own picture loading, so that the file itself is checked.
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  const std::string path = fmt::format("Shots/Frame{}", ++framesRead_);
  AddFile(path + ".png", bytes.str());
  const auto picture = Engine::Texture::Load(path, 1);
  width = picture->Width();
  height = picture->Height();
  const auto pixels = picture->Pixels();
  frame.assign(pixels.size(), 0);
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  for (int row = 0; row < height; ++row) {
    std::copy_n(pixels.data() + row * rowBytes, rowBytes, frame.data() + (height - 1 - row) * rowBytes);
  }
}

glm::ivec3 RenderTest::PixelAt(float x, float y) const {
  const int column = std::clamp(static_cast<int>(x), 0, width - 1);
  const int row = std::clamp(static_cast<int>(y), 0, height - 1);
  const uint8_t* pixel = frame.data() + (static_cast<size_t>(row) * width + column) * 4;
  return {pixel[0], pixel[1], pixel[2]};
}

}  // namespace Testing
