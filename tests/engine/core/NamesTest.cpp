/*
 * Reads the names of enumerators and classes from the types themselves, with no table written by
 * hand. Enumerators are found by trying the values of a range, kEnumRange, so an enum that reaches
 * beyond the default needs a range of its own. Names may be in any script and must match exactly
 * when parsed.
 */
#include <gmock/gmock.h>

#include "engine/core/Names.h"

namespace Game {

// The values are 0, 1 and 5, so the search has to go on past a gap.
enum class PlotActionType { 关卡结束, 对话, 镜头 = 5 };
enum class Currency { None, DOUBLE, Time = 30 };
// Values outside the searched range by default.
enum class Hit { Miss = -40, Body = 0, Head = 200 };
enum class Empty {};
struct Weapon {};

}  // namespace Game

// Must stand before the first use of Hit's names, as a template cannot be specialised after it has
// been instantiated. The range takes in both -40 and 200.
template <>
inline constexpr std::pair<int, int> Engine::kEnumRange<Game::Hit>{-50, 250};

namespace Engine {
namespace {

using Game::Currency;
using Game::Hit;
using Game::PlotActionType;

TEST(Names, ListEnumeratorsByRisingValue) {
  const auto plot = Enumerators<PlotActionType>();
  ASSERT_EQ(plot.size(), 3u);
  EXPECT_EQ(plot[0].name, "关卡结束");
  EXPECT_EQ(plot[1].name, "对话");
  EXPECT_EQ(plot[2].value, PlotActionType::镜头);
  EXPECT_EQ(plot[2].name, "镜头");

  const auto hits = Enumerators<Hit>();
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].name, "Miss");
  EXPECT_EQ(hits[2].name, "Head");
  // An enum without enumerators gives an empty list.
  EXPECT_TRUE(Enumerators<Game::Empty>().empty());
}

TEST(Names, TurnValuesIntoNamesAndBack) {
  struct Case {
    Currency value;
    const char* name;
  } cases[] = {{Currency::None, "None"}, {Currency::DOUBLE, "DOUBLE"}, {Currency::Time, "Time"}};
  for (const auto& [value, name] : cases) {
    EXPECT_EQ(EnumName(value), name);
    EXPECT_EQ(ParseEnum<Currency>(name), value);
  }
  EXPECT_EQ(EnumName(PlotActionType::关卡结束), "关卡结束");
  EXPECT_EQ(ParseEnum<PlotActionType>("镜头"), PlotActionType::镜头);
  EXPECT_EQ(EnumName(Hit::Miss), "Miss");
  EXPECT_EQ(ParseEnum<Hit>("Head"), Hit::Head);

  // A value with no name reads as its number; a name that is not there as nothing.
  EXPECT_EQ(EnumName(Currency(7)), "7");
  // Lies inside the searched range but belongs to no enumerator, so the number is given with its
  // sign.
  EXPECT_EQ(EnumName(Hit(-3)), "-3");
  EXPECT_EQ(ParseEnum<Currency>("Gold"), std::nullopt);
  EXPECT_EQ(ParseEnum<Currency>(""), std::nullopt);
  // Upper and lower case count as different.
  EXPECT_EQ(ParseEnum<Currency>("none"), std::nullopt);
}

TEST(Names, NameClassesWithoutTheirNamespaces) {
  EXPECT_EQ(TypeName<Game::Weapon>(), "Weapon");
  // Only the outer name loses its namespace; the template argument keeps `Game::`.
  EXPECT_EQ(TypeName<Engine::Enumerator<Hit>>(), "Enumerator<Game::Hit>");
}

}  // namespace
}  // namespace Engine
