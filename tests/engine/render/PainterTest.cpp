#include "RenderFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace Testing {
namespace {

using Engine::Color;
using Engine::Painter;
using Engine::Rect;
using Engine::Vec2;

// Paints whatever the test hands it.
class TestOverlay final : public Engine::Overlay {
 public:
  explicit TestOverlay(std::function<void(Painter&)> paint, int order = 0)
      : paint_(std::move(paint)), order_(order) {
    Engine::AddOverlay(*this);
  }
  ~TestOverlay() { Engine::RemoveOverlay(*this); }
  int OverlayOrder() const override { return order_; }
  void Paint(Painter& painter, Vec2) override { paint_(painter); }

 private:
  std::function<void(Painter&)> paint_;
  int order_;
};

class PainterTest : public RenderTest {};

TEST_F(PainterTest, OverlaysPaintByRisingOrderAndBlend) {
  TestOverlay over(
      [](Painter& painter) {
        painter.Quad(nullptr, {100, 100, 200, 200}, {0, 0, 1, 1}, {0, 0, 1, 1});
      },
      2);
  TestOverlay under([](Painter& painter) {
    painter.Quad(nullptr, {100, 100, 200, 200}, {0, 0, 1, 1}, {1, 0, 0, 1});
    painter.Quad(nullptr, {400, 100, 100, 100}, {0, 0, 1, 1}, {0, 1, 0, 0.5f});
  });
  DrawFrame();
  // The later order covers the earlier one.
  EXPECT_EQ(PixelAt(120, 120), glm::ivec3(0, 0, 255));
  EXPECT_EQ(PixelAt(50, 50), glm::ivec3(0));
  // Half-transparent green over black.
  EXPECT_NEAR(PixelAt(450, 150).g, 128, 2);
}

TEST_F(PainterTest, ClipsAreTheIntersectionOfThoseOpen) {
  TestOverlay overlay([](Painter& painter) {
    painter.PushClip({0, 0, 150, 720});
    painter.PushClip({0, 0, 1280, 150});
    painter.Quad(nullptr, {0, 0, 400, 400}, {0, 0, 1, 1}, {1, 0, 0, 1});
    painter.PopClip();
    painter.PopClip();
  });
  DrawFrame();
  EXPECT_EQ(PixelAt(100, 100), glm::ivec3(255, 0, 0));
  EXPECT_EQ(PixelAt(200, 100), glm::ivec3(0));
  EXPECT_EQ(PixelAt(100, 200), glm::ivec3(0));
}

TEST_F(PainterTest, TexturesAreDrawnTheRightWayUp) {
  // Two rows, top red and bottom blue.
  const std::vector<uint8_t> rgba{255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  const auto texture = Engine::Texture::FromPixels(2, 2, rgba, false);
  TestOverlay overlay([&](Painter& painter) {
    painter.Quad(texture.get(), {0, 0, 200, 200}, {0, 0, 1, 1}, Engine::kWhite);
  });
  DrawFrame();
  EXPECT_EQ(PixelAt(100, 150), glm::ivec3(255, 0, 0));
  EXPECT_EQ(PixelAt(100, 50), glm::ivec3(0, 0, 255));
}

// Quads of one picture share a draw with earlier ones of it unless something drawn in between lies under
// them, and what is on top stays on top.
TEST_F(PainterTest, QuadsOfOnePictureShareADrawUnlessAnotherLiesBetween) {
  const auto red = Engine::Texture::FromPixels(1, 1, std::vector<uint8_t>{255, 0, 0, 255}, false);
  const auto blue = Engine::Texture::FromPixels(1, 1, std::vector<uint8_t>{0, 0, 255, 255}, false);
  const auto paint = [&](float thirdX) {
    TestOverlay overlay([&](Painter& painter) {
      painter.Quad(red.get(), {0, 0, 100, 100}, {0, 0, 1, 1}, Engine::kWhite);
      painter.Quad(blue.get(), {200, 0, 100, 100}, {0, 0, 1, 1}, Engine::kWhite);
      painter.Quad(red.get(), {thirdX, 50, 100, 100}, {0, 0, 1, 1}, Engine::kWhite);
    });
    DrawFrame();
    return Engine::Renderer::LastFrameDraws();
  };
  const int apart = paint(400);
  EXPECT_EQ(PixelAt(450, 100), glm::ivec3(255, 0, 0));
  EXPECT_EQ(PixelAt(250, 25), glm::ivec3(0, 0, 255));
  // Over the blue one, the third quad needs a draw of its own, after the blue one.
  EXPECT_EQ(paint(250), apart + 1);
  EXPECT_EQ(PixelAt(275, 75), glm::ivec3(255, 0, 0));
  EXPECT_EQ(PixelAt(225, 25), glm::ivec3(0, 0, 255));
  EXPECT_EQ(PixelAt(50, 25), glm::ivec3(255, 0, 0));
}

TEST_F(PainterTest, BlurBehindSoftensWhatIsUnderItOnly) {
  TestOverlay overlay([](Painter& painter) {
    painter.Quad(nullptr, {0, 0, 640, 720}, {0, 0, 1, 1}, Engine::kWhite);
    painter.BlurBehind({400, 200, 480, 300}, 20, Engine::kWhite);
    painter.BlurBehind({0, 500, 1280, 100}, 0, {1, 0.5f, 0.5f, 1});
  });
  DrawFrame();
  // Across the white edge at x = 640 the blur makes grey; outside its rectangle the edge stays hard.
  const int edge = PixelAt(640, 300).r;
  EXPECT_GT(edge, 60);
  EXPECT_LT(edge, 200);
  EXPECT_EQ(PixelAt(641, 100).r, 0);
  EXPECT_EQ(PixelAt(638, 100).r, 255);
  // A sharp copy, tinted.
  EXPECT_EQ(PixelAt(300, 550), glm::ivec3(255, 128, 128));
  EXPECT_EQ(PixelAt(700, 550), glm::ivec3(0));
}

TEST_F(PainterTest, ModelsInPagesAreLitAndDepthTestedAmongThemselves) {
  auto& near = Make(R"(<Object name="Near"><MeshRenderer>
      <mesh occlusion="0"><Box size="1" color="#ff0000" /></mesh></MeshRenderer></Object>)");
  auto& far = Make(R"(<Object name="Far"><MeshRenderer>
      <mesh occlusion="0"><Box size="1" color="#00ff00" /></mesh></MeshRenderer></Object>)");
  const auto& nearRenderer = near.Require<Engine::MeshRenderer>();
  const auto& farRenderer = far.Require<Engine::MeshRenderer>();
  TestOverlay overlay([&](Painter& painter) {
    // Turned to show three faces, 200 pixels wide, the red one nearer the viewer yet drawn first.
    const Engine::Mat4 turn = Engine::Compose({}, Engine::Euler(25, 35, 0), Engine::Vec3(200, 200, -200));
    painter.Model(nearRenderer, Engine::Compose({640, 360, 300}, {}, Engine::Vec3(1)) * turn);
    painter.Model(farRenderer, Engine::Compose({700, 360, 0}, {}, Engine::Vec3(1)) * turn);
  });
  DrawFrame();
  const auto centre = PixelAt(640, 360);
  EXPECT_GT(centre.r, 60);
  EXPECT_EQ(centre.g, 0);
  // Faces turned differently to the light come out differently bright.
  EXPECT_NE(PixelAt(640, 420).r, PixelAt(640, 300).r);
}

}  // namespace
}  // namespace Testing
