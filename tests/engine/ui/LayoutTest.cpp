#include <gmock/gmock.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "support/RunTest.h"

namespace Engine {
namespace {

using LayoutTest = Testing::RunTest;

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
  EXPECT_EQ(ScreenRectOf(page, "TopRight"), Rect(1170, 650, 100, 50));
  EXPECT_EQ(ScreenRectOf(page, "Fill"), Rect(8, 8, 1264, 704));
  EXPECT_EQ(ScreenRectOf(page, "Centre"), Rect(540, 270, 200, 100));
}

}  // namespace
}  // namespace Engine
