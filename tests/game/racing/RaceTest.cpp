
/*
 * Starts races through the loading page and checks the road, the zombies, gravity and the car's
 * speed, then draws one race at three moments. Both tests begin with the same opening helper,
 * which hands back the scene's manager once the race is running, so later steps can read the race
 * directly.
 */
#include "engine/physics/Physics.h"
#include "engine/platform/Window.h"
#include "engine/scene/Scenes.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/racing/InRacingPage.h"
#include "game/racing/RacingCarInfo.h"
#include "game/racing/RacingSceneManager.h"
#include "support/RunTest.h"
#include "support/Screens.h"

namespace RacingMode {
namespace {

using namespace DataCenter;

class RaceTest : public Testing::RunTest {
 protected:
  RacingSceneManager& Open(int checkpoint) {
    CheckpointDataManager::SelectCheckpoint(CheckpointDataManager::GetCheckpointData(checkpoint));
    UiManager::Instance()->ShowLoadingPage("RacingScene", PageName::InRacingPage);
    // ASSERT macros return without a value, which a helper returning a reference cannot do, so the
    // waits here use EXPECT.
    EXPECT_TRUE(StepUntil([] { return RacingSceneManager::Instance() != nullptr; }, 10));
    RacingSceneManager& race = *RacingSceneManager::Instance();
    EXPECT_TRUE(StepUntil([&] { return race.GameState == RacingState::RACING; }, 5));
    return race;
  }

  // Draws the frame as the race camera sees it, and keeps it when pictures are asked for.
  void Picture(const std::string& name) {
    // Static, so the first picture opens the window and later ones reuse it; release() gives up
    // ownership, so no smart pointer closes it between tests.
    static Window* const window = Window::Open({.resizable = false}).release();
    (void)window;
    Step();
    ASSERT_TRUE(::Testing::DrawAndKeep(saveFolder.Path(), name));
  }
};

TEST_F(RaceTest, EachChapterRaceBuildsItsOwnRoadAndTheCarDrivesOff) {
  for (int checkpoint : {7, 17, 25}) {
    RacingSceneManager& race = Open(checkpoint);
    ASSERT_TRUE(race.SceneInfo);
    EXPECT_GT(race.Tracks.size(), 20u);
    EXPECT_GT(race.Zombies.size(), 50u);
    EXPECT_EQ(Physics::Gravity(), RacingSceneManager::kRaceGravity);
    ASSERT_TRUE(StepUntil([&] { return race.CarZ() > 100; }, 8));
    EXPECT_NEAR(race.Car->Speed.z, race.Car->MaxSpeed, 1.f);
  }
}

TEST_F(RaceTest, TheHighwayIsDrawnFromTheOpeningToFullSpeed) {
  RacingSceneManager& race = Open(7);
  // The waits add up: the pictures fall about 0.6, 3.6 and 9.6 seconds after RACING is seen, plus
  // the one step that each picture takes.
  StepFor(0.6f);
  Picture("race-opening");
  StepFor(3);
  Picture("race-speed");
  StepFor(6);
  Picture("race-later");
  Log::Info("race at {} in state {}", race.CarZ(), static_cast<int>(race.GameState));
}

}  // namespace
}  // namespace RacingMode
