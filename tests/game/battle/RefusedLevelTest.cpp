#include <fstream>
#include <sstream>

#include "engine/render/Texture.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/ui/frontend/FrontEndRun.h"
#include "game/ui/frontend/MessagePopup.h"
#include "game/ui/progression/MapsPage.h"
#include "game/ui/progression/SpecialLevelPopups.h"

namespace {

using namespace DataCenter;

class RefusedLevelTest : public Testing::FrontEndTest {
 protected:
  // The share of the last picture's pixels, between the top bar and the bottom, that are pure black.
  double BlackShare() {
    std::ifstream stream(saveFolder.Path() / Testing::kShotFile, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    AddFile("Shots/Refused.png", bytes.str());
    const auto picture = Engine::Texture::Load("Shots/Refused", 1);
    const auto pixels = picture->Pixels();
    const int top = picture->Height() / 6;
    size_t black = 0, counted = 0;
    for (int row = top; row < picture->Height(); ++row) {
      for (int column = 0; column < picture->Width(); ++column, ++counted) {
        const uint8_t* pixel = pixels.data() + (static_cast<size_t>(row) * picture->Width() + column) * 4;
        if (pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0) ++black;
      }
    }
    return static_cast<double>(black) / counted;
  }

  // Swaps the scene of `level` for one that holds the level's script and nothing else it needs.
  void BreakScene(const CheckpointData& level) {
    AddFile("Scenes/" + CheckpointDataManager::GetScene(level.SceneID) + ".xml",
            R"(<Scene><Object name="Level"><GameScript /></Object></Scene>)");
  }
  // Through the loading page and back.
  bool BackInLobby() {
    return StepUntil([&] { return !Ui().IsCurrentPage(PageName::MainPage); }, 5) &&
           StepUntil([&] { return Ui().IsCurrentPage(PageName::MainPage); }, 10);
  }
  GlobalData& Global() { return *GlobalData::Instance(); }
};

// Level 3 is started from the map as a player does, past the fire-power warning: it refuses to start, the
// first time the black overlay is made, as when it is the first level of a run, and its energy comes back.
TEST_F(RefusedLevelTest, ALevelThatCannotStartGoesBackToALobbyThatIsDrawnWithTheReason) {
  OpenLobby();
  CheckpointData* level = CheckpointDataManager::GetCheckpointData(3);
  ASSERT_NE(level, nullptr);
  // More than the pistol's strength, so that the warning comes first.
  level->RequireFighting = 120;
  BreakScene(*level);
  Tap("Map", Page<MainPage>(PageName::MainPage)->Owner());
  StepFor(0.6f);
  ASSERT_TRUE(MapsPage::instance && MapsPage::instance->SelectData == level);
  const int energy = Global().GetEnergy();
  Tap(*MapsPage::instance->StartBtn);
  auto* shortage = Page<PowerShortagePage>(PageName::PowerShortagePage);
  ASSERT_NE(shortage, nullptr);
  Tap("Panel/Start", shortage->Owner());
  EXPECT_EQ(Global().GetEnergy(), energy - 1) << "the start is paid for";
  ASSERT_TRUE(BackInLobby());
  StepFor(1);
  EXPECT_EQ(Global().GetEnergy(), energy) << "a level that never ran costs nothing";
  Shot("refused-level-lobby");
  EXPECT_LT(BlackShare(), 0.2) << "the lobby is hidden behind black";
  const MessagePopup* message = Page<MessagePopup>(PageName::MessagePopup);
  ASSERT_TRUE(message && message->Owner().IsActive() && message->Message) << "the player is told why";
  EXPECT_EQ(message->Message->GetText(), GlobalData::GetText("LEVEL_NOT_READY"));
  EXPECT_EQ(TakeErrors().size(), 6u) << "each missing part of the scene is named";
}

// A boss costs two energy and diamonds: a refusal gives back both, once, and a second refusal of a start that
// was not paid for gives nothing.
TEST_F(RefusedLevelTest, ARefusedBossGivesBackItsEnergyAndDiamondsOnce) {
  OpenLobby();
  CheckpointData* boss = CheckpointDataManager::GetBossCheckpoint(0);
  ASSERT_NE(boss, nullptr);
  BreakScene(*boss);
  ItemDataManager::SetCurrency(CommonDataType::DIAMOND, 50);
  const int diamonds = ItemDataManager::GetCurrency(CommonDataType::DIAMOND);
  const int energy = Global().GetEnergy();
  MapsPage::EnterLevel(*boss, "BossLevelPopup", {.energy = BossLevelPopup::kEnergy, .diamonds = 20});
  EXPECT_EQ(Global().GetEnergy(), energy - BossLevelPopup::kEnergy);
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::DIAMOND), diamonds - 20);
  ASSERT_TRUE(BackInLobby());
  EXPECT_EQ(Global().GetEnergy(), energy);
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::DIAMOND), diamonds);

  StepFor(1);
  MapsPage::EnterLevel(*boss, "BossLevelPopup");
  ASSERT_TRUE(BackInLobby());
  EXPECT_EQ(Global().GetEnergy(), energy);
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::DIAMOND), diamonds);
  TakeErrors();
}

}  // namespace
