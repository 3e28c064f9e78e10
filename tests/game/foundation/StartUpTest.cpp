#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "engine/scene/Scenes.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/battle/DropItemManager.h"
#include "game/battle/DynamicData.h"
#include "game/battle/GamePropManager.h"
#include "game/foundation/AssetBundleManager.h"
#include "game/foundation/FadeAnimationScript.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/GlobalMessage.h"
#include "game/foundation/LoadingPage.h"
#include "game/foundation/ResourceConfigScript.h"
#include "game/foundation/StartMainSecen.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/ui/progression/DailyTaskMgr.h"
#include "support/Folders.h"
#include "support/RunTest.h"

namespace {

using DataCenter::CommonDataType;
using DataCenter::ItemDataManager;

// The shipped game started from its first scene on a Chinese phone, as a new player.
class StartUpTest : public Testing::RunTest {
 protected:
  StartUpTest() {
    settings.device.language = "zh_CN";
    Restart();
    // The first level's scene as far as the foundation needs it: somewhere to arrive.
    if (!TemplateExists("Scenes/Demo_YiYuan")) {
      AddFile("Scenes/Demo_YiYuan.xml", R"(<Scene><Object name="Ward" /></Scene>)");
    }
    if (!TemplateExists("UI/InGamePage")) {
      AddFile(
          "UI/InGamePage.xml",
          R"(<Object name="InGamePage"><RectTransform /><GamePage Name="InGamePage" Type="Normal" /></Object>)");
    }
  }

  // From the first scene to the first level, through the loading screen.
  void Start() {
    Scenes::Load("MainScene");
    ASSERT_TRUE(StepUntil([] { return Scenes::ActiveName() == "Demo_YiYuan"; }, 10));
    Step();
    const GamePage* loading = UiManager::Instance()->GetPage(PageName::LoadingPage);
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->Owner().IsActive());
    EXPECT_TRUE(UiManager::Instance()->IsCurrentPage(PageName::InGamePage));
  }
};

TEST_F(StartUpTest, ANewGameReachesTheFirstLevelAndKeepsWhatItWasGranted) {
  Start();
  EXPECT_EQ(GlobalData::Instance()->GetCurrentLanguage(), LanguageEnum::Chinese);
  EXPECT_EQ(DataCenter::CheckpointDataManager::SelectCheckpoint()->ID, 1);
  const int gold = ItemDataManager::GetCurrency(CommonDataType::GOLD);
  const int diamonds = ItemDataManager::GetCurrency(CommonDataType::DIAMOND);
  ItemDataManager::CollectItem(1, 500);
  ItemDataManager::CollectItem(2, 7);
  Step();
  // Saves are JSON under their stated keys: lists as {"key":[record, ...]}, the player as one record.
  for (const char* key : {"CommonItemDatas", "CheckpointDatas"}) {
    const std::string saved = Prefs::GetString(key);
    EXPECT_EQ(saved.rfind(fmt::format("{{\"{}\":[", key), 0), 0u) << key << ": " << saved.substr(0, 60);
  }
  EXPECT_EQ(Prefs::GetString("SAVE_KEY_PLAYER").rfind("{\"Name\":", 0), 0u);

  Restart();
  Start();
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::GOLD), gold + 500);
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::DIAMOND), diamonds + 7);
  EXPECT_EQ(GlobalData::Instance()->GetCurrentLanguage(), LanguageEnum::Chinese);
}

// Each manager of the run is made from its shipped template, and the game ships as no developer start.
TEST_F(StartUpTest, EveryManagerHasItsTemplateAndNoneStartsForDevelopers) {
  EXPECT_NE(AssetBundleManager::Instance(), nullptr);
  EXPECT_NE(DailyTaskMgr::Instance(), nullptr);
  EXPECT_NE(DropItemManager::Instance(), nullptr);
  EXPECT_NE(DynamicData::Instance(), nullptr);
  EXPECT_NE(FadeAnimationScript::Instance(), nullptr);
  EXPECT_NE(GameAudioManager::Instance(), nullptr);
  EXPECT_NE(GamePropManager::Instance(), nullptr);
  EXPECT_NE(GlobalMessage::Instance(), nullptr);
  EXPECT_NE(ResourceConfigScript::Instance(), nullptr);
  EXPECT_NE(SoundManager::Instance(), nullptr);
  EXPECT_NE(UiManager::Instance(), nullptr);
  const GlobalData* global = GlobalData::Instance();
  ASSERT_NE(global, nullptr);
  EXPECT_FALSE(global->isDebug);
  EXPECT_FALSE(global->IngoreChange);
  Scenes::Load("MainScene");
  const auto* start = Stage().GetInChildren<StartMainSecen>();
  ASSERT_NE(start, nullptr);
  EXPECT_FALSE(start->isDebug);
}

// Damaged content met on the way into the game: each is named in the log and the game goes on somewhere a
// player can use.
TEST_F(StartUpTest, WithoutItsLoadingPageTheGameStillReachesTheFirstLevel) {
  AddFile("UI/LoadingPage.xml", "<Object name=\"LoadingPage\">\n<RectTransform");
  Scenes::Load("MainScene");
  ASSERT_TRUE(StepUntil([] { return Scenes::ActiveName() == "Demo_YiYuan"; }, 10));
  Step();
  EXPECT_TRUE(UiManager::Instance()->IsCurrentPage(PageName::InGamePage));
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("UI/LoadingPage.xml:2:")));
}

TEST_F(StartUpTest, ADamagedLevelTakesThePlayerToTheMainPageWithTheReasonLogged) {
  AddFile("Scenes/Demo_YiYuan.xml", "<Scene>\n<Object name=\"Ward\">\n");
  Scenes::Load("MainScene");
  ASSERT_TRUE(StepUntil(
      [] { return Scenes::ActiveName() == "UI" && UiManager::Instance()->IsCurrentPage(PageName::MainPage); },
      20));
  EXPECT_FALSE(UiManager::Instance()->GetPage(PageName::LoadingPage)->Owner().IsActive());
  const auto errors = TakeErrors();
  ASSERT_FALSE(errors.empty());
  for (const std::string& error : errors) EXPECT_THAT(error, testing::HasSubstr("Scenes/Demo_YiYuan.xml"));
}

// With the main page damaged as well there is nowhere to go: the loading screen stays, saying why.
TEST_F(StartUpTest, WhenTheMainPageIsDamagedTooTheLoadingScreenShowsWhy) {
  AddFile("Scenes/Demo_YiYuan.xml", "<Scene>\n<Object name=\"Ward\">\n");
  AddFile("UI/MainPage.xml", "<Object name=\"MainPage\">\n<RectTransform");
  Scenes::Load("MainScene");
  ASSERT_TRUE(StepUntil([] { return Scenes::ActiveName() == "UI"; }, 20));
  StepFor(3);
  const auto* loading = dynamic_cast<LoadingPage*>(UiManager::Instance()->GetPage(PageName::LoadingPage));
  ASSERT_NE(loading, nullptr);
  EXPECT_TRUE(loading->Owner().IsActive());
  EXPECT_THAT(loading->Tips->GetText(), testing::HasSubstr("UI/MainPage.xml:2:"));
  EXPECT_EQ(Scenes::ActiveName(), "UI");
  EXPECT_FALSE(TakeErrors().empty());
}

// A sound that is not there is only a warning: the game starts and plays silence in its place.
TEST_F(StartUpTest, ASoundNamingAMissingFileLeavesSilenceAndTheGameStarts) {
  AddFile("SoundManager.xml", R"(<Object name="SoundManager">
  <SoundManager uiMusic="Audio/MenuLoop" hitWall="Audio/Level/HitWall" headShot="Audio/Level/NoSuchSound" />
</Object>)");
  Start();
  const SoundManager* sounds = SoundManager::Instance();
  ASSERT_NE(sounds, nullptr);
  ASSERT_NE(sounds->headShot, nullptr);
  EXPECT_EQ(sounds->headShot->SampleCount(), 0);
  EXPECT_GT(sounds->hitWall->SampleCount(), 0);
}

}  // namespace

namespace {

// The shipped tables' names, from the folder itself, so that a table added later is covered too.
std::vector<std::string> ShippedTables() {
  std::vector<std::string> names;
  for (const auto& entry :
       std::filesystem::directory_iterator(Testing::ShippedContentFolder() / "DataConfig")) {
    if (entry.path().extension() == ".xml") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadShipped(const std::filesystem::path& path) {
  std::ifstream file(Testing::ShippedContentFolder() / path);
  return {std::istreambuf_iterator<char>(file), {}};
}

// One shipped table with a fault in its last row, and the first scene loaded on it.
class BrokenTableTest : public Testing::RunTest, public testing::WithParamInterface<std::string> {};

TEST_P(BrokenTableTest, StopsStartUpNamingItsFileRowAndField) {
  const std::string table = GetParam();
  const std::string file = fmt::format("DataConfig/{}.xml", table);
  std::string text = ReadShipped(file);
  const size_t row = text.rfind("\n  <") + 1;
  ASSERT_GT(row, 0u) << file;
  const int line = static_cast<int>(std::count(text.begin(), text.begin() + row, '\n')) + 1;
  const size_t rowEnd = text.find('\n', row);
  std::string rowText = text.substr(row, rowEnd - row);

  // A number that does not convert, in the row's id where it has one. A table of texts alone has no number
  // to spoil, so its row gets text inside it instead.
  static const std::regex number(R"re( (\w+)="-?[0-9][0-9.,-]*")re");
  static const std::regex id(R"re( (ID)="[0-9]+")re");
  std::smatch found;
  std::string field;
  if (std::regex_search(rowText, found, id) || std::regex_search(rowText, found, number)) {
    field = found[1];
    rowText.replace(found.position(0), found.length(0), fmt::format(" {}=\"seven\"", field));
  } else {
    const size_t close = rowText.rfind("/>");
    ASSERT_NE(close, std::string::npos) << rowText;
    const std::string element = rowText.substr(3, rowText.find(' ', 3) - 3);
    rowText.replace(close, 2, fmt::format(">seven</{}>", element));
  }
  text.replace(row, rowEnd - row, rowText);
  AddFile(file, text);

  try {
    Scenes::Load("MainScene");
    FAIL() << "the game started on a broken " << file;
  } catch (const ContentError& error) {
    EXPECT_THAT(error.what(), testing::StartsWith(fmt::format("{}:{}: ", file, line)));
    if (!field.empty()) {
      EXPECT_THAT(error.what(), testing::HasSubstr(fmt::format(".{}: ", field)));
    }
  }
  EXPECT_EQ(UiManager::FindInstance(), nullptr) << "a page was made before the tables were read";
}

INSTANTIATE_TEST_SUITE_P(Shipped, BrokenTableTest, testing::ValuesIn(ShippedTables()),
                         [](const auto& info) { return info.param; });

TEST(ShippedTableFolder, HoldsTheTwentySevenTables) { EXPECT_EQ(ShippedTables().size(), 27u); }

}  // namespace
