/*
 * Tweens interface fields in two ways, through calls on Tween and through tweens written in a
 * page's markup. The code builds a small page, starts the tweens, steps past their end and reads
 * the components back, so exact values can be expected.
 */
#include <gmock/gmock.h>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/RunTest.h"

namespace Engine {
namespace {

using InterfaceTweenTest = Testing::RunTest;

constexpr std::string_view kPage = R"(
<Object name="Page">
  <Canvas />
  <Object name="Icon">
    <RectTransform size="100 50" anchoredPosition="-376 0" />
    <Image color="#ff0000" />
    <CanvasGroup />
  </Object>
</Object>)";

TEST_F(InterfaceTweenTest, GraphicsFadeTintMoveAndResizeThroughTheirFields) {
  Object& icon = *Make(kPage).Find("Icon");
  auto& image = icon.Require<Image>();
  auto& rect = icon.Require<RectTransform>();
  auto& group = icon.Require<CanvasGroup>();

  Tween::Tint(image, kWhite, 0.4f);
  Tween::Fade(image, 0.25f, 0.4f);
  Tween::Fade(group, 0, 0.4f);
  // Only x moves, from -376 to 0; the authored y of 0 must survive.
  Tween::Field(rect, "anchoredPosition", Axis::X, 0, 0.4f);
  Tween::Field(rect, "size", Vec2(200, 100), 0.4f);
  StepFor(0.5f);

  // The tint moves the alpha too; the fade, started after it, has the last word.
  EXPECT_EQ(image.GetColor(), kWhite.WithAlpha(0.25f));
  EXPECT_FLOAT_EQ(group.Alpha(), 0);
  EXPECT_EQ(rect.AnchoredPosition(), Vec2(0, 0));
  EXPECT_EQ(rect.SizeDelta(), Vec2(200, 100));
}

TEST_F(InterfaceTweenTest, AuthoredTweensReachInterfaceFields) {
  Object& page = Make(R"(
    <Object name="Toast">
      <Canvas />
      <Object name="Note">
        <RectTransform size="300 60" />
        <Image color="#ffffff" />
        <TweenAnimation end="Deactivate">
          <tweens>
            <Tween property="RectTransform.anchoredPosition" axis="Y" from="-40" to="0" seconds="0.3" ease="OutBack" />
            <Tween property="Graphic.alpha" from="0" to="1" seconds="0.3" />
          </tweens>
        </TweenAnimation>
      </Object>
    </Object>)");
  Object& note = *page.Find("Note");
  // Read before a single step, so the "from" value has to be in place as soon as the page is
  // built, not on the first frame.
  EXPECT_FLOAT_EQ(note.Require<Image>().Alpha(), 0) << "the fade-in showed a full first frame";
  StepFor(0.4f);
  // OutBack overshoots its target on the way, so y is checked only after the 0.3 seconds are over.
  EXPECT_FLOAT_EQ(note.Require<RectTransform>().AnchoredPosition().y, 0);
  // The tween names Graphic, yet the object carries an Image; the Image's alpha is what moves.
  EXPECT_FLOAT_EQ(note.Require<Image>().Alpha(), 1);
  EXPECT_FALSE(note.IsActiveSelf());
}

}  // namespace
}  // namespace Engine
