/*
 * Checks the text helpers against exact results: cutting, replacing, reading numbers, printing
 * floats and filling placeholders. Most tests loop over a table, so a new case is a new row. The
 * number-reading test swaps the process-wide locale and must put it back at its end.
 */
#include <locale>

#include <gmock/gmock.h>

#include "engine/core/Strings.h"

namespace Engine {
namespace {

using testing::ElementsAre;

TEST(Strings, CutAndJoinText) {
  EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(Trim("   "), "");
  // Split keeps empty pieces: three commas give four pieces, and empty text gives one empty piece.
  // Words drops them, so blank text gives none.
  EXPECT_THAT(Split("a,,b,", ','), ElementsAre("a", "", "b", ""));
  EXPECT_THAT(Split("", ','), ElementsAre(""));
  EXPECT_THAT(Words("  one\ttwo \n three "), ElementsAre("one", "two", "three"));
  EXPECT_THAT(Words(" \n "), ElementsAre());
  EXPECT_EQ(ReplaceAll("a.b.c", ".", "::"), "a::b::c");
  // Matches are taken from the left without overlap, so the last letter is left over. An empty
  // pattern changes nothing.
  EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
}

// Every number is read as a player in any country would have written it in the tables.
class CommaDecimals : public std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST(Strings, ParseWholeNumbersOnly) {
  // The locale owns the facet and deletes it. A stream under this locale would stop reading 2.5 at
  // the point, yet the table expects 2.5 to parse and 1,5 to be refused.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  struct Case {
    const char* text;
    // An empty optional means the text must be refused: 1e39 is beyond the largest float, whereas
    // 1e-50 merely shrinks to 0.
    std::optional<int> whole;
    std::optional<float> real;
  } cases[] = {
      {"42", 42, 42},
      {" -7\n", -7, -7},
      {"+3", 3, 3},
      {"2.5", {}, 2.5f},
      {" -0.25 ", {}, -0.25f},
      {".5", {}, 0.5f},
      {"1e3", {}, 1000},
      {"-2147483648", std::numeric_limits<int>::min(), -2147483648.f},
      {"2147483648", {}, 2147483648.f},
      {"1e39", {}, {}},
      {"1e-50", {}, 0},
      {"inf", {}, std::numeric_limits<float>::infinity()},
      {"1,5", {}, {}},
      {"", {}, {}},
      {"  ", {}, {}},
      {"4x", {}, {}},
      {"+-1", {}, {}},
      {"++1", {}, {}},
      {"- 1", {}, {}},
      {"0x10", {}, {}},
  };
  for (const auto& [text, whole, real] : cases) {
    EXPECT_EQ(ParseInt(text), whole) << '"' << text << '"';
    EXPECT_EQ(ParseFloat(text), real) << '"' << text << '"';
  }
  std::locale::global(previous);
}

TEST(Strings, FormatFloatsAsPlayersReadThem) {
  struct Case {
    float value;
    const char* expected;
  } cases[] = {
      {25, "25"},           {66.6f, "66.6"},        {4.99f, "4.99"},     {2.5f, "2.5"},
      {0.1f + 0.2f, "0.3"}, {1 / 3.f, "0.3333333"}, {-0.f, "0"},         {1234567, "1234567"},
      {-12.5f, "-12.5"},    {100, "100"},           {0.0001f, "0.0001"}, {1000 * 0.9f, "900"},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(FormatFloat(value), expected);
}

TEST(Strings, FormatFixedRoundsHalvesAwayFromZero) {
  struct Case {
    // The float nearest 2.675 lies just below it, yet 2.68 is expected: a half is judged by the
    // short decimal form, not the stored value. Negative decimals count as none.
    float value;
    int decimals;
    const char* expected;
  } cases[] = {
      {3.125f, 2, "3.13"},
      {-3.125f, 2, "-3.13"},
      {2.675f, 2, "2.68"},
      {1.005f, 2, "1.01"},
      {0.005f, 2, "0.01"},
      {999.995f, 2, "1000.00"},
      {1.5f, 0, "2"},
      {2.5f, 0, "3"},
      {-0.001f, 2, "0.00"},
      {0, 2, "0.00"},
      {12.3456f, 3, "12.346"},
      {7, 2, "7.00"},
      {0.1f, 1, "0.1"},
      {1e-7f, 2, "0.00"},
      {99.5f, 0, "100"},
      {123456.7f, 1, "123456.7"},
      {4.99f, 2, "4.99"},
      {0.45f, 1, "0.5"},
      {5, -1, "5"},
  };
  for (const auto& [value, decimals, expected] : cases) {
    EXPECT_EQ(FormatFixed(value, decimals), expected) << value << " to " << decimals;
  }
}

TEST(Strings, FillPlaceholdersAndLeaveTheRest) {
  struct Case {
    const char* text;
    // The zeros of D3 go after the sign, which the width does not count, so -5 gives -005. D
    // leaves text that is no number alone, and an index with no argument keeps its placeholder as
    // written.
    std::string expected;
  } cases[] = {
      {"{0} and {1}", "7 and x"},
      {"{1}{0}{1}", "x7x"},
      {"{0:D2}", "07"},
      {"{0:D3} {2:D3}", "007 -005"},
      {"{1:D2}", "x"},
      {"{0:D}", "7"},
      {"获得{0}金币：{1}", "获得7金币：x"},
      {"{3}", "{3}"},
      {"{", "{"},
      {"}{0", "}{0"},
      {"{0:F2}", "{0:F2}"},
      {"{ 0}", "{ 0}"},
      {"{-1}", "{-1}"},
      {"{{0}}", "{7}"},
      {"{99999999999999}", "{99999999999999}"},
      {"", ""},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(FillPlaceholders(text, {"7", "x", "-5"}), expected) << text;
}

}  // namespace
}  // namespace Engine
