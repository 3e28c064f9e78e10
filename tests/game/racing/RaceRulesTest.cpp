/*
 * Plays races through the game's own pages, scenes and pointer input. Race puts a short road in
 * place of the real map, goes through the loading page and hands back the running scene's manager;
 * a test then steps time until a condition holds and reads the car, the zombies, the pages and the
 * stored data. Waits carry a limit, so a condition that never comes true fails the test instead of
 * hanging it. Tests that tap the racing screen first wait until it is shown, because a tap is
 * aimed at the control's place on the screen.
 */
#include <string>

#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/racing/InRacingPage.h"
#include "game/racing/RacingCarInfo.h"
#include "game/racing/RacingSceneManager.h"
#include "game/racing/RacingZombieInfo.h"
#include "support/RunTest.h"

namespace RacingMode {
namespace {

using namespace DataCenter;

// Selects the level's data row; the road in ShortRace carries the same number as its ID.
constexpr int kFirstRace = 7;

// A short race in place of chapter 1's: six hundred metres of the real road, with what each test puts on it.
std::string ShortRace(const std::string& zombies, const std::string& obstacles) {
  // Each piece begins where the one before it ends: i = 1 runs from 0 to 100, i = 2 from 100 to
  // 200. The text does not pass through fmt::format, so the ${...} expressions reach the map
  // loader as they stand.
  return R"(<Object name="Highway_01"><RacingSceneInfo ID="7"><Tracks>
    <Repeat count="6" index="i"><Track Name="Racing/Tracks/Highway0" Position="0 0 ${i * 100 - 100}"
      StartPoint="0 0 ${i * 100 - 100}" EndPoint="0 0 ${i * 100}" /></Repeat>
    </Tracks><Zombies>)" +
         zombies + "</Zombies><Obstacles>" + obstacles + "</Obstacles></RacingSceneInfo></Object>";
}

// The sign of x chooses the side of the car the zombie clings to: the tests use -4 for the left
// and 4 for the right.
std::string Chaser(float x, float z) {
  return fmt::format(
      R"(<Zombie Name="Zombie_01" Position="{} 0 {}" Type="Idle" MaxHp="1" ChaseProbability="100"
    ChaseSpeed="70" JumpDistance="6" HurtRate="10" HurtValue="1" />)",
      x, z);
}

// Stands at x 0, in the path of a car that nobody steers, so a test needs no input to hit it.
std::string Block(float z, float hurt) {
  return fmt::format(
      R"(<Obstacle Name="Racing/Obstacles/Wreck" Position="0 0 {}" Rotation="0 90 0" Type="Block"
    HurtValue="{}" SlowDownValue="5" HitPower="1000" MassForceProportion="5" />)",
      z, hurt);
}

class RaceRulesTest : public Testing::RunTest {
 protected:
  UiManager& Ui() { return *UiManager::Instance(); }

  // Starts a race from wherever the last one left the game, so it can be called more than once in
  // a test. The returned reference belongs to the race scene and must not be used after the return
  // to the lobby, when Instance is null again.
  RacingSceneManager& Race(const std::string& zombies, const std::string& obstacles = {}) {
    // Comes before the loading page, so that the scene reads this road when it loads.
    AddFile("Racing/Highway_01.xml", ShortRace(zombies, obstacles));
    // Back in the lobby from an earlier race, a gift pushed after a loss is closed as a player would, and the
    // lobby's pages are put away as the map's start does.
    if (Shown(PageName::RecommendGiftPage)) {
      Tap(PageName::RecommendGiftPage, "Panel/Close");
      Step();
    }
    if (Shown(PageName::MainPage)) {
      Ui().GetPage(PageName::MainPage)->Close();
      Ui().ShowTopBar(false);
    }
    // The level has to be chosen before the scene is loaded.
    CheckpointDataManager::SelectCheckpoint(CheckpointDataManager::GetCheckpointData(kFirstRace));
    Ui().ShowLoadingPage("RacingScene", PageName::InRacingPage);
    EXPECT_TRUE(StepUntil([] { return RacingSceneManager::Instance() != nullptr; }, 10));
    RacingSceneManager& race = *RacingSceneManager::Instance();
    // The manager exists before the race has begun, hence a second wait for the RACING state.
    EXPECT_TRUE(StepUntil([&] { return race.GameState == RacingState::RACING; }, 5));
    return race;
  }

  InRacingPage& Hud() { return Ui().GetPage(PageName::InRacingPage)->Owner().Require<InRacingPage>(); }
  // A page that GetPage does not find counts as not shown, so this can be asked before the page
  // was ever opened.
  bool Shown(PageName name) {
    GamePage* page = Ui().GetPage(name);
    return page && page->Owner().IsActive();
  }

  // Reads the place at the moment of the call, so the control should already be laid out. ASSERT
  // macros cannot be used in a function that returns a value; a wrong path is therefore recorded
  // as a failure and the centre falls back to zero.
  Vec2 CentreOf(PageName page, const std::string& path) {
    Object* found = Ui().GetPage(page)->Owner().Find(path);
    EXPECT_TRUE(found) << path;
    return found ? found->Require<RectTransform>().ScreenRect().Center() : Vec2(0);
  }
  // A finger down and up on the control, as a player taps it.
  void Tap(PageName page, const std::string& path) { RunTest::Tap(CentreOf(page, path)); }
  // Steps until the race camera has settled behind the car and the racing screen is back.
  void UntilHudShows() {
    ASSERT_TRUE(StepUntil([&] { return Shown(PageName::InRacingPage); }, 5));
  }
};

TEST_F(RaceRulesTest, ZombiesAreRunOverOrClingUntilTheShockWaveThrowsThemOff) {
  RacingSceneManager& race =
      Race(R"(<Zombie Name="Zombie_02" Position="0 0 40" Type="Recline" MaxHp="1" />)" + Chaser(-4, 90) +
           Chaser(4, 94));
  RacingCarInfo& car = *race.Car;
  // The manager lists the zombies in the order of the road's text: the one lying down, then the
  // left chaser, then the right one.
  RacingZombieInfo& lying = *race.Zombies[0];
  RacingZombieInfo& left = *race.Zombies[1];
  RacingZombieInfo& right = *race.Zombies[2];
  UntilHudShows();

  ASSERT_TRUE(StepUntil([&] { return lying.State == RacingZombieState::DEAD; }, 5));
  EXPECT_NEAR(lying.Owner().Position().z, 40, 0.5f) << "a zombie lying down is not thrown";
  EXPECT_EQ(race.KillZombies, 1);

  // Both must cling at the same moment, so that one use of the skill has to deal with both sides.
  ASSERT_TRUE(StepUntil(
      [&] { return left.State == RacingZombieState::SHAKING && right.State == RacingZombieState::SHAKING; },
      8));
  EXPECT_EQ(car.AttachZombies[0].Get(), &left) << "the left side's first slot";
  EXPECT_EQ(car.AttachZombies[3].Get(), &right) << "the right side's first slot";

  // Taken before the skill is used, as the throw is measured from here.
  const float x = left.Owner().Position().x;
  Tap(PageName::InRacingPage, "Skill");
  EXPECT_EQ(left.State, RacingZombieState::DEAD) << "the first zap comes at once";
  EXPECT_EQ(right.State, RacingZombieState::DEAD);
  EXPECT_FALSE(car.AttachZombies[0] || car.AttachZombies[3]);
  // One run over and two shaken off; zombies killed by the skill count like the others.
  EXPECT_EQ(race.KillZombies, 3);
  EXPECT_FALSE(Hud().SkillButton->IsInteractable()) << "the skill cools down";
  StepFor(1.2f);
  EXPECT_LT(left.Owner().Position().x, x - 9) << "thrown off to the left";
  // IsActiveSelf asks about the model's own object, so this shows that the model itself was
  // switched off after the throw.
  EXPECT_FALSE(left.m_Animator->Owner().IsActiveSelf());
}

TEST_F(RaceRulesTest, AZombieThrownOffInMidLeapStaysOff) {
  RacingSceneManager& race = Race(Chaser(-4, 60));
  RacingZombieInfo& zombie = *race.Zombies[0];
  UntilHudShows();
  // The skill has to strike during the leap, before the zombie has a place on the car.
  ASSERT_TRUE(StepUntil([&] { return zombie.State == RacingZombieState::JUMPING; }, 8));
  Tap(PageName::InRacingPage, "Skill");
  // Leaves time for the leap to have ended. If its landing still went through, the zombie would be
  // back in the first left slot with a point other than -1.
  StepFor(1);
  EXPECT_EQ(zombie.State, RacingZombieState::DEAD);
  EXPECT_EQ(zombie.point, -1);
  EXPECT_FALSE(race.Car->AttachZombies[0]);
}

TEST_F(RaceRulesTest, ARampThrowsTheCarUpAndItsLandingShakesOffItsRider) {
  RacingSceneManager& race = Race(Chaser(-4, 60), R"(<Obstacle Name="Racing/Obstacles/Ramp" Position="0 0 250"
    Type="Springboard" JumpCuver="0 0, 0.5 0.8, 1 0, 1.15 0" RiseCuver="0 0, 0.25 1, 0.75 -0.6, 1 0" JumpAngle="-9"
    LandingIndex="2" />)");
  RacingCarInfo& car = *race.Car;
  RacingZombieInfo& rider = *race.Zombies[0];
  // The rider has to be on the car before the ramp at 250, or the landing would have nothing to
  // shake off; starting at 60 leaves it the road to catch up.
  ASSERT_TRUE(StepUntil([&] { return rider.State == RacingZombieState::SHAKING; }, 8));
  ASSERT_TRUE(StepUntil([&] { return car.State == RacingCarState::JUMPING; }, 8));
  float highest = 0;
  // The condition also does the measuring: it runs as time is stepped and keeps the greatest
  // height, since the car is already down again when isLanding ends the wait.
  ASSERT_TRUE(StepUntil(
      [&] {
        highest = std::max(highest, car.Owner().Position().y);
        return car.isLanding;
      },
      2));
  EXPECT_GT(highest, 3.5f);
  EXPECT_EQ(rider.State, RacingZombieState::DEAD) << "the landing shakes it off";
  EXPECT_TRUE(StepUntil([&] { return car.State == RacingCarState::RUNNING; }, 1));
}

TEST_F(RaceRulesTest, APauseHoldsTheRaceAndTheWreckThatIsDue) {
  RacingSceneManager& race = Race("", Block(60, 99));
  RacingCarInfo& car = *race.Car;
  UntilHudShows();
  // The hit of 99 leaves the car with 1 point or less, but the failure page is not open yet. The
  // pause is put into that gap.
  ASSERT_TRUE(StepUntil([&] { return car.hp <= 1; }, 5));
  Tap(PageName::InRacingPage, "Pause");
  ASSERT_TRUE(Shown(PageName::PausePage));
  EXPECT_EQ(race.GameState, RacingState::PAUSE);
  const float z = car.Owner().Position().z;
  // Longer than the 2.5 allowed for the failure page after Continue, so a countdown that ran on
  // during the pause would open the page here.
  StepFor(3);
  EXPECT_FALSE(Shown(PageName::FailedNoticePage));
  EXPECT_NEAR(car.Owner().Position().z, z, 0.5f) << "a paused car is not driven";

  Tap(PageName::PausePage, "Panel/Continue");
  EXPECT_EQ(race.GameState, RacingState::RACING);
  // The wreck was held back and not cancelled: it follows once the race goes on.
  ASSERT_TRUE(StepUntil([&] { return Shown(PageName::FailedNoticePage); }, 2.5f));
  EXPECT_EQ(race.GameState, RacingState::GAME_OVER);
}

TEST_F(RaceRulesTest, AWreckOpensTheFailurePageOnceAndARevivedCarDrivesOn) {
  // Three obstacles twenty metres apart, so that hits come close together around the wreck and one
  // from before the revive could still tell afterwards.
  RacingSceneManager& race = Race("", Block(60, 60) + Block(80, 60) + Block(100, 20));
  RacingCarInfo& car = *race.Car;
  ASSERT_TRUE(StepUntil([&] { return Shown(PageName::FailedNoticePage); }, 8));
  EXPECT_EQ(race.GameState, RacingState::GAME_OVER);
  // Passes the difference up to 5, not 5 itself: with 2 coins held the argument is 3.
  ItemDataManager::SetCurrency(CommonDataType::REVIVE_COIN,
                               5 - ItemDataManager::GetCurrency(CommonDataType::REVIVE_COIN));
  Tap(PageName::FailedNoticePage, "Panel/Revive");
  EXPECT_FALSE(Shown(PageName::FailedNoticePage));
  EXPECT_EQ(race.GameState, RacingState::RACING);
  EXPECT_EQ(race.ReviveTimes, 1);
  EXPECT_EQ(car.hp, car.MaxHp);
  EXPECT_NEAR(car.Owner().Position().x, RacingCarInfo::kReviveX, 0.1f);
  // Gives a hit or a wreck left over from before the revive time to show itself.
  StepFor(3);
  EXPECT_FALSE(Shown(PageName::FailedNoticePage)) << "no hit from before the revive wrecks the car again";
  EXPECT_EQ(race.GameState, RacingState::RACING);
  EXPECT_GT(car.Speed.z, 20);
}

TEST_F(RaceRulesTest, AFinishedRaceIsCreditedOnceAndTheNextRaceStartsClean) {
  // Stands for the time of an earlier level. The check for less than 100 further down fails if the
  // race leaves it in place.
  GlobalData::Instance()->GameTimes = 900;
  // Gravity and gold are noted before the race starts, because the race may change both: gravity
  // has to be back afterwards and the gold may grow by one award only.
  const Vec3 gravity = Physics::Gravity();
  const int gold = ItemDataManager::GetCurrency(CommonDataType::GOLD);
  RacingSceneManager& race =
      Race("", R"(<Obstacle Name="Racing/Obstacles/Gate" Position="0 0 150" Type="Complete" />)");
  UntilHudShows();
  // The left button is still held as the car goes through the gate.
  ASSERT_TRUE(StepUntil([&] { return race.CarZ() > 130; }, 8));
  // Pressed about twenty metres before the gate at 150 and not released until the finish page is
  // up, so the racing screen goes away with the button down.
  Input::QueuePointer(Input::PointerAction::Down, 0, CentreOf(PageName::InRacingPage, "Left"));
  ASSERT_TRUE(StepUntil([&] { return race.GameState == RacingState::COMPLETED; }, 8))
      << race.CarZ() << " " << race.Car->Owner().Position().x << " " << static_cast<int>(race.Car->State);
  EXPECT_FALSE(Shown(PageName::InRacingPage));
  ASSERT_TRUE(StepUntil([&] { return Shown(PageName::CommonFinishPage); }, 2.5f));
  EXPECT_FALSE(Shown(PageName::GameOverPage));
  EXPECT_EQ(Ui().GameSuccess, 1);
  const CheckpointData& row = *CheckpointDataManager::GetCheckpointData(kFirstRace);
  EXPECT_TRUE(row.Passed);
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::GOLD), gold + row.AwardCount[0]);
  EXPECT_LT(GlobalData::Instance()->GameTimes, 100) << "the last level's time is not the race's";

  // Released before the tap on Return, which then starts as a fresh press of the same pointer.
  Input::QueuePointer(Input::PointerAction::Up, 0, CentreOf(PageName::InRacingPage, "Left"));
  Tap(PageName::CommonFinishPage, "Panel/Return");
  ASSERT_TRUE(StepUntil([] { return Scenes::ActiveName() == "UI"; }, 10));
  // From here on the reference named race is no longer valid, which is why the second race gets
  // its own.
  EXPECT_EQ(RacingSceneManager::Instance(), nullptr);
  EXPECT_EQ(Physics::Gravity(), gravity);

  RacingSceneManager& again = Race("");
  EXPECT_EQ(again.KillZombies, 0);
  EXPECT_EQ(again.ReviveTimes, 0);
  UntilHudShows();
  // Without a reset the direction would keep the left turn from the first race, whose button was
  // never let go while that screen was shown.
  EXPECT_EQ(Hud().direction, 0);
  StepFor(0.5f);
  EXPECT_NEAR(again.Car->Owner().Position().x, 0, 0.05f) << "the held button does not steer the next race";
  // Leaving the finish page and starting again must not pay the award a second time.
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::GOLD), gold + row.AwardCount[0]);
}

TEST_F(RaceRulesTest, ARaceGivenUpCreditsNothingAndRestoresGravity) {
  struct Way {
    std::string name;
    bool wreck;  // given up on the failure page after a wreck, or by the pause page's exit
    PageName page;
    std::string button;
  };
  const Way ways[] = {
      {"after a wreck", true, PageName::FailedNoticePage, "Panel/End"},
      {"by the pause", false, PageName::PausePage, "Panel/Exit"},
  };
  // A player who races has left the first level behind, whose ending hands on to the second whatever else.
  CheckpointDataManager::SetCheckpointPassed(CheckpointDataManager::GetCheckpointData(1));
  // Both ways run in one game, so the second round also shows that the first left nothing behind
  // that stops a new race.
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // Read anew in each round, so a round is compared with its own start.
    const Vec3 gravity = Physics::Gravity();
    const int gold = ItemDataManager::GetCurrency(CommonDataType::GOLD);
    const int raced = GlobalData::RacingTimes();
    RacingSceneManager& race = Race(Chaser(-4, 60), way.wreck ? Block(150, 99) : "");
    UntilHudShows();
    if (way.wreck) {
      ASSERT_TRUE(StepUntil([&] { return Shown(PageName::FailedNoticePage); }, 8));
    } else {
      // Waits until the race has something to its name, a kill or a clinging zombie, before it is
      // given up.
      ASSERT_TRUE(StepUntil([&] { return race.KillZombies > 0 || race.Car->AttachZombies[0]; }, 8));
      Tap(PageName::InRacingPage, "Pause");
    }
    ASSERT_TRUE(Shown(way.page));
    StepFor(0.5f);
    Tap(way.page, way.button);
    // The failure page's end goes by the banner and the result page, as a lost level does.
    ASSERT_TRUE(StepUntil(
        [&] {
          // The condition plays the way back as well: it answers the banner and the result page
          // when one of them is up, and holds only when the lobby scene is active. On a way that
          // shows neither page it simply waits for the scene.
          if (Shown(PageName::GameOverPage)) {
            StepFor(1);
            // The banner goes on at a tap anywhere.
            const Vec2 centre = Device().screenSize / 2.f;
            Input::QueuePointer(Input::PointerAction::Down, 0, centre);
            // The step between press and release lets the game see the pointer down before it goes
            // up.
            Step();
            Input::QueuePointer(Input::PointerAction::Up, 0, centre);
          } else if (Shown(PageName::CommonFinishPage)) {
            StepFor(1);
            Tap(PageName::CommonFinishPage, "Panel/Return");
          }
          return Scenes::ActiveName() == "UI";
        },
        20));
    EXPECT_EQ(RacingSceneManager::Instance(), nullptr);
    EXPECT_EQ(Physics::Gravity(), gravity);
    EXPECT_FALSE(CheckpointDataManager::GetCheckpointData(kFirstRace)->Passed);
    EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::GOLD), gold);
    EXPECT_EQ(GlobalData::RacingTimes(), raced);
    // A finished race sets this to 1, so another value shows that giving up did not count as a
    // win.
    EXPECT_NE(Ui().GameSuccess, 1);
  }
}

TEST_F(RaceRulesTest, ACarSteeredIntoTheSideWallRunsOnAlongIt) {
  RacingSceneManager& race = Race("");
  RacingCarInfo& car = *race.Car;
  UntilHudShows();
  // Stays pressed until the release after the loop, so the car pushes against the wall the whole
  // time.
  Input::QueuePointer(Input::PointerAction::Down, 0, CentreOf(PageName::InRacingPage, "Right"));
  // The wall stops the car's centre at about 12: it has to pass 11.9 here and stay under 12.1
  // below.
  ASSERT_TRUE(StepUntil([&] { return car.Owner().Position().x > 11.9f; }, 3));
  // Held against the wall past two segments' joins, where a car sunk into the wall used to snag.
  for (int i = 0; i < 10; ++i) {
    const float z = race.CarZ();
    StepFor(0.4f);
    // Average speed over one stretch: the distance gained divided by the 0.4 it took. A car that
    // snagged at a join would fall more than 1 below MaxSpeed in that stretch.
    EXPECT_GT((race.CarZ() - z) / 0.4f, car.MaxSpeed - 1) << "at " << z;
    EXPECT_LT(car.Owner().Position().x, 12.1f) << "the wall holds the car at its face";
  }
  // One pointer does both, so it is lifted from Right before it goes down on Left.
  Input::QueuePointer(Input::PointerAction::Up, 0, CentreOf(PageName::InRacingPage, "Right"));
  Input::QueuePointer(Input::PointerAction::Down, 0, CentreOf(PageName::InRacingPage, "Left"));
  StepFor(1);
  // Starting from about 12, the car must have moved some 3 away; one that stuck to the wall would
  // not get there in the time.
  EXPECT_LT(car.Owner().Position().x, 9) << "and steers away from it at once";
}

}  // namespace
}  // namespace RacingMode
