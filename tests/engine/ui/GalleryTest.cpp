/*
 * Brings up a gallery scene at one screen shape per case, checks that its widgets and texts fit,
 * and works two of its buttons with queued pointer input. The fixture's constructor does all the
 * setting up, so a test body starts with a loaded page that has already run a frame. Queued input
 * is looked at only after a Step, so the tests queue, step and then check. Pictures are kept along
 * the way under names built from the case.
 */
#include <gmock/gmock.h>

#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/RunTest.h"
#include "support/Screens.h"

namespace Engine {
namespace {

struct Shot {
  Vec2 size;
  const char* scene;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Shot.
// A failing case then reads "Gallery at 1280x720".
void PrintTo(const Shot& shot, std::ostream* out) {
  *out << shot.scene << " at " << shot.size.x << "x" << shot.size.y;
}

// The developer gallery drawn for real on the offscreen driver, at the shapes of screen the game must fit.
class GalleryTest : public Testing::RunTest, public testing::WithParamInterface<Shot> {
 protected:
  GalleryTest() {
    // The order counts: the size is in the settings before Restart, the window is open before the
    // scene loads, and Step runs a frame before a test looks at the page.
    settings.device.screenSize = GetParam().size;
    Restart();
    window = Window::Open({.size = GetParam().size, .resizable = false});
    Scenes::Load(GetParam().scene);
    Step();
  }

  void Draw(std::string_view suffix = "") {
    // ASSERT_TRUE leaves only Draw, not the test that called it, so later checks still run. The
    // suffix keeps two pictures of one case apart.
    ASSERT_TRUE(::Testing::DrawAndKeep(
        saveFolder.Path(),
        fmt::format("{}-{}x{}{}", GetParam().scene, GetParam().size.x, GetParam().size.y, suffix)));
  }

  Object& Page() { return *FindObject("Gallery"); }

  std::unique_ptr<Window> window;
};

TEST_P(GalleryTest, EveryWidgetFitsTheScreenAndNoTextIsCut) {
  Draw();
  const Vec2 screen = Device().screenSize;
  for (RectTransform* rect : Page().GetAllInChildren<RectTransform>()) {
    // What scrolls may lie outside its view.
    if (rect->Owner().Parent() && rect->Owner().Parent()->GetInParents<RectClip>()) continue;
    const Rect on = rect->ScreenRect();
    // Half a pixel of slack for rounding: on a screen 1280 wide a right edge at 1280.4 passes and
    // one at 1281 fails.
    EXPECT_TRUE(on.x >= -0.5f && on.y >= -0.5f && on.Max().x <= screen.x + 0.5f &&
                on.Max().y <= screen.y + 0.5f)
        << rect->Owner().Path();
  }
  for (Text* text : Page().GetAllInChildren<Text>()) {
    EXPECT_TRUE(text->Layout().fits) << text->Owner().Path() << ": " << text->GetText();
    // Readable on the screen itself, whatever the canvas's scale.
    EXPECT_GE(text->ShownSize() * text->Rect().GetCanvas()->Scale(), 18) << text->Owner().Path();
  }
  // The three columns stand apart.
  const Rect controls = Page().Find("Controls")->Require<RectTransform>().ScreenRect();
  const Rect showcase = Page().Find("Showcase")->Require<RectTransform>().ScreenRect();
  const Rect missions = Page().Find("Missions")->Require<RectTransform>().ScreenRect();
  // Strictly less, so columns that merely touch fail too.
  EXPECT_LT(controls.Max().x, showcase.x);
  EXPECT_LT(showcase.Max().x, missions.x);
}

TEST_P(GalleryTest, PressedAndDisabledLooksShow) {
  auto& back = Page().Find("Controls/Back")->Require<Button>();
  const Vec2 at = back.Owner().Require<RectTransform>().ScreenRect().Center();
  Input::QueuePointer(Input::PointerAction::Down, Input::SourceOf(Input::MouseButton::Left), at);
  Step();
  EXPECT_TRUE(back.IsPressed());
  // Drawn between Down and Up, while the button is still held.
  Draw("-pressed");
  Input::QueuePointer(Input::PointerAction::Up, Input::SourceOf(Input::MouseButton::Left), at);
  Step();
  // Kept for the last check: a click on the locked button must leave this text unchanged.
  const std::string pressed = Page().Find("Controls/Status")->Require<Text>().GetText();
  // The string_view makes this compare characters; two plain char pointers would compare
  // addresses.
  EXPECT_EQ(pressed, GetParam().scene == std::string_view("Gallery") ? "Back pressed." : "已按下返回。");

  // The locked button shows its lock and takes no click.
  Object& locked = *Page().Find("Controls/Locked");
  EXPECT_TRUE(locked.Find("LockMark")->IsActiveSelf());
  EXPECT_FALSE(back.Owner().Find("LockMark")->IsActiveSelf());
  const Vec2 lockedAt = locked.Require<RectTransform>().ScreenRect().Center();
  Input::QueuePointer(Input::PointerAction::Down, Input::SourceOf(Input::MouseButton::Left), lockedAt);
  Step();
  EXPECT_FALSE(locked.Require<Button>().IsPressed());
  Input::QueuePointer(Input::PointerAction::Up, Input::SourceOf(Input::MouseButton::Left), lockedAt);
  Step();
  EXPECT_EQ(Page().Find("Controls/Status")->Require<Text>().GetText(), pressed);
}

INSTANTIATE_TEST_SUITE_P(Screens, GalleryTest,
                         testing::Values(Shot{{1280, 720}, "Gallery"}, Shot{{1024, 768}, "Gallery"},
                                         Shot{{1680, 720}, "Gallery"}, Shot{{1280, 720}, "GalleryZh"},
                                         Shot{{1024, 768}, "GalleryZh"}, Shot{{1680, 720}, "GalleryZh"}),
                         [](const testing::TestParamInfo<Shot>& info) {
                           // GoogleTest takes only letters, digits and underscores in these names,
                           // and each must be unique, so scene and size both go in:
                           // "GalleryZh_1024x768".
                           return fmt::format("{}_{}x{}", info.param.scene, info.param.size.x,
                                              info.param.size.y);
                         });

}  // namespace
}  // namespace Engine
