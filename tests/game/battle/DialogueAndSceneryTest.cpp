/*
 * Checks the radio dialogue page, the subway's deadly rail, the train's camera sway and the level
 * counters. Except for the counters, which are driven directly on DynamicData, each test builds a
 * small level from scene text with LevelScene, starts it with Play and advances it by steps or
 * seconds. Extra objects such as the rail or the sway are passed in as further scene text. Several
 * checks depend on timing, so the waits are measured against the page's Duration or the shaker's
 * kInstallDelay.
 */
#include "BattleFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/battle/DynamicData.h"
#include "game/battle/plot/DialoguePage.h"
#include "game/battle/scenery/Scenery.h"
#include "game/foundation/UiManager.h"
#include "game/player/TPSSimpleCameraScript.h"

namespace Kestrune {
namespace {

using Testing::kSpawn;
using Testing::LevelScene;

// The tests here need a running level but not its end, and none of them comes near five kills.
const std::string kKill = R"(<Mission mID="1" plotID="2" mType="KILL_ENEMY" targetAmount="5" />)";

class DialogueAndSceneryTest : public Testing::BattleTest {};

TEST_F(DialogueAndSceneryTest, RadioSubtitlesPlayLineByLineAndThePageClosesWithoutLeavingTheStack) {
  GameScene& level = Play(LevelScene(kSpawn, kKill));
  UiManager& ui = *UiManager::Instance();
  // Remembered so that the end of the test can show that the dialogue left the current page as it
  // was.
  GamePage* before = ui.GetCurrentPage();
  ui.ShowDialogue(2, 1, 0);
  // The cast yields null both when there is no page and when it is of another type, so the one
  // assertion below covers both.
  auto* page = dynamic_cast<DialoguePage*>(ui.GetPage(PageName::DialoguePage));
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->Dialogues.size(), 2u);
  EXPECT_EQ(page->Type, PageType::Fixed);
  Step(2);
  EXPECT_TRUE(page->DialogueInGame->IsActiveSelf());
  std::string first = page->Content->GetText();
  EXPECT_FALSE(first.empty());
  page->OnClick();
  EXPECT_EQ(page->Content->GetText(), first) << "subtitles take no taps";
  // Each wait is slightly longer than one line. The first passes into line two, and the second
  // brings the total to two durations and 0.3 seconds, past the end of both lines.
  StepFor(page->Duration + 0.1f);
  EXPECT_NE(page->Content->GetText(), first);
  StepFor(page->Duration + 0.2f);
  EXPECT_FALSE(page->Owner().IsActiveSelf()) << "closed a line's time after the last";
  EXPECT_EQ(ui.GetCurrentPage(), before);
  (void)level;
}

TEST_F(DialogueAndSceneryTest, ADialogueWithNoLineThereIsAnErrorAndShowsNothing) {
  Play(LevelScene(kSpawn, kKill));
  UiManager::Instance()->ShowDialogue(2, 9999, 0);
  std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], testing::HasSubstr("conversation"));
}

TEST_F(DialogueAndSceneryTest, TheSubwayHazardKillsWhatTouchesItOnlyWhileTheLevelPlays) {
  GameScene& level = Play(LevelScene(kSpawn, kKill, R"(
  <Object name="Rail" position="0 0.5 12"><SceneSubway /><BoxCollider size="4 1 2" isTrigger="true" /></Object>)"));
  // Placed at z 12, the centre of the rail's trigger, where the player is put later on.
  Enemy& zombie = Spawn({0, 0, 12});
  Step(3);
  EXPECT_TRUE(zombie.IsDead() || zombie.HP() <= 0);
  level.SetPlayingState(PlayingState::GamePause);
  level.GetPlayer()->WrapToPosition({0, 0, 12}, Quat{1, 0, 0, 0});
  Step(3);
  EXPECT_GT(level.GetPlayer()->Hp(), 0) << "nothing happens while paused";
  level.SetPlayingState(PlayingState::GamePlaying);
  // Taking the player out for a few steps and then back in gives a fresh contact made while the
  // level plays, instead of relying on the one begun during the pause.
  level.GetPlayer()->WrapToPosition({0, 0, 0}, Quat{1, 0, 0, 0});
  Step(3);
  level.GetPlayer()->WrapToPosition({0, 0, 12}, Quat{1, 0, 0, 0});
  Step(3);
  EXPECT_LE(level.GetPlayer()->Hp(), 0);
  TakeErrors();
}

TEST_F(DialogueAndSceneryTest, TheTrainSwaySlidesAndRollsTheCameraBelowTheRigOnceInstalled) {
  // A rig that holds its camera below it, tipped down a little, and a sway that waits to be switched on.
  std::string scene = LevelScene(kSpawn, kKill, R"(
  <Object name="Carriage"><Object name="Sway" active="false">
    <SubwayCameraShaker xPositionOffset="0 0, 1 0.2, 2 0" zRotationOffset="0 0, 1 3, 2 0" />
  </Object></Object>)");
  const std::string plainRig = R"(<Object name="Camera"><TPSSimpleCameraScript /></Object>)";
  // The swap below depends on finding this exact text. If LevelScene writes its camera
  // differently, the test stops here, as replace would throw on npos.
  ASSERT_NE(scene.find(plainRig), std::string::npos);
  scene.replace(scene.find(plainRig), plainRig.size(), R"(<Object name="Camera"><TPSSimpleCameraScript />
    <Object name="Root"><Object name="Main Camera" rotation="5 0 0"><Camera /></Object></Object></Object>)");
  GameScene& level = Play(scene);
  Object& rig = level.GetCamera()->Owner();
  Object* camera = rig.Find("Root/Main Camera");
  ASSERT_NE(camera, nullptr);
  Object* sway = FindObject("Carriage")->Find("Sway");
  ASSERT_NE(sway, nullptr);
  sway->SetActive(true);
  auto& shaker = *sway->Get<SubwayCameraShaker>();

  // Stops a tenth of a second short of the installation. The next wait ends 0.6 seconds after it,
  // when the sway must show.
  StepFor(SubwayCameraShaker::kInstallDelay - 0.1f);
  EXPECT_EQ(camera->LocalPosition(), Vec3(0)) << "nothing sways before it is installed";
  StepFor(0.7f);
  // The x of the result is the sideways offset and the y is the roll, matching the two curves in
  // the scene.
  Vec2 expected = shaker.SwayAt(Time::Now());
  // Makes sure the curve is away from zero at this moment, or an unmoved camera would pass the
  // next comparison.
  EXPECT_GT(std::abs(expected.x), 0.01f);
  EXPECT_NEAR(camera->LocalPosition().x, expected.x, 1e-4f);
  EXPECT_NEAR(camera->LocalPosition().y, 0, 1e-4f);
  Vec3 angles = ToEuler(camera->LocalRotation());
  EXPECT_NEAR(angles.x, 5, 0.01f) << "the camera keeps its own pitch";
  // Brings the angle into the range around zero that the curve uses, so 358 becomes -2.
  float roll = angles.z > 180 ? angles.z - 360 : angles.z;
  EXPECT_NEAR(roll, expected.y, 0.01f);
  EXPECT_NEAR(glm::distance(rig.Position(), level.GetCamera()->moveTo), 0, 1e-3f)
      << "the rig itself still follows the player";

  // The curves repeat over their length, before it as after it.
  for (float t : {0.3f, 1.4f}) {
    // Both curves span two seconds, so 0.3 must agree with 2.3 and, going back two lengths, with
    // -3.7.
    EXPECT_NEAR(shaker.SwayAt(t).x, shaker.SwayAt(t + 2).x, 1e-5f);
    EXPECT_NEAR(shaker.SwayAt(t).y, shaker.SwayAt(t - 4).y, 1e-5f);
  }

  // Once the shaker is gone, the camera is left alone.
  sway->Destroy();
  // The step lets the destruction take effect before the camera is put back to zero. Anything
  // still swaying it would then move it away during the half second.
  Step();
  camera->SetLocalPosition(Vec3(0));
  StepFor(0.5f);
  EXPECT_EQ(camera->LocalPosition(), Vec3(0));
}

TEST_F(DialogueAndSceneryTest, TheLevelCountersClearButKeepTheRunTotals) {
  DynamicData& data = *DynamicData::Instance();
  int seen = 0;
  data.OnHeadShotNumChanged.Subscribe(*this, [&](int count) { seen = count; });
  data.DoKillEnemy();
  data.DoHeadShot();
  data.DoKillBoss();
  EXPECT_EQ(seen, 1);
  // Kills and head shots return to zero, while the boss kill and totalKillNum both stay at 1.
  data.ClearLevelData(true, false);
  EXPECT_EQ(data.KillNum(), 0);
  EXPECT_EQ(data.HeadShotNum(), 0);
  EXPECT_EQ(data.KillBoss(), 1);
  EXPECT_EQ(data.totalKillNum, 1);
  data.DoHeadShot();
  EXPECT_EQ(seen, 1) << "a clear that is no reset drops the head-shot subscribers";
}

}  // namespace
}  // namespace Kestrune
