/*
 * Checks how attribute text becomes typed values, and what the errors say when it cannot. Two
 * helpers carry most cases: Parsed gives the value or lets the error through, and ErrorFor wraps
 * it to give the message of the ValueError. Accepted spellings are compared with exact values,
 * while refused ones are matched by a part of the message. The last test goes through
 * ParseAttribute and ReadValue instead, which report a ContentError with the place in the file.
 */
#include <gmock/gmock.h>

#include "ContentFixture.h"
#include "engine/content/Codec.h"

namespace Engine {
namespace {

using Testing::ErrorOf;

// Starts from a value-initialised V, so no test depends on leftover memory. A ValueError from
// ParseValue passes through to the caller.
template <class V>
V Parsed(std::string_view text) {
  V value{};
  ParseValue(value, text);
  return value;
}

// Catches ValueError alone: another kind of exception escapes and fails the test, and parsing
// without an error is recorded as a failure too.
template <class V>
std::string ErrorFor(std::string_view text) {
  return ErrorOf<ValueError>([&] { Parsed<V>(text); });
}

TEST(Codec, ReadsEveryPrimitiveStrictly) {
  EXPECT_TRUE(Parsed<bool>("true"));
  EXPECT_FALSE(Parsed<bool>("false"));
  // Space around a number is skipped, whereas the string below keeps its own.
  EXPECT_EQ(Parsed<int>(" -12 "), -12);
  EXPECT_EQ(Parsed<float>("2.5"), 2.5f);
  EXPECT_EQ(Parsed<std::string>(" as is "), " as is ");
  // A single number fills both components.
  EXPECT_EQ(Parsed<Vec2>("3"), Vec2(3, 3));
  EXPECT_EQ(Parsed<Vec3>("1 2 3"), Vec3(1, 2, 3));
  EXPECT_EQ(Parsed<Vec4>("1 2 3 4"), Vec4(1, 2, 3, 4));
  EXPECT_EQ(Parsed<Rect>("0 1 20 10"), (Rect{0, 1, 20, 10}));
  EXPECT_LT(Distance(Parsed<Quat>("0 90 0") * kForward, kRight), 1e-5f);  // Yaw 90 faces +x.
  EXPECT_EQ(Parsed<std::vector<int>>("1, 2,3"), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(Parsed<std::vector<int>>(" ").empty());

  for (std::string_view text : {"True", "1", "yes", ""})
    EXPECT_THAT(ErrorFor<bool>(text), testing::HasSubstr("neither"));
  // The whole text has to be one number, so a valid start such as the 1 in '1x' is not enough.
  for (std::string_view text : {"1x", "1.5", "", "1 2"})
    EXPECT_THAT(ErrorFor<int>(text), testing::HasSubstr("no whole"));
  for (std::string_view text : {"2.5f", "1,5", ""})
    EXPECT_THAT(ErrorFor<float>(text), testing::HasSubstr("no number"));
  EXPECT_THAT(ErrorFor<Vec3>("1 2"), testing::HasSubstr("is not 3 numbers"));
  EXPECT_THAT(ErrorFor<Vec3>("1 2 3 4"), testing::HasSubstr("is not 3 numbers"));
  EXPECT_THAT(ErrorFor<Vec2>("1 y"), testing::HasSubstr("'y' is no number"));
  EXPECT_THAT(ErrorFor<std::vector<int>>("1,,2"), testing::HasSubstr("'' is no whole number"));
}

TEST(Codec, ReadsColoursInFourSpellings) {
  EXPECT_EQ(Parsed<Color>("#ff8000"), Color::Bytes(255, 128, 0));
  EXPECT_EQ(Parsed<Color>("#FF800040"), Color::Bytes(255, 128, 0, 64));
  // Without a fourth number alpha is 1, fully opaque.
  EXPECT_EQ(Parsed<Color>("1 0.5 0"), (Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(Parsed<Color>("1 0.5 0 0.25"), (Color{1, 0.5f, 0, 0.25f}));
  for (std::string_view text : {"#ff80", "#ff800", "#gg8000", "1 0", "1 0 0 0 0", "red"}) {
    EXPECT_THAT(ErrorFor<Color>(text), testing::HasSubstr("no colour")) << text;
  }
}

TEST(Codec, ReadsLayerMasks) {
  // The numbers are layer indices from 0 to 31 and not a ready-made mask, and their order does not
  // matter.
  EXPECT_EQ(Parsed<LayerMask>("8 9 27"), LayerMask::Of(8, 9, 27));
  EXPECT_EQ(Parsed<LayerMask>("all"), LayerMask{~0u});
  EXPECT_EQ(Parsed<LayerMask>("none"), LayerMask{0u});
  EXPECT_EQ(Parsed<LayerMask>("all but 5 17"), ~LayerMask::Of(5, 17));
  EXPECT_EQ(Parsed<LayerMask>("31 0"), LayerMask::Of(0, 31));
  for (std::string_view text : {"32", "-1", "all but", "some", "all 5", ""})
    EXPECT_THROW(Parsed<LayerMask>(text), ValueError) << text;
}

TEST(Codec, ReadsCurvesByRisingTime) {
  const Curve curve = Parsed<Curve>("0 0, 0.5 1, 1 0");
  ASSERT_EQ(curve.keys.size(), 3u);
  EXPECT_EQ(curve.keys[1].time, 0.5f);
  EXPECT_EQ(curve.keys[1].value, 1);
  EXPECT_TRUE(Parsed<Curve>("").keys.empty());
  // Equal times are refused as well, so the times rise strictly.
  EXPECT_THAT(ErrorFor<Curve>("0 0, 0 1"), testing::HasSubstr("rising time"));
  EXPECT_THAT(ErrorFor<Curve>("0 0, 1"), testing::HasSubstr("no curve key"));
  // The trailing comma announces a third key, and an empty key is an error.
  EXPECT_THAT(ErrorFor<Curve>("0 0,"), testing::HasSubstr("no curve key"));
}

// The gap between the values shows that '3' is read as the member's value and not as its position.
enum class Mode { Walk = 0, Run = 3 };

TEST(Codec, ReadsEnumerationsByNameOrNumber) {
  EXPECT_EQ(Parsed<Mode>("Run"), Mode::Run);
  EXPECT_EQ(Parsed<Mode>("3"), Mode::Run);
  // A number is kept even when no member has it; only an unknown name is an error.
  EXPECT_EQ(Parsed<Mode>("7"), Mode(7));
  EXPECT_THAT(ErrorFor<Mode>("Fly"), testing::HasSubstr("'Fly' is no Mode"));
}

TEST(Codec, AttributeErrorsNameFileLineAndAttribute) {
  const Node node = ParseXml("<A\n  speed=\"fast\" />", "Tests/A.xml");
  EXPECT_EQ(ErrorOf<ContentError>([&] { ParseAttribute<float>(node.attributes[0]); }),
            "Tests/A.xml:2: speed: 'fast' is no number");
  EXPECT_EQ(AttributeOr(node, "missing", 4), 4);
  const Node element = ParseXml("<A>\n<speed>fast</speed></A>", "Tests/A.xml");
  float speed = 0;
  // The value is the element's text here, so the message has no attribute name between the line
  // and the reason.
  EXPECT_EQ(ErrorOf<ContentError>([&] { ReadValue(speed, element.children[0]); }),
            "Tests/A.xml:2: 'fast' is no number");
}

}  // namespace
}  // namespace Engine
