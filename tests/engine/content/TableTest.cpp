/*
 * Reads XML tables into reflected rows and checks both the values and the wording of the errors.
 * Most faults stop the read with a ContentError that names the place, but a badly spelled bool is
 * only logged and its row is kept. The fixture therefore listens to the log from its constructor
 * on, and the tests look at the thrown message and the logged lines separately.
 */
#include <gmock/gmock.h>

#include "ContentFixture.h"
#include "engine/content/Table.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using Testing::ErrorOf;
using testing::StartsWith;

// Table cells give these by number, so a cell holds 2 for Prop; the word "Gun" is refused.
enum class Tag { Gun = 1, Prop = 2 };

struct BaseRow {
  static void Reflect(Schema<BaseRow>& schema) {
    schema.Field("ID", &BaseRow::ID).Field("Level", &BaseRow::Level).Field("DropID", &BaseRow::DropID);
  }

  int ID = 0;
  int Level = 0;
  std::vector<int> DropID;
};

struct TestRow : BaseRow {
  static void Reflect(Schema<TestRow>& schema) {
    schema.Base<BaseRow>()
        .Field("Name", &TestRow::Name)
        .Field("Speed", &TestRow::Speed)
        .Field("Tag", &TestRow::Tag)
        .Field("isNew", &TestRow::isNew)
        .Field("Level", &TestRow::Level);
  }

  std::string Name;
  float Speed = 1;
  // The member shares the enum's name, so the type is written with its namespace. Before `::` only
  // types and namespaces are looked up, so `Tag::Gun` still finds the enum.
  Engine::Tag Tag = Tag::Gun;
  bool isNew = false;
  // Hides `BaseRow::Level`. Both are listed, and a single Level attribute fills both; the defaults
  // differ, 0 there and 1 here.
  int Level = 1;
};

// Being Referable lets the fixture own its log subscription, which then ends with it and cannot
// write to a destroyed `errors`.
class TableTest : public Testing::ContentTest, public Referable {
 protected:
  TableTest() {
    Log::Written().Subscribe(*this, [this](Log::Level level, std::string_view line) {
      if (level == Log::Level::Error) errors.emplace_back(line);
    });
  }

  std::string ErrorIn(std::string rows) {
    AddFile("DataConfig/Broken.xml", "<TestRows>\n" + rows + "\n</TestRows>");
    return ErrorOf<ContentError>([] { ReadTable<TestRow>("DataConfig/Broken", "TestRows", "TestRow"); });
  }

  std::vector<std::string> errors;
};

TEST_F(TableTest, ReadsRowsInOrderWithInheritedAndHiddenFields) {
  const auto rows = ReadTable<TestRow>("DataConfig/TestRow", "TestRows", "TestRow");
  // Stops here on a wrong count, since the rows are indexed below.
  ASSERT_EQ(rows.size(), 2u);
  const TestRow& rifle = *rows[0];
  EXPECT_EQ(rifle.ID, 1);
  EXPECT_EQ(rifle.Name, "Rifle 步枪");
  EXPECT_EQ(rifle.Speed, 2.5f);
  EXPECT_EQ(rifle.Tag, Tag::Prop);
  EXPECT_TRUE(rifle.isNew);
  EXPECT_THAT(rifle.DropID, ElementsAre(1, 2, 3));
  EXPECT_EQ(rifle.Level, 4);
  EXPECT_EQ(rifle.BaseRow::Level, 4);

  // A bool in another spelling is logged, and the row keeps its default.
  EXPECT_EQ(rows[1]->ID, 2);
  EXPECT_FALSE(rows[1]->isNew);
  EXPECT_EQ(rows[1]->Level, 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], StartsWith("DataConfig/TestRow.xml:4: Error: xml data format error: TestRow.isNew"));
}

TEST_F(TableTest, BrokenTablesNameFileAndLine) {
  // "1,,2" splits into three pieces and fails on the empty middle one, while a wholly empty list
  // has a message of its own. Stray text is reported at the root's line, 1, and not where the text
  // stands.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"<TestRow ID=\"1\" />\n<!-- between -->", "DataConfig/Broken.xml:3: a comment between rows"},
      {"<TestRow ID=\"x\" />", "DataConfig/Broken.xml:2: TestRow.ID: 'x' is no whole number"},
      {"<TestRow DropID=\"\" />", "DataConfig/Broken.xml:2: TestRow.DropID: an empty list"},
      {"<TestRow DropID=\"1,,2\" />", "DataConfig/Broken.xml:2: TestRow.DropID: '' is no whole number"},
      {"<TestRow Tag=\"Gun\" />", "DataConfig/Broken.xml:2: TestRow.Tag: 'Gun': enumerations are numbers"},
      {"<TestRow Colour=\"red\" />", "DataConfig/Broken.xml:2: TestRow has no field 'Colour'"},
      {"<TestRow />\n<TestRo ID=\"3\" />", "DataConfig/Broken.xml:3: <TestRo> is no row of <TestRows>"},
      {"<TestRow />\ntext", "DataConfig/Broken.xml:1: <TestRows> holds text between its rows"},
  };
  for (const auto& [rows, message] : cases) EXPECT_THAT(ErrorIn(rows), StartsWith(message)) << rows;

  EXPECT_THAT(ErrorOf<ContentError>([] { ReadTable<TestRow>("DataConfig/TestRow", "Rows", "TestRow"); }),
              StartsWith("DataConfig/TestRow.xml:2: the table's root is <TestRows>, not <Rows>"));
  EXPECT_THAT(ErrorOf<ContentError>([] { ReadTable<TestRow>("DataConfig/Missing", "TestRows", "TestRow"); }),
              StartsWith("DataConfig/Missing.xml: there is no content file"));
  // All of these faults were thrown; none was also logged as an error.
  EXPECT_EQ(errors.size(), 0u);
}

}  // namespace
}  // namespace Engine
