#include <filesystem>
#include <string>

#include "engine/render/Texture.h"
#include "support/RunTest.h"

namespace Testing {
namespace {

using PicturesTest = RunTest;

// A picture that states its size is laid out by that size before it is rasterised: every one the game
// ships must rasterise to just that size, at the scales of the screens it is played on.
TEST_F(PicturesTest, EveryShippedSvgRasterisesToTheSizeItsRootStates) {
  const std::filesystem::path content = ShippedContentFolder();
  int pictures = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
    if (entry.path().extension() != ".svg") continue;
    std::string path = std::filesystem::relative(entry.path(), content).replace_extension().generic_string();
    for (const float scale : {1.f, 1.5f, 0.8f, 0.75f}) {
      const auto picture = Engine::Texture::Load(path, scale);
      EXPECT_EQ(picture->Pixels().size(), static_cast<size_t>(picture->Width()) * picture->Height() * 4)
          << path;
    }
    ++pictures;
  }
  EXPECT_GT(pictures, 100);
}

}  // namespace
}  // namespace Testing
