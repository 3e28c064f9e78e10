/*
 * Checks that records described by a Reflect method are written as JSON and read back, and that
 * broken input ends in a ValueError which names the field. The sample types cover nested records,
 * lists, an enumeration, a base type and a field that hides one of its base. Write handles a
 * single record, while WriteList and ReadList handle a list stored under a key. The order of the
 * Field calls decides the order of the keys in the text.
 */
#include <gmock/gmock.h>

#include "ContentFixture.h"
#include "engine/content/Json.h"

namespace Engine {
namespace {

using Testing::ErrorOf;

// Saved as its number, so Rare is written as 2; the names do not appear in the text.
enum class Grade { Common = 1, Rare = 2 };

struct Part {
  static void Reflect(Schema<Part>& schema) {
    schema.Field("Name", &Part::Name).Field("Weight", &Part::Weight);
  }

  std::string Name;
  float Weight = 1;
};

struct Item {
  static void Reflect(Schema<Item>& schema) {
    schema.Field("ID", &Item::ID).Field("Level", &Item::Level).Field("Grade", &Item::Grade);
  }

  int ID = 0;
  int Level = 0;
  // The type is qualified because the member has the same name.
  Engine::Grade Grade = Grade::Common;
};

struct Weapon : Item {
  static void Reflect(Schema<Weapon>& schema) {
    // The base fields come first. 'Level' is registered by both types under one key, which the
    // tests of writing and reading rely on.
    schema.Base<Item>()
        .Field("isNew", &Weapon::isNew)
        .Field("Level", &Weapon::Level)
        .Field("Costs", &Weapon::Costs)
        .Field("Parts", &Weapon::Parts)
        .Field("Look", &Weapon::Look);
  }

  bool isNew = true;
  int Level = 1;  // Hides `Item::Level`.
  std::vector<int> Costs;
  std::vector<Part> Parts;
  Vec3 Look;  // Has no saved form.
};

TEST(Json, WritesFieldsByNameBaseFirstWithoutSpace) {
  Weapon weapon;
  weapon.ID = 7;
  weapon.Grade = Grade::Rare;
  // The two levels differ to show which one is saved: the key appears once, in the place of the
  // derived field and with its value, 4.
  weapon.Item::Level = 3;
  weapon.Level = 4;
  weapon.Costs = {10, -20};
  // The name ends in the three UTF-8 bytes of one character, which are written as they are and not
  // escaped. The float 0.1f is written as 0.1, without the extra digits it would show as a double.
  weapon.Parts = {{"Scope \xe4\xb8\xad", 0.1f}};
  EXPECT_EQ(
      Json::Write(weapon),
      R"({"ID":7,"Grade":2,"isNew":true,"Level":4,"Costs":[10,-20],"Parts":[{"Name":"Scope 中","Weight":0.1}]})");
}

TEST(Json, ListsRoundTripUnderTheirKeyIncludingTheEmptyOne) {
  std::vector<Weapon> weapons(2);
  weapons[0].ID = 1;
  weapons[1].ID = 2;
  weapons[1].isNew = false;
  weapons[1].Parts = {{"Grip", 2.5f}};
  for (std::string_view key : {"WeaponDatas", ""}) {
    const std::string text = Json::WriteList(key, weapons);
    const std::vector<Weapon> read = Json::ReadList<Weapon>(key, text);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].ID, 2);
    EXPECT_FALSE(read[1].isNew);
    ASSERT_EQ(read[1].Parts.size(), 1u);
    EXPECT_EQ(read[1].Parts[0].Weight, 2.5f);
    // Both the hidden field and the one that hides it take the saved value.
    EXPECT_EQ(read[0].Item::Level, 1);
  }
  EXPECT_EQ(Json::WriteList("Empty", std::vector<Weapon>()), R"({"Empty":[]})");
  EXPECT_TRUE(Json::ReadList<Weapon>("Empty", R"({"Empty":[]})").empty());
}

TEST(Json, MissingKeysKeepDefaultsAndUnknownOnesAreIgnored) {
  const auto read = Json::ReadList<Weapon>("W", R"({"W":[{"ID":5,"Retired":true,"Grade":9}]})");
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].ID, 5);
  EXPECT_TRUE(read[0].isNew);
  // Neither the base nor the derived level is in the text, so the field keeps its initial 1.
  EXPECT_EQ(read[0].Level, 1);
  EXPECT_EQ(static_cast<int>(read[0].Grade), 9);  // A number that names no member is kept.
}

TEST(Json, BrokenTextIsReportedAndNeverCrashes) {
  // Errors name the type and field, and a nested record adds its own after that of the list:
  // 'Weapon.Parts: Part.Weight'. The number 4294967296 is 2 to the power of 32, too large for an
  // int, and must be refused and not wrapped to 0. The last text holds half of a surrogate pair,
  // which stands for no character.
  const std::vector<std::pair<std::string_view, std::string_view>> cases{
      {R"({"W":[{"ID":1})", "this is not JSON"},
      {"", "this is not JSON"},
      {R"({"W":[{"ID":"one"}]})", R"(Weapon.ID: "one" is not a whole number)"},
      {R"({"W":[{"ID":1.5}]})", "Weapon.ID: 1.5 is not a whole number"},
      {R"({"W":[{"ID":4294967296}]})", "Weapon.ID: 4294967296 is out of range"},
      {R"({"W":[{"Parts":[{"Weight":"x"}]}]})", R"(Weapon.Parts: Part.Weight: "x" is not a number)"},
      {R"({"W":{"ID":1}})", "is not a list"},
      {R"({"W":[3]})", "3 is not a record"},
      {R"([1, 2])", "is not a record"},
      {R"({"V":[]})", R"(there is no list under "W")"},
      {std::string_view(R"({"W":[{"ID":1,"x":"\uD800"}]})"), "this is not JSON"},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_THAT(ErrorOf<ValueError>([&] { Json::ReadList<Weapon>("W", text); }), testing::HasSubstr(message))
        << text;
  }
  // A reader that goes one call deeper for each bracket, without a limit, could run out of stack
  // here.
  std::string deep(100000, '[');
  EXPECT_THROW(Json::ReadList<Weapon>("W", deep), ValueError);
}

TEST(Json, TextsThatAreNotUtf8AreStillWritten) {
  // The byte ff cannot occur in UTF-8 and becomes the replacement character U+FFFD, whose three
  // bytes are ef bf bd. A whole float keeps its '.0'.
  EXPECT_EQ(Json::Write(Part{"a\xff", 1}), "{\"Name\":\"a\xef\xbf\xbd\",\"Weight\":1.0}");
}

}  // namespace
}  // namespace Engine
