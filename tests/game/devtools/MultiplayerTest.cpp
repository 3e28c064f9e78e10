#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleFixture.h"
#include "game/devtools/QuietTools.h"
#include "game/foundation/UiManager.h"

namespace Kestrune {
namespace {

using Testing::kSpawn;

const std::string kKill = R"(<Mission mID="1" plotID="2" mType="KILL_ENEMY" targetAmount="2" />)";

class MultiplayerTest : public Testing::BattleTest {};

// The shared game's script makes the level itself at its first frame, with the player's figure ready for the
// others, and drives it; the level can put the player back on its spawn point, and be let go.
TEST_F(MultiplayerTest, TheSharedScriptMakesAndDrivesTheLevelAndReadiesThePlayer) {
  std::string scene = Testing::LevelScene(kSpawn, kKill);
  const std::string single = "<GameScript />";
  scene.replace(scene.find(single), single.size(), "<GameScriptMultiplayer />");
  AddFile("Scenes/Shared.xml", scene);
  Scenes::Load("Shared");
  Step(2);
  GameApp& app = GameApp::GetInstance();
  GameScene* level = app.GetGameScene();
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(StepUntil([&] { return level->StartLogic(); }, 3)) << "its frames drive the level";
  Object* figure = level->GetPlayer()->GetTransform();
  ASSERT_NE(figure, nullptr);
  EXPECT_TRUE(StepUntil([&] { return figure->Get<PlayerNetworkViewScript>() != nullptr; }, 0.2f));

  level->GetPlayer()->SetPlayerPosition({3, 0, 4});
  app.InitScene();
  EXPECT_NEAR(glm::length(figure->Position() - FindObject("Spawn0")->Position()), 0, 0.05f);

  app.ClearScene();
  EXPECT_EQ(app.GetGameScene(), nullptr);
  TakeErrors();
}

TEST_F(MultiplayerTest, AnInterfacePieceIsShownOnTheFixedLayerNamedForItsTemplate) {
  AddFile("UI/Banner.xml", R"(<Object name="Banner"><RectTransform size="300 40" /></Object>)");
  Open(Testing::LevelScene(kSpawn, kKill));
  UiManager* ui = UiManager::Instance();
  ASSERT_TRUE(ui && ui->FixedRoot);
  EXPECT_EQ(GameApp::GetInstance().ShowUI("UI/Missing", 0), nullptr);
  Object* shown = GameApp::GetInstance().ShowUI("UI/Banner", -1000);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Name(), "UI/Banner");
  EXPECT_FLOAT_EQ(shown->LocalPosition().z, -1000);
  EXPECT_EQ(shown->Require<RectTransform>().SizeDelta(), Vec2(0));
  EXPECT_EQ(shown->Parent(), ui->FixedRoot.Get());
  TakeErrors();
}

}  // namespace
}  // namespace Kestrune
