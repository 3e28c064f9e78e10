
/*
 * Plays levels 1 and 2 of the first chapter on their real checkpoints and checks how each mission
 * leads to the next, from the first mission to the win. PlayLevel loads a checkpoint and hands
 * back its running GameScene; the tests then move the player or strike down enemies and step the
 * game until a mission id or playing state appears. The steps build on each other, so a wait that
 * later checks depend on uses ASSERT and ends the test when it fails. One test plays level 2
 * straight after level 1 in the same process to see what is carried over, and the last one only
 * takes pictures.
 */
#include "BattleFixture.h"
#include "engine/platform/Window.h"
#include "engine/scene/Scenes.h"
#include "game/battle/DropItemManager.h"
#include "game/battle/GamePropManager.h"
#include "game/battle/missions/SceneMissions.h"
#include "game/battle/missions/SceneNPC.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "support/Screens.h"

namespace Kestrune {
namespace {

using testing::Contains;

// The shipped first scene of the hospital, as levels 1 and 2 play it.
class ChapterOneTest : public Testing::BattleTest {
 protected:
  // The scene check is an EXPECT because ASSERT needs a void function and this one returns the
  // level. A wrong scene name is therefore recorded as a failure while the test goes on.
  GameScene& PlayLevel(int id) {
    GameScene& level = PlayCheckpoint(id);
    EXPECT_EQ(DataCenter::CheckpointDataManager::GetScene(level.SelectedLevel()), "Demo_YiYuan");
    return level;
  }

  // Draws the frame as the main camera sees it, and keeps it when pictures are asked for.
  void Picture(const std::string& name, Vec3 at, Vec3 euler) {
    // Opened by the first picture and released from its owner, so the one window serves every
    // later picture in the process and is not closed between tests.
    static Window* const window = Window::Open({.resizable = false}).release();
    (void)window;
    Object* camera = FindObject("Main Camera");
    ASSERT_NE(camera, nullptr);
    // The pose is set before the step, so the frame drawn afterwards is seen from the new place. A
    // failed ASSERT here leaves only this method, and the caller goes on to its next picture.
    camera->SetPose(at, Euler(euler));
    Step();
    ASSERT_TRUE(::Testing::DrawAndKeep(saveFolder.Path(), name));
  }
};

TEST_F(ChapterOneTest, LevelOneGoesFromTheLiftToTheWardAndThenHoldsIt) {
  GameScene& level = PlayLevel(1);
  ASSERT_TRUE(StepUntil([&] { return level.sceneMissions()->CurMission() != nullptr; }, 5));
  EXPECT_EQ(level.sceneMissions()->CurMission()->mID, 1);
  EXPECT_TRUE(FindObject("DrumA")) << "level 1's drums are switched on";
  EXPECT_FALSE(FindObject("WardChest2"));

  // In at the ward's door and a look round before stepping onto the mark.
  level.GetPlayer()->WrapToPosition({6.1f, 0, 15}, Quat{1, 0, 0, 0});
  // At x 6.1 the player stands short of the mark, and four seconds there must leave mission 1
  // running. The later move to x 7.6 is what starts mission 2.
  StepFor(4);
  EXPECT_EQ(level.sceneMissions()->CurMission()->mID, 1);
  EXPECT_EQ(level.GetAllEnemiesCount(), 0) << "no zombie of the wave comes before the kill mission";
  level.GetPlayer()->WrapToPosition({7.6f, 0, 15}, Quat{1, 0, 0, 0});
  // Latched on every poll, because a single look after the wait could not tell an enemy that came
  // too early from one that came with mission 2. The count is read before the mission id decides
  // whether the wait ends.
  bool earlyZombie = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        earlyZombie |= level.GetAllEnemiesCount() > 0 && level.sceneMissions()->CurMission()->mID != 2;
        return level.sceneMissions()->CurMission()->mID == 2;
      },
      5))
      << "reaching the ward plays its plot, which starts the hold";
  EXPECT_FALSE(earlyZombie) << "no zombie of the wave comes before the kill mission";
  EXPECT_TRUE(StepUntil([&] { return level.GetAllEnemiesCount() > 0; }, 8))
      << "the wave comes for the mission";
  // The six kills are reported straight to the level without hitting an enemy, so the win does not
  // depend on aim or on how many of the wave have arrived.
  for (int kill = 0; kill < 6; ++kill)
    level.DoKillEnemy(EnemyType::E_TSHIRT, WeaponType::AssaultRifle, false, false);
  ASSERT_TRUE(StepUntil([&] { return level.GetPlayingState() == PlayingState::GameWin; }, 6));
}

TEST_F(ChapterOneTest, LevelTwoWakesTheOrderlyAndWalksHimOutToTheStairs) {
  GameScene& level = PlayLevel(2);
  ASSERT_TRUE(StepUntil([&] { return level.sceneMissions()->CurMission() != nullptr; }, 8));
  EXPECT_EQ(level.sceneMissions()->CurMission()->mID, 3);
  EXPECT_FALSE(FindObject("DrumA"));
  // The player covers him from the ward as the dead come down the stairs.
  ASSERT_TRUE(StepUntil(
      [&] {
        // Striking inside the condition repeats it on each poll, so enemies that arrive later in
        // the walk are dealt with too.
        StrikeDownEnemies(level);
        return level.GetPlayingState() == PlayingState::WaitForEnd;
      },
      40))
      << "the orderly gets up, leaves the ward and runs up the corridor";
  // The win follows WaitForEnd after a delay, so it gets a wait of its own.
  ASSERT_TRUE(StepUntil([&] { return level.GetPlayingState() == PlayingState::GameWin; }, 6));
  EXPECT_THAT(hud.calls, Contains("complete"));
}

// The radio's lines over the orderly are read in peace: the ambush comes only once they are done.
TEST_F(ChapterOneTest, LevelTwosAmbushWaitsForTheRadioToFinish) {
  GameScene& level = PlayLevel(2);
  UiManager& ui = *UiManager::Instance();
  // Looks the page up afresh on each call, so it works before the page exists: no page, or an
  // inactive one, counts as not talking.
  auto talking = [&] {
    const GamePage* page = ui.GetPage(PageName::DialoguePage);
    return page && page->Owner().IsActiveSelf();
  };
  ASSERT_TRUE(StepUntil(talking, 3)) << "finding the orderly starts the radio";
  const SceneNPC* orderly = FindObject("Orderly")->Require<NPCCreater>().GetNpc();
  ASSERT_NE(orderly, nullptr);
  const float hp = orderly->Hp();
  int seenWhileTalking = 0;
  ASSERT_TRUE(StepUntil(
      [&] {
        // Keeps the highest count seen, sampled before the talk is tested, so the poll on which
        // the radio falls silent is covered as well.
        seenWhileTalking = std::max(seenWhileTalking, level.GetAllEnemiesCount());
        return !talking();
      },
      15));
  EXPECT_EQ(seenWhileTalking, 0);
  EXPECT_EQ(orderly->Hp(), hp);
  EXPECT_TRUE(StepUntil([&] { return level.GetAllEnemiesCount() > 0; }, 4)) << "then the dead come";
}

TEST_F(ChapterOneTest, ASecondLevelAfterTheFirstStartsClean) {
  GameScene& first = PlayLevel(1);
  ASSERT_TRUE(StepUntil([&] { return first.sceneMissions()->CurMission() != nullptr; }, 5));
  // Leaves an enemy, a gold drop, a used prop and a running mission 2 behind, so that the second
  // level has something it could wrongly inherit.
  Enemy& left = Spawn({2, 0, 20});
  DropItemManager::Instance()->CreateDropItem(DropItemType::GOLD, {2, 1, 6}, false);
  GamePropManager::Instance()->UseProp(4004, {2, 0, 8}, Vec3{0});
  first.GetPlayer()->WrapToPosition({7.6f, 0, 15}, Quat{1, 0, 0, 0});
  ASSERT_TRUE(StepUntil([&] { return first.sceneMissions()->CurMission()->mID == 2; }, 5));
  (void)left;
  // Leaving the level, as the result page does.
  DropItemManager::Instance()->Recycle();
  GamePropManager::Instance()->Recycle();

  GameScene& second = PlayLevel(2);
  EXPECT_EQ(GameApp::GetInstance().GetGameScene(), &second);
  EXPECT_EQ(second.GetAllEnemiesCount(), 0) << "no enemy of the first level is left registered";
  EXPECT_TRUE(DropItemManager::Instance()->GetDropList().empty());
  // The pool may keep its items for reuse after a recycle, so the check is that each is inactive,
  // not that the pool is empty.
  for (const Ref<DropItem>& item : DropItemManager::Instance()->Pool)
    EXPECT_FALSE(item->Owner().IsActiveSelf());
  EXPECT_FLOAT_EQ(Time::Scale(), 1);
  EXPECT_FALSE(FindObject("DrumA"));
  ASSERT_TRUE(StepUntil(
      [&] {
        StrikeDownEnemies(second);
        return second.GetPlayingState() == PlayingState::WaitForEnd;
      },
      40));
  // Takes the errors gathered during the two levels without checking them.
  TakeErrors();
}

TEST_F(ChapterOneTest, TheCorridorAndTheWardAreLitAndFurnished) {
  PlayLevel(1);
  Picture("hospital-corridor", {2.1f, 1.75f, 0.6f}, {8, 0, 0});
  Picture("hospital-ward", {5.2f, 1.9f, 10.2f}, {14, 35, 0});
  Picture("hospital-end", {1.4f, 1.7f, 19}, {6, 15, 0});
}

}  // namespace
}  // namespace Kestrune
