/*
 * Builds small pages from markup and compares where their parts land on a 1280 by 720 screen with
 * rectangles worked out by hand. A Rect is x, y, width and height, with the origin at the bottom
 * left of the screen and y going up. The tests change sizes, positions and active flags and read
 * the rectangles straight back; none of them calls Step, so a layout that waited for the next
 * frame would fail here. Several share the row in kRow, whose numbers the expected values build
 * on.
 */
#include <gmock/gmock.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "support/RunTest.h"

namespace Engine {
namespace {

using LayoutTest = Testing::RunTest;

// The path is relative to root and leaves out its name: "Row/A", not "Page/Row/A". A mistyped path
// is not reported as such, since the result of Find is used unchecked.
Rect ScreenRectOf(Object& root, std::string_view path) {
  return root.Find(path)->Require<RectTransform>().ScreenRect();
}

TEST_F(LayoutTest, AnchorsPinAndStretchInsideTheScreen) {
  Object& page = Make(R"(
    <Object name="Page">
      <Canvas />
      <Object name="TopRight"><RectTransform anchor="1 1" pivot="1 1" at="-10 -20" size="100 50" /></Object>
      <Object name="Fill"><RectTransform stretch="8" /></Object>
      <Object name="Centre"><RectTransform size="200 100" at="0 -40" /></Object>
    </Object>)");
  // The pivot is the part's own top right corner, put at (1280 - 10, 720 - 20) = (1270, 700).
  // Taking off the size of 100 by 50 gives (1170, 650).
  EXPECT_EQ(ScreenRectOf(page, "TopRight"), Rect(1170, 650, 100, 50));
  // A stretch of 8 keeps that margin on all four sides: 1280 - 16 = 1264 and 720 - 16 = 704.
  EXPECT_EQ(ScreenRectOf(page, "Fill"), Rect(8, 8, 1264, 704));
  // With no anchor or pivot given, both are the middle: the centre lies at (640, 360 - 40), and
  // half the size less is (540, 270).
  EXPECT_EQ(ScreenRectOf(page, "Centre"), Rect(540, 270, 200, 100));
}

// An overlay hung on a camera (blood over the view, say) lies on the screen however the camera is placed.
TEST_F(LayoutTest, ATopCanvasUnderAMovingObjectStillCoversTheScreen) {
  Object& camera = Make(R"(
    <Object name="Camera" position="3 1.6 -4" rotation="8 25 2" scale="2 2 2">
      <Object name="Overlay">
        <Canvas />
        <RectTransform stretch="0" />
        <Object name="Fill"><RectTransform stretch="0" /></Object>
        <Object name="Corner"><RectTransform anchor="1 1" pivot="1 1" size="100 50" /></Object>
      </Object>
    </Object>)");
  // The first pass checks the placement from the markup, the second the one set at the end of the
  // loop body. The scale of 2 must not show either: Corner stays 100 by 50.
  for (int turn = 0; turn < 2; ++turn) {
    SCOPED_TRACE(turn);
    EXPECT_EQ(ScreenRectOf(camera, "Overlay"), Rect(0, 0, 1280, 720));
    EXPECT_EQ(ScreenRectOf(camera, "Overlay/Fill"), Rect(0, 0, 1280, 720));
    EXPECT_EQ(ScreenRectOf(camera, "Overlay/Corner"), Rect(1180, 670, 100, 50));
    EXPECT_TRUE(camera.Find("Overlay/Fill")->Require<RectTransform>().ContainsScreenPoint({1279, 360}));
    // It stays put as the camera moves on.
    camera.SetPosition({-7, 2, 11});
    camera.SetEulerAngles({-5, 190, 0});
  }
}

// A starts at the left padding of 10, B at 10 + 100 + 20 = 130 and C at 130 + 150 + 20 = 300.
// Badge stands between B and C but ignores the layout, so it adds neither width nor spacing.
// Changing a number here changes what three tests expect.
constexpr std::string_view kRow = R"(
  <Object name="Page">
    <Canvas />
    <Object name="Row">
      <RectTransform anchor="0 1" pivot="0 1" size="600 100" />
      <HorizontalLayout padding="10 0 0 0" spacing="20" />
      <Object name="A"><RectTransform size="100 50" /></Object>
      <Object name="B"><RectTransform size="150 50" /></Object>
      <Object name="Badge"><RectTransform size="30 30" /><LayoutElement ignoreLayout="true" /></Object>
      <Object name="C"><RectTransform size="100 50" /></Object>
    </Object>
  </Object>)";

TEST_F(LayoutTest, AGroupPlacesItsChildrenInOrderAndHiddenOnesTakeNoRoom) {
  Object& page = Make(kRow);
  // From the top left of the row, which sits at the top left of the screen.
  EXPECT_EQ(ScreenRectOf(page, "Row/A"), Rect(10, 670, 100, 50));
  EXPECT_EQ(ScreenRectOf(page, "Row/B"), Rect(130, 670, 150, 50));
  EXPECT_EQ(ScreenRectOf(page, "Row/C"), Rect(300, 670, 100, 50));

  // Positions are right as soon as they are read, with no frame in between.
  page.Find("Row/B")->SetActive(false);
  // B gives up its spacing along with its width, so C moves to where B stood.
  EXPECT_EQ(ScreenRectOf(page, "Row/C").x, 130);
  page.Find("Row/B")->SetActive(true);
  page.Find("Row/A")->Require<RectTransform>().SetWidth(200);
  // A is now 200 wide: B starts at 10 + 200 + 20 = 230 and C at 230 + 150 + 20 = 400.
  EXPECT_EQ(ScreenRectOf(page, "Row/B").x, 230);
  EXPECT_EQ(ScreenRectOf(page, "Row/C").x, 400);

  // Also on a page that is switched off.
  page.SetActive(false);
  page.Find("Row/A")->Require<RectTransform>().SetWidth(100);
  EXPECT_EQ(ScreenRectOf(page, "Row/C").x, 300);
}

TEST_F(LayoutTest, AGroupSwitchedOffLeavesItsChildrenWhereTheyWere) {
  Object& page = Make(kRow);
  auto& group = page.Find("Row")->Require<HorizontalLayout>();
  const Rect before = ScreenRectOf(page, "Row/C");
  group.SetEnabled(false);
  page.Find("Row/A")->SetActive(false);
  // With the group on, hiding A would have moved C to the left.
  EXPECT_EQ(ScreenRectOf(page, "Row/C"), before);
  // A cell moved by hand stays moved while the group is off.
  page.Find("Row/C")->Require<RectTransform>().SetAnchoredPosition({0, 0});
  const Rect moved = ScreenRectOf(page, "Row/C");
  EXPECT_NE(moved, before);
  // Read a second time, to show that reading the rectangle does not itself put the cell back.
  EXPECT_EQ(ScreenRectOf(page, "Row/C"), moved);
  group.SetEnabled(true);
  // Switching the group on again overrides the position set by hand. A is still hidden, so B
  // starts at 10 and C at 10 + 150 + 20 = 180.
  EXPECT_EQ(ScreenRectOf(page, "Row/C").x, 180);
}

TEST_F(LayoutTest, AFitterSizesContentToItsGroupAndControlledChildrenShareTheRoom) {
  Object& page = Make(R"(
    <Object name="Page">
      <Canvas />
      <Object name="List">
        <RectTransform anchor="0.5 1" pivot="0.5 1" size="300 0" />
        <VerticalLayout padding="8" spacing="4" controlChildWidth="true" />
        <ContentSizeFitter fitHeight="true" />
        <Repeat count="3" index="i">
          <Object name="Cell$i"><RectTransform size="10 40" /></Object>
        </Repeat>
      </Object>
      <Object name="Tabs">
        <RectTransform size="300 50" at="0 -200" />
        <HorizontalLayout controlChildWidth="true" controlChildHeight="true" expandChildren="true" spacing="12" />
        <Object name="One"><LayoutElement preferredSize="200 10" /><RectTransform /></Object>
        <Object name="Two"><LayoutElement preferredSize="100 10" /><RectTransform /></Object>
      </Object>
      <Object name="Grid">
        <RectTransform anchor="0 0" pivot="0 0" size="340 400" />
        <GridLayout cellSize="100 60" cellSpacing="20 10" />
        <ContentSizeFitter fitHeight="true" />
        <Repeat count="5" index="i"><Object name="Cell$i"><RectTransform /></Object></Repeat>
      </Object>
    </Object>)");
  auto& list = page.Find("List")->Require<RectTransform>();
  // The height of 0 in the markup is replaced by padding, three cells and the two gaps between
  // them, 144 in all. The width is not fitted and stays 300.
  EXPECT_EQ(list.Size(), Vec2(300, 8 + 3 * 40 + 2 * 4 + 8));
  // The list's left edge is 640 - 150 = 490, plus 8 of padding. Two cells with their gaps, 44
  // each, lie above this one, and the cell's own width of 10 gives way to 300 - 16 = 284.
  EXPECT_EQ(ScreenRectOf(page, "List/Cell2"), Rect(498, 720 - 8 - 2 * 44 - 40, 284, 40));
  page.Find("List/Cell1")->SetActive(false);
  // Two cells are left with one gap between them, so a hidden cell takes its gap with it.
  EXPECT_EQ(list.Size().y, 8 + 2 * 40 + 4 + 8);

  // 300 less a gap of 12 is shared in proportion to what each asked for.
  EXPECT_NEAR(ScreenRectOf(page, "Tabs/One").width, 192, 0.01f);
  EXPECT_NEAR(ScreenRectOf(page, "Tabs/Two").width, 96, 0.01f);
  // The controlled height fills the group's 50 in place of the preferred 10.
  EXPECT_EQ(ScreenRectOf(page, "Tabs/Two").height, 50);

  // Three cells fit in a row of 340; five take two rows.
  EXPECT_EQ(page.Find("Grid")->Require<RectTransform>().Size().y, 130);
  // Rows fill from the top: the third cell ends the upper row at y = 60 + 10, and the fourth
  // starts the lower one at 0.
  EXPECT_EQ(ScreenRectOf(page, "Grid/Cell2"), Rect(240, 70, 100, 60));
  EXPECT_EQ(ScreenRectOf(page, "Grid/Cell3"), Rect(0, 0, 100, 60));
}

TEST_F(LayoutTest, ACopyKeepsAnchorsSizesAndLayout) {
  Object& page = Make(kRow);
  Object& copy = Instantiate(page);
  EXPECT_EQ(ScreenRectOf(copy, "Row"), ScreenRectOf(page, "Row"));
  EXPECT_EQ(ScreenRectOf(copy, "Row/C"), ScreenRectOf(page, "Row/C"));
  // Hiding A in the copy must move only the copy's C, which shows that the two pages share no
  // layout state.
  copy.Find("Row/A")->SetActive(false);
  EXPECT_EQ(ScreenRectOf(copy, "Row/C").x, 180);
  EXPECT_EQ(ScreenRectOf(page, "Row/C").x, 300);
}

TEST_F(LayoutTest, EverySharedWidgetBuildsOnAPageAndStaysInsideIt) {
  Object& page = Make("<Object name=\"Page\"><Canvas /></Object>");
  const std::vector<std::string> files = Content::List("UI/Widgets");
  EXPECT_GE(files.size(), 15u);
  for (const std::string& file : files) {
    const std::string path = file.substr(0, file.rfind('.'));
    // Files whose name ends in Palette are passed over, as the checks below need a RectTransform
    // at the root.
    if (path.ends_with("Palette")) continue;
    Object& widget = Instantiate(path, &page);
    const Rect own = widget.Require<RectTransform>().ScreenRect();
    EXPECT_GT(own.width * own.height, 0) << path;
    for (RectTransform* part : widget.GetAllInChildren<RectTransform>()) {
      const Rect rect = part->ScreenRect();
      // Only left and right edges are compared, with half a pixel of slack; a part may reach above
      // or below its widget.
      EXPECT_TRUE(rect.x >= own.x - 0.5f && rect.Max().x <= own.Max().x + 0.5f) << part->Owner().Path();
    }
  }
}

}  // namespace
}  // namespace Engine
