/*
 * Puts a page of controls in a window, takes the window through three sizes, and at each one
 * checks the reported size, where the controls lie, which of them a tap reaches and how large a
 * saved screenshot is. The fixture sets the screen size before it makes the page and records
 * clicks by name. After each resize a Step runs before the rectangles are read.
 */
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "support/RunTest.h"

namespace Engine {
namespace {

// The width and height that a PNG's header gives.
Vec2 PngSize(const std::filesystem::path& file) {
  // A PNG starts with 8 bytes of signature, then 4 of chunk length and 4 of chunk type, so the
  // width is at byte 16 and the height at 20. If the file can't be read, the zeros in the buffer
  // give a size of 0 by 0.
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> head(24);
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  const auto word = [&](size_t at) {
    // Numbers are stored high byte first: 0, 0, 4, 0 is 1024. Each byte is widened before the
    // shift, as a large one moved up 24 bits would not fit in an int.
    return static_cast<float>(uint32_t{head[at]} << 24 | uint32_t{head[at + 1]} << 16 |
                              uint32_t{head[at + 2]} << 8 | uint32_t{head[at + 3]});
  };
  return {word(16), word(20)};
}

// A window resized while a page is up: the drawing, the page's layout and the taps all follow the new size.
class ResizeTest : public Testing::RunTest {
 protected:
  ResizeTest() {
    window = Window::Open({.size = {1280, 720}});
    Device().screenSize = window->PixelSize();
    page = &Make(R"(
      <Object name="Page">
        <Canvas />
        <Object name="Sights"><RectTransform size="40 40" /><Image /></Object>
        <Object name="Fire"><RectTransform anchor="1 0" pivot="1 0" at="-40 40" size="120 120" /><Image /><Button /></Object>
        <Object name="Row">
          <RectTransform anchor="0 1" pivot="0 1" at="20 -20" size="400 60" />
          <HorizontalLayout />
          <Object name="A"><RectTransform size="100 60" /><Image /><Button /></Object>
          <Object name="B"><RectTransform size="100 60" /><Image /><Button /></Object>
        </Object>
      </Object>)");
    for (const char* name : {"Fire", "Row/A", "Row/B"}) {
      page->Find(name)->Require<Button>().clicked.Subscribe(*this, [this, name] { clicks.push_back(name); });
    }
    Step();
  }

  Rect ScreenRectOf(std::string_view name) { return RectTransform::Of(*page->Find(name))->ScreenRect(); }

  // The press and the lift each get a frame, so one tap runs two steps.
  void Tap(Vec2 at) {
    Input::QueuePointer(Input::PointerAction::Down, 0, at);
    Step();
    Input::QueuePointer(Input::PointerAction::Up, 0, at);
    Step();
  }

  std::unique_ptr<Window> window;
  Object* page = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(ResizeTest, DrawingLayoutAndTapsFollowTheNewSize) {
  const Vec2 oldFire = ScreenRectOf("Fire").Center();
  const Vec2 oldB = ScreenRectOf("Row/B").Center();
  for (const Vec2& size : {Vec2(1024, 768), Vec2(2560, 1080), Vec2(640, 360)}) {
    SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
    window->Resize(size);
    EXPECT_EQ(window->PixelSize(), size);
    EXPECT_EQ(Device().screenSize, size);
    Step();

    // The page is laid out for 1280 by 720 and scaled by the tighter side. At 1024 by 768 that is
    // min(0.8, 1.07) = 0.8, so Fire is 96 wide and its right edge is at 1024 - 32 = 992.
    const float scale = std::min(size.x / 1280, size.y / 720);
    EXPECT_NEAR(glm::distance(ScreenRectOf("Sights").Center(), size / 2.f), 0, 0.5f);
    // Screen y grows upwards: Fire sits 40 scaled units above the bottom, and the row hangs 20
    // below the top.
    const Rect fire = ScreenRectOf("Fire");
    EXPECT_NEAR(fire.Max().x, size.x - 40 * scale, 0.5f);
    EXPECT_NEAR(fire.Min().y, 40 * scale, 0.5f);
    EXPECT_NEAR(fire.Size().x, 120 * scale, 0.5f);
    const Rect b = ScreenRectOf("Row/B");
    EXPECT_NEAR(b.Max().y, size.y - 20 * scale, 0.5f);

    clicks.clear();
    Tap(fire.Center());
    Tap(b.Center());
    // Where the controls stood at the first size is empty now, unless the size puts them there again.
    if (glm::distance(oldFire, fire.Center()) > 200 * scale) Tap(oldFire);
    if (glm::distance(oldB, b.Center()) > 100 * scale) Tap(oldB);
    // The whole list is compared, so a click from a tap at an old place fails here.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Fire", "Row/B"}));

    Renderer::DrawFrame(window->PixelSize());
    const auto shot = saveFolder.Path() / "resized.png";
    ASSERT_TRUE(Renderer::SaveScreenshot(shot));
    EXPECT_EQ(PngSize(shot), size);
  }
}

}  // namespace
}  // namespace Engine
