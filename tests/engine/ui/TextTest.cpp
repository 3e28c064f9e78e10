/*
 * Checks text layout at two levels: LayOutText and the UTF-8 functions called directly, and the
 * Text component on a page, where the box comes from its RectTransform. The direct tests run
 * tables of cases and compare the placed glyphs, turned back into strings, with what should be
 * seen. Spaces get no glyph, so the expected strings have theirs removed or are written without
 * them. Box widths are measured with the same layout code, which keeps the cases free of font
 * measurements.
 */
#include <gmock/gmock.h>

#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "support/RunTest.h"

namespace Engine {
namespace {

using TextTest = Testing::RunTest;

// The laid-out lines as text, with the spaces that are not drawn left out.
std::vector<std::string> Lines(const LaidOutText& text) {
  // A line is told from the glyph positions, whose y grows downwards. A glyph opens a new line
  // when it lies more than half its size below the first glyph of the current one, so at size 24 a
  // difference of up to 12 still counts as the same line.
  std::vector<std::string> lines;
  float lineTop = -1;
  for (const PlacedGlyph& glyph : text.glyphs) {
    if (lines.empty() || glyph.position.y > lineTop + glyph.size * 0.5f) {
      lines.emplace_back();
      lineTop = glyph.position.y;
    }
    lines.back() += EncodeUtf8(std::u32string(1, glyph.code));
  }
  return lines;
}

std::string WithoutSpaces(std::string text) {
  std::erase(text, ' ');
  return text;
}

// Measured with wrapping off, so the text stays on one line and the zero box does not matter.
float WidthOf(std::string_view text) {
  TextStyle style;
  style.wrap = false;
  return LayOutText(text, style, {0, 0}).size.x;
}

struct WrapCase {
  const char* name;
  std::string text;
  // The box is made just wide enough for this.
  std::string widest;
  std::vector<std::string> lines;
};

TEST_F(TextTest, LinesBreakBetweenWordsAndBetweenChineseCharacters) {
  // In the comma case three characters fit, so the comma would come first on the second line. The
  // character before it moves down too, which leaves two on the first line and three on the
  // second.
  const std::vector<WrapCase> cases{
      {"words", "alpha beta gamma", "alpha beta", {"alpha beta", "gamma"}},
      {"a word longer than the box is cut", "abcdefghij", "abcde", {"abcde", "fghij"}},
      {"new lines", "one\ntwo three", "two three", {"one", "two three"}},
      {"chinese", "补给箱里有弹药和绷带", "补给箱里", {"补给箱里", "有弹药和", "绷带"}},
      {"no comma starts a line", "一二三，四五六", "一二三", {"一二", "三，四", "五六"}},
      {"mixed", "Kestrune 在夜里等待", "Kestrune 在", {"Kestrune 在", "夜里等待"}},
      {"tags take no room",
       "<color=#ff0000>alpha</color> beta <size=24>gamma</size>",
       "alpha beta",
       {"alpha beta", "gamma"}},
  };
  for (const WrapCase& c : cases) {
    TextStyle style;
    // The half pixel keeps rounding from pushing out the last glyph of the very text the box was
    // measured for.
    const float width = WidthOf(c.widest) + 0.5f;
    const LaidOutText laidOut = LayOutText(c.text, style, {width, 0});
    std::vector<std::string> expected;
    for (const std::string& line : c.lines) expected.push_back(WithoutSpaces(line));
    EXPECT_EQ(Lines(laidOut), expected) << c.name;
    // Compared with the layout's own count as well, since Lines works the lines out from
    // positions.
    EXPECT_EQ(laidOut.lines, static_cast<int>(c.lines.size())) << c.name;
    EXPECT_LE(laidOut.size.x, width) << c.name;
    for (const PlacedGlyph& glyph : laidOut.glyphs)
      EXPECT_LE(glyph.position.x + glyph.advance, width + 0.01f) << c.name;
  }
}

// The probe counts glyphs from 0. The shown texts are plain ASCII without spaces, so it is also
// the index of the character in them.
struct TagCase {
  const char* name;
  std::string text;
  // What is drawn, in order.
  std::string shown;
  // The colour and size of the glyph at `probe` in `shown`.
  size_t probe;
  Color color;
  float size;
};

TEST_F(TextTest, ColourAndSizeTagsAreReadAndEverythingElseIsShownAsWritten) {
  TextStyle style;
  // Set here so that an untagged glyph has a known colour. The size is left at the style's
  // default, which the cases expect to be 24.
  style.color = kWhite;
  const Color red = Color::Bytes(255, 0, 0);
  const Color amber = Color::Bytes(0xF5, 0xA6, 0x23, 0x80);
  // In the nested case the probe is "b": the colour has been closed and is white again, while the
  // size of 30 still holds. Tags that are unknown, malformed or unmatched come out letter by
  // letter, brackets included.
  const std::vector<TagCase> cases{
      {"colour", "a<color=#ff0000>b</color>c", "abc", 1, red, 24},
      {"colour closed", "a<color=#ff0000>b</color>c", "abc", 2, kWhite, 24},
      {"colour with alpha", "<color=#F5A62380>x</color>", "x", 0, amber, 24},
      {"size", "a<size=40>b</size>c", "abc", 1, kWhite, 40},
      {"nested", "<size=30><color=#ff0000>a</color>b</size>", "ab", 1, kWhite, 30},
      {"literal arrows", "next >> go", "next>>go", 4, kWhite, 24},
      {"arrows after a tag", "<color=#ff0000>x</color> >>", "x>>", 1, kWhite, 24},
      {"unknown tag", "<b>bold</b>", "<b>bold</b>", 0, kWhite, 24},
      {"broken colour", "<color=#zz>x", "<color=#zz>x", 0, kWhite, 24},
      {"unclosed tag", "a <size=30", "a<size=30", 1, kWhite, 24},
      {"stray close", "x</color>", "x</color>", 0, kWhite, 24},
  };
  for (const TagCase& c : cases) {
    const LaidOutText laidOut = LayOutText(c.text, style, {0, 0});
    std::string shown;
    for (const PlacedGlyph& glyph : laidOut.glyphs) shown += EncodeUtf8(std::u32string(1, glyph.code));
    EXPECT_EQ(shown, c.shown) << c.name;
    // An ASSERT, because the index is used right below. If it fails, the remaining cases are not
    // run.
    ASSERT_LT(c.probe, laidOut.glyphs.size()) << c.name;
    EXPECT_EQ(laidOut.glyphs[c.probe].color, c.color) << c.name;
    EXPECT_FLOAT_EQ(laidOut.glyphs[c.probe].size, c.size) << c.name;
  }
  style.rich = false;
  // With rich text off the tag is plain text: nine characters of tag and the "a" make ten glyphs.
  EXPECT_EQ(LayOutText("<size=40>a", style, {0, 0}).glyphs.size(), 10u);
}

TEST_F(TextTest, BrokenUtf8ShowsAReplacementAndChineseHasGlyphs) {
  // The literal is split because a hex escape takes in every hex digit that follows, and "b" is
  // one. Joined up, it would be read as a single escape.
  EXPECT_EQ(DecodeUtf8("a\xff"
                       "b"),
            U"a\uFFFDb");
  // The first two bytes of a three-byte character, cut off at the end: each stray byte gives a
  // replacement of its own.
  EXPECT_EQ(DecodeUtf8("\xe4\xb8"), U"\uFFFD\uFFFD");
  EXPECT_EQ(EncodeUtf8(DecodeUtf8("补给：＋5")), "补给：＋5");
  // Chinese comes from the fallback face even in a heading, and is drawn.
  TextStyle style;
  style.face = FontFace::Heading;
  const LaidOutText laidOut = LayOutText("A补", style, {0, 0});
  ASSERT_EQ(laidOut.glyphs.size(), 2u);
  // Two faces in one run: the letter keeps the heading's font and the Chinese character takes
  // another.
  EXPECT_NE(laidOut.glyphs[0].font, laidOut.glyphs[1].font);
  EXPECT_GT(laidOut.glyphs[1].advance, 0);
}

TEST_F(TextTest, ShrinkToFitStepsDownToTheSmallestSizeThatFits) {
  Object& page = Make(R"(
    <Object name="Page">
      <Canvas />
      <Object name="Fits"><RectTransform size="400 40" /><Text text="Short" fontSize="32" shrinkToFit="true" /></Object>
      <Object name="Shrinks">
        <RectTransform size="160 40" />
        <Text text="A much longer <size=40>title</size>" fontSize="32" wrap="false" shrinkToFit="true" minSize="12" />
      </Object>
      <Object name="Floor">
        <RectTransform size="40 40" />
        <Text text="Far too long to fit" fontSize="32" wrap="false" shrinkToFit="true" minSize="18" />
      </Object>
      <Object name="Plain"><RectTransform size="160 40" /><Text text="A much longer title" fontSize="32" wrap="false" /></Object>
    </Object>)");
  const auto& fits = page.Find("Fits")->Require<Text>();
  // The text fits at full size, so shrinkToFit leaves it alone.
  EXPECT_FLOAT_EQ(fits.ShownSize(), 32);

  const auto& shrinks = page.Find("Shrinks")->Require<Text>();
  EXPECT_LT(shrinks.ShownSize(), 32);
  // Between the two limits: smaller than the 32 asked for, but not below minSize.
  EXPECT_GE(shrinks.ShownSize(), 12);
  EXPECT_TRUE(shrinks.Layout().fits);
  EXPECT_LE(shrinks.Layout().size.x, 160.5f);
  // The tagged word shrinks in step: it stays larger than the rest by the same ratio.
  const auto& glyphs = shrinks.Layout().glyphs;
  // 40 to 32 is 1.25, so if the plain words came down to 16 the tagged one would be 20. The
  // tolerance leaves room for rounding of the sizes.
  EXPECT_NEAR(glyphs.back().size / glyphs.front().size, 40 / 32.f, 0.02f);

  const auto& floor = page.Find("Floor")->Require<Text>();
  // Shrinking stops at minSize even though the text is still too wide, and the layout then reports
  // that it does not fit.
  EXPECT_FLOAT_EQ(floor.ShownSize(), 18);
  EXPECT_FALSE(floor.Layout().fits);

  const auto& plain = page.Find("Plain")->Require<Text>();
  // Without shrinkToFit the size stays as set, and the overflow shows only in the fits flag.
  EXPECT_FLOAT_EQ(plain.ShownSize(), 32);
  EXPECT_FALSE(plain.Layout().fits);

  // A new text in the same box is laid out again.
  page.Find("Shrinks")->Require<Text>().SetText("Hi");
  // The search starts again from the full fontSize, not from the size the old text had shrunk to.
  EXPECT_FLOAT_EQ(shrinks.ShownSize(), 32);
}

}  // namespace
}  // namespace Engine
