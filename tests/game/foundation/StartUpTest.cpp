#include <string>

#include "engine/scene/Scenes.h"
#include "engine/storage/Prefs.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/LoadingPage.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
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

}  // namespace

namespace {

// Tables are read when their manager is first used, so this one stops the game there.
TEST_F(StartUpTest, ABrokenTableStopsTheGameNamingItsFileRowAndField) {
  AddFile("DataConfig/CommonItemData.xml", R"(<CommonItemDatas>
  <CommonItemData ID="1" ItemTag="0" Name="GOLD" Describe="GOLD" Icon="Gold" DropID="0" Quality="1" Count="0" />
  <CommonItemData ID="2" ItemTag="0" Name="DIAMOND" Describe="DIAMOND" Icon="Diamond" DropID="0" Quality="high" Count="0" />
</CommonItemDatas>)");
  try {
    Scenes::Load("MainScene");
    StepFor(1);
    ItemDataManager::GetCurrency(CommonDataType::GOLD);
    FAIL() << "the game started on a broken table";
  } catch (const ContentError& error) {
    EXPECT_THAT(error.what(), testing::HasSubstr("CommonItemData.xml:3"));
    EXPECT_THAT(error.what(), testing::HasSubstr("Quality"));
  }
}

}  // namespace
