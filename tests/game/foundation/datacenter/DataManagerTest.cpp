/*
 * Checks how DataManager turns XML tables into rows and saved JSON text into records, and how
 * differently it treats faults in the two. A broken table throws ContentError with its file and
 * line, while a damaged save yields whatever can be read, logs one error and has its text copied
 * under another key. Row and RowSave stand for a table's row and a saved record, and their Reflect
 * methods tie the stored names to members. The remaining tests cover the first-run marker, comma
 * lists and language texts.
 */
#include <gmock/gmock.h>

#include "engine/storage/Prefs.h"
#include "game/foundation/datacenter/DataManager.h"
#include "support/RunTest.h"

namespace DataCenter {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Testing::RunTest;

// Tables give the number, not the name: "2" reads as High, while the text "High" is an error.
enum class Grade { Low = 1, High = 2 };

struct Row {
  static void Reflect(Schema<Row>& schema) {
    schema.Field("ID", &Row::ID)
        .Field("Name", &Row::Name)
        .Field("Owned", &Row::Owned)
        .Field("Grade", &Row::Grade)
        .Field("Costs", &Row::Costs)
        .Field("Speed", &Row::Speed);
  }

  int ID = 0;
  // Name, Grade and Speed default to something other than empty or zero, so an untouched field can
  // be told from one that was read as blank.
  std::string Name = "none";
  bool Owned = false;
  // The type is qualified because the member takes the same name. Before "::" lookup skips the
  // member, so Grade::Low still finds the enum.
  DataCenter::Grade Grade = Grade::Low;
  std::vector<int> Costs;
  float Speed = 1;
};

struct RowSave {
  static void Reflect(Schema<RowSave>& schema) {
    // Saved records list their fields in this order, and the save test compares the whole text, so
    // reordering these calls changes what it must expect.
    schema.Field("ID", &RowSave::ID).Field("Owned", &RowSave::Owned).Field("Level", &RowSave::Level);
  }

  int ID = 0;
  bool Owned = false;
  int Level = 1;
};

class DataManagerTest : public RunTest {
 protected:
  std::vector<std::unique_ptr<Row>> Table(std::string rows) {
    AddFile("DataConfig/Rows.xml", "<Rows>\n" + rows + "\n</Rows>");
    return DataManager::ParseXmlData<Row>("Rows", "Rows", "Row");
  }
};

TEST_F(DataManagerTest, ReadsRowsAndToleratesUnknownAttributesAndRows) {
  std::vector<std::string> logged;
  Log::Written().Subscribe(*this, [&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Warning) logged.emplace_back(line);
  });
  const auto rows =
      Table(R"(<Row ID="1" Name="Rifle" Owned="true" Grade="2" Costs=" 1, 2 ,3" Speed="2.5" Retired="x" />
<Other ID="7" />
<Row ID="3" Owned="True" Grade="9" />)");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->Name, "Rifle");
  EXPECT_TRUE(rows[0]->Owned);
  EXPECT_EQ(rows[0]->Grade, Grade::High);
  EXPECT_THAT(rows[0]->Costs, ElementsAre(1, 2, 3));
  EXPECT_EQ(rows[0]->Speed, 2.5f);
  // A row of another name holds defaults only.
  EXPECT_EQ(rows[1]->ID, 0);
  EXPECT_EQ(rows[1]->Name, "none");
  // "True" is no boolean; a number that names no member is kept as it is.
  EXPECT_FALSE(rows[2]->Owned);
  EXPECT_EQ(static_cast<int>(rows[2]->Grade), 9);
  const auto errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("Error: xml data format error"));
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_THAT(logged[0], HasSubstr("DataConfig/Rows.xml:2"));
  EXPECT_THAT(logged[0], HasSubstr("Retired"));
  EXPECT_THAT(logged[1], HasSubstr("DataConfig/Rows.xml:3"));
  Log::Written().Unsubscribe(*this);
}

TEST_F(DataManagerTest, BrokenTablesFailWithFileAndLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"(<Row ID="1" Costs="1,,2" />)", "Rows.xml:2"},
      {R"(<Row ID="1" Costs="" />)", "Rows.xml:2"},
      {R"(<Row ID="x" />)", "Rows.xml:2"},
      {R"(<Row ID="1" Grade="High" />)", "Rows.xml:2"},
      {"<!-- retired -->\n<Row ID=\"1\" />", "Rows.xml:2"},
  };
  for (const auto& [rows, where] : cases) {
    try {
      Table(rows);
      ADD_FAILURE() << rows << " was read";
    } catch (const ContentError& error) {
      EXPECT_THAT(error.what(), HasSubstr(where)) << rows;
    }
  }
  EXPECT_THROW(DataManager::ParseXmlData<Row>("Missing", "Rows", "Row"), ContentError);
  AddFile("DataConfig/Rows.xml", "<Lines><Row ID=\"1\" /></Lines>");
  // The file exists and its row is sound, but the root element is Lines where Rows was asked for.
  EXPECT_THROW(DataManager::ParseXmlData<Row>("Rows", "Rows", "Row"), ContentError);
}

TEST_F(DataManagerTest, SavesListsInTheStoredFormAndReadsThemBack) {
  // The second record sets only its ID, and the text below shows that defaults are written out too
  // rather than left out.
  DataManager::SaveToJson<RowSave>("Rows", {{.ID = 1, .Owned = true, .Level = 3}, {.ID = 2}});
  EXPECT_EQ(Prefs::GetString("Rows"),
            R"({"Rows":[{"ID":1,"Owned":true,"Level":3},{"ID":2,"Owned":false,"Level":1}]})");
  DataManager::SaveToJson<RowSave>("", {});
  EXPECT_EQ(Prefs::GetString(""), R"({"":[]})");
  Step();
  // The new run has to read the records from what the old one stored.
  Restart();

  const auto rows = DataManager::ParseJson<RowSave>("Rows");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Level, 3);
  EXPECT_TRUE(rows[0].Owned);
  EXPECT_TRUE(DataManager::ParseJson<RowSave>("").empty());
  EXPECT_TRUE(DataManager::ParseJson<RowSave>("Nothing").empty());
}

TEST_F(DataManagerTest, OldAndNewFieldsReadAsDefaultsOrAreIgnored) {
  Prefs::SetString("Rows", R"({"Rows":[{"ID":4,"Owned":true,"Retired":7}]})");
  const auto rows = DataManager::ParseJson<RowSave>("Rows");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].ID, 4);
  EXPECT_EQ(rows[0].Level, 1);
  // A missing Level and an unknown Retired count as a change of format, not as damage, so no copy
  // is set aside.
  EXPECT_FALSE(Prefs::HasKey(DataManager::UnreadableKey("Rows")));
}

TEST_F(DataManagerTest, DamagedSavesKeepWhatCanBeReadAndSetTheTextAside) {
  // The number is how many records survive. Text cut short gives none, even though its first ID is
  // legible. In the second case the 7 is no record and is dropped, leaving the two around it. In
  // the third, 99999999999 does not fit an int, but its record stays.
  const std::vector<std::pair<std::string, size_t>> cases = {
      {R"({"Rows":[{"ID":1,"Owned":tr)", 0},
      {R"({"Rows":[{"ID":1,"Owned":"yes","Level":5},7,{"ID":2}]})", 2},
      {R"({"Rows":[{"ID":1,"Level":99999999999}]})", 1},
      {R"({"Other":[]})", 0},
      {R"([1,2])", 0},
  };
  for (const auto& [text, count] : cases) {
    Prefs::SetString("Rows", text);
    const auto rows = DataManager::ParseJson<RowSave>("Rows");
    EXPECT_EQ(rows.size(), count) << text;
    EXPECT_EQ(Prefs::GetString(DataManager::UnreadableKey("Rows")), text);
    // One error for each text, not for each fault: the second case has both a wrong "yes" and a
    // stray 7.
    EXPECT_EQ(TakeErrors().size(), 1u) << text;
  }
  // The readable fields of a damaged record are kept.
  Prefs::SetString("Rows", R"({"Rows":[{"ID":1,"Owned":"yes","Level":5}]})");
  const auto rows = DataManager::ParseJson<RowSave>("Rows");
  TakeErrors();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].ID, 1);
  // Level comes after the bad Owned, so reading goes on past a field that fails, and that field
  // keeps its default.
  EXPECT_EQ(rows[0].Level, 5);
  EXPECT_FALSE(rows[0].Owned);
}

TEST_F(DataManagerTest, FirstRunMarkerTurnsFalseOnce) {
  // Asking is what sets the marker: this call stores "false", so a second one no longer sees a
  // first run. A missing marker and a stored "true" both count as a first run.
  EXPECT_TRUE(DataManager::IsFirstRun("InitRows"));
  EXPECT_EQ(Prefs::GetString("InitRows"), "false");
  EXPECT_FALSE(DataManager::IsFirstRun("InitRows"));
  Prefs::SetString("InitRows", "true");
  EXPECT_TRUE(DataManager::IsFirstRun("InitRows"));
}

TEST_F(DataManagerTest, CommaListsKeepEmptyPiecesAsErrors) {
  EXPECT_THAT(DataManager::StringToArray(" 1, -2 ,3"), ElementsAre(1, -2, 3));
  EXPECT_THAT(DataManager::StringToList("7"), ElementsAre(7));
  EXPECT_THROW(DataManager::StringToArray("1,,2"), ValueError);
  // An empty text counts as one empty piece, not as a list of none, which is why Costs="" breaks a
  // table above.
  EXPECT_THROW(DataManager::StringToArray(""), ValueError);
}

TEST_F(DataManagerTest, LoadsLanguageTextsByElementName) {
  AddFile("Texts/Old.xml", "<Root><Languages><HELLO>Hello</HELLO><BYE>Bye</BYE></Languages></Root>");
  // The path is given without its extension and from the content root, whereas ParseXmlData takes
  // a bare table name and looks in DataConfig.
  const auto texts = DataManager::LoadLanguage("Texts/Old");
  EXPECT_EQ(texts.at("HELLO"), "Hello");
  EXPECT_EQ(texts.at("BYE"), "Bye");
}

}  // namespace
}  // namespace DataCenter
