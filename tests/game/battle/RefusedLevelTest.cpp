#include <fstream>
#include <sstream>

#include "engine/render/Texture.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/ui/frontend/FrontEndRun.h"
#include "game/ui/frontend/MessagePopup.h"
#include "game/ui/progression/MapsPage.h"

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
};

// The scene of level 3 is swapped for one that holds the level's script and nothing else it needs: the
// level refuses to start, the first time the black overlay is made, as when it is the first level of a run.
TEST_F(RefusedLevelTest, ALevelThatCannotStartGoesBackToALobbyThatIsDrawnWithTheReason) {
  OpenLobby();
  CheckpointData* level = CheckpointDataManager::GetCheckpointData(3);
  ASSERT_NE(level, nullptr);
  AddFile("Scenes/" + CheckpointDataManager::GetScene(level->SceneID) + ".xml",
          R"(<Scene><Object name="Level"><GameScript /></Object></Scene>)");
  MapsPage::EnterLevel(*level, "MapsPage");
  ASSERT_TRUE(StepUntil([&] { return Ui().IsCurrentPage(PageName::MainPage); }, 10));
  StepFor(1);
  Shot("refused-level-lobby");
  EXPECT_LT(BlackShare(), 0.2) << "the lobby is hidden behind black";
  const MessagePopup* message = Page<MessagePopup>(PageName::MessagePopup);
  ASSERT_TRUE(message && message->Owner().IsActive() && message->Message) << "the player is told why";
  EXPECT_EQ(message->Message->GetText(), GlobalData::GetText("LEVEL_NOT_READY"));
  EXPECT_EQ(TakeErrors().size(), 6u) << "each missing part of the scene is named";
}

}  // namespace
