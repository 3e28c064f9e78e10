/*
 * Drives the touch controller and the third-person camera one frame at a time, on bare objects
 * built in code. The input tests queue a finger event, step a frame and then have the controller
 * read it, so each call depends on the finger state left by the ones before. The camera tests
 * build a rig round a player at the origin and put up box colliders to see where the camera ends
 * up. The wall tests assert frame after frame, because a camera that dips into a wall and recovers
 * would pass a check made only at the end.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "game/battle/GameScene.h"
#include "game/player/Player.h"
#include "game/player/TPSSimpleCameraScript.h"
#include "game/player/input/TPSInputController.h"
#include "support/RunTest.h"

namespace {

using namespace Kestrune;
using Engine::Input::PointerAction;
using Testing::kFrame;
using Testing::RunTest;

class InputTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    // The controller reads no touches outside play, so without this state the drags and stick
    // moves below would report nothing.
    level.SetPlayingState(PlayingState::GamePlaying);
    input.Init(&level, nullptr);
  }
  // One frame with the finger's event, then what the controller reads of it.
  InputInfo Finger(PointerAction action, int finger, Vec2 at) {
    // The event has to be queued before the step and read after it; the controller looks at the
    // frame's input, not at the queue.
    Input::QueuePointer(action, finger, at);
    Step();
    InputInfo info;
    input.ProcessInput(kFrame, info);
    return info;
  }
  // A frame with no pointer event at all, which is how a finger resting on the screen looks to the
  // controller.
  InputInfo Idle() {
    Step();
    InputInfo info;
    input.ProcessInput(kFrame, info);
    return info;
  }

  // Declared before the controller, which holds its address from Init, so that it is destroyed
  // after it.
  GameScene level;
  TPSInputController input;
};

// The radius is in proportion to the width, 150 at 1920: a width of 1000 gives 78.125, which comes
// out as 78.
TEST(InputSizes, TheStickGrowsWithTheScreenInWholePixels) {
  EXPECT_EQ(InputController::ThumbRadiusFor(1920), 150);
  EXPECT_EQ(InputController::ThumbRadiusFor(1280), 100);
  EXPECT_EQ(InputController::ThumbRadiusFor(1000), 78);
}

// The radius here is 100, so 50 pixels on each axis read as 0.5. Beyond the circle the direction
// is divided by its larger part: an offset of (300, 150) gives (1, 0.5), where clamping each axis
// would give (1, 1) and normalising about (0.89, 0.45).
TEST_F(InputTest, TheStickFloatsWhereTheThumbLandsAndReachesTheSquareOutsideItsCircle) {
  Finger(PointerAction::Down, 0, {200, 200});
  EXPECT_EQ(input.thumbCenterToScreen, Vec2(200, 200));
  InputInfo inside = Finger(PointerAction::Move, 0, {250, 250});
  EXPECT_FLOAT_EQ(inside.moveDirection.x, 0.5f);
  EXPECT_FLOAT_EQ(inside.moveDirection.z, 0.5f);
  InputInfo outside = Finger(PointerAction::Move, 0, {500, 350});
  EXPECT_FLOAT_EQ(outside.moveDirection.x, 1);
  EXPECT_FLOAT_EQ(outside.moveDirection.z, 0.5f);
  EXPECT_TRUE(outside.IsMoving());
  InputInfo lifted = Finger(PointerAction::Up, 0, {500, 350});
  EXPECT_FALSE(lifted.IsMoving());
  EXPECT_EQ(input.GetMoveTouchFingerID(), -1);
}

TEST_F(InputTest, ARightHandDragTurnsFromItsSecondMoveAndFlatDragsOnlySideways) {
  Finger(PointerAction::Down, 0, {1000, 300});
  EXPECT_EQ(input.GetMoveTouchFingerID(), -1) << "the right half never places the stick";
  Finger(PointerAction::Move, 0, {1010, 300});
  EXPECT_EQ(input.cameraRotation, Vec2(0)) << "the first moved frame only records";
  Finger(PointerAction::Move, 0, {1030, 300});
  EXPECT_FLOAT_EQ(input.cameraRotation.x, 20 * 0.3f);
  // From (1030, 300) this is 10 across and 5 along y, about 27 degrees, so the y part is dropped.
  // The next move is purely along y and turns the pitch by 20 * 0.16 = 3.2.
  Finger(PointerAction::Move, 0, {1040, 305});
  EXPECT_FLOAT_EQ(input.cameraRotation.y, 0) << "a drag under 40 degrees turns only sideways";
  Finger(PointerAction::Move, 0, {1040, 325});
  EXPECT_FLOAT_EQ(input.cameraRotation.x, 0);
  EXPECT_FLOAT_EQ(input.cameraRotation.y, 20 * 0.16f);
  Idle();
  EXPECT_EQ(input.cameraRotation, Vec2(0)) << "a finger held still turns nothing";
}

TEST_F(InputTest, APauseMidDragStopsTheTurnAndAFingerLiftedMeanwhileIsLetGo) {
  Finger(PointerAction::Down, 0, {1000, 300});
  Finger(PointerAction::Move, 0, {1010, 300});
  Finger(PointerAction::Move, 0, {1030, 300});
  ASSERT_NE(input.cameraRotation, Vec2(0));

  // The pause comes while a turn is still stored. The controller has to clear it, and has to
  // notice the finger going up although play is stopped; otherwise finger 0 would keep its claim
  // on the view after the pause.
  level.SetPlayingState(PlayingState::GamePause);
  Finger(PointerAction::Move, 0, {1060, 300});
  EXPECT_EQ(input.cameraRotation, Vec2(0)) << "the camera would add the last turn every paused frame";
  Finger(PointerAction::Up, 0, {1060, 300});
  Idle();
  level.SetPlayingState(PlayingState::GamePlaying);
  Idle();

  Finger(PointerAction::Down, 1, {900, 400});
  // The 200 pixel leap is the new finger's first move, so it is only recorded. The next one is
  // measured from x 700 and gives -10 * 0.3 = -3.
  Finger(PointerAction::Move, 1, {700, 400});
  EXPECT_EQ(input.cameraRotation, Vec2(0)) << "a new drag starts afresh, without a jump";
  Finger(PointerAction::Move, 1, {690, 400});
  EXPECT_FLOAT_EQ(input.cameraRotation.x, -10 * 0.3f) << "and any finger may turn the view again";
}

TEST_F(InputTest, NothingIsReadOutsidePlayAndFireNeedsARoundInHand) {
  level.SetPlayingState(PlayingState::Changing);
  EXPECT_FALSE(Finger(PointerAction::Down, 0, {200, 200}).IsMoving());
  level.SetPlayingState(PlayingState::GamePlaying);
  level.SetControlMode(GameControlMode::MANUALFIRE);
  EXPECT_FALSE(Finger(PointerAction::Move, 0, {300, 200}).fire) << "no weapon, no fire";
}

// A level's camera rig around a bare player, with a wall that may stand behind it.
class CameraTest : public RunTest {
 protected:
  // The object names matter: the tests look the camera up by the path "Root/Main Camera" under the
  // rig.
  void SetUp() override {
    RunTest::SetUp();
    Object& body = Object::Create("Player");
    player.InitWithBody(nullptr, body, PlayerPose::FREE);
    Object& rig = Object::Create("Rig");
    Object& root = Object::Create("Root", &rig);
    Object::Create("Main Camera", &root).Add<Camera>();
    camera = &rig.Add<TPSSimpleCameraScript>();
    camera->Init(nullptr);
    camera->SetPlayer(&player);
  }
  // The box is 0.2 thick, so its face towards the player lies 0.1 nearer than `z`: a wall at -1.2
  // has its face at -1.1.
  void Wall(float z) {
    Object& wall = Object::Create("Wall");
    wall.SetLayer(11);
    wall.SetPosition({0, 1, z});
    wall.Add<BoxCollider>().SetSize({10, 4, 0.2f});
  }
  // With the player at the origin, a negative value means the camera is behind.
  float CameraZ() const { return camera->Owner().Find("Root/Main Camera")->Position().z; }

  Player player;
  TPSSimpleCameraScript* camera = nullptr;
};

TEST_F(CameraTest, TheCameraSitsBehindThePlayerAndNeverReachesIntoAWall) {
  StepFor(0.5f);
  EXPECT_NEAR(CameraZ(), camera->cameraDistanceFromPlayerWhenIdle.z, 0.01f) << "nothing behind: full reach";

  // The wall appears at once behind a player whose camera has settled, and the check starts with
  // the next frame, so there is no time to ease out of it.
  Wall(-1.2f);
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    ASSERT_GT(CameraZ(), -1.1f) << "frame " << frame << ": the camera is in or past the wall";
  }
  EXPECT_LT(CameraZ(), 0) << "still behind the player";
}

TEST_F(CameraTest, AWallBesideThePlayerHoldsTheCameraSteadyShortOfIt) {
  // Its face 0.8 to the right, nearer than the shoulder offset of 0.6 and the near plane together.
  Object& wall = Object::Create("Wall");
  wall.SetLayer(11);
  wall.SetPosition({0.9f, 1, 0});
  wall.Add<BoxCollider>().SetSize({0.2f, 4, 10});
  StepFor(0.5f);
  // Taken once the offset has come to rest. A camera that is pulled in by the wall and let out
  // again on alternate frames would drift from this value by more than 0.01.
  float settled = camera->cameraDistanceFromPlayer.x;
  for (int frame = 0; frame < 20; ++frame) {
    Step();
    float x = camera->Owner().Find("Root/Main Camera")->Position().x;
    ASSERT_LT(x + camera->CastRadius(), 0.81f) << "frame " << frame << ": the near plane reaches the wall";
    ASSERT_NEAR(camera->cameraDistanceFromPlayer.x, settled, 0.01f)
        << "frame " << frame << ": the camera jumps";
  }
  EXPECT_NEAR(settled, 0.8f - camera->CastRadius() - kCameraSkin, 0.02f)
      << "as far over the shoulder as the wall allows";
}

TEST_F(CameraTest, AWallOrCurtainBesideThePlayerNeverComesBetweenTheCameraAndThePlayer) {
  // A slab whose near face passes 0.5 to the right of the player, turned so that it runs in behind him,
  // as a door's jamb does when the player strafes into it. Curtains stop only the camera.
  struct Case {
    const char* name;
    int layer;
    float thickness;
    float yaw;
  };
  const Case cases[] = {{"wall along the player", 11, 0.2f, 0},
                        {"wall running in behind", 11, 0.2f, 12},
                        {"jamb across the back", 11, 0.2f, 35},
                        {"curtain running in behind", 16, 0.12f, 12}};
  // The levels' near plane, whose sphere fits inside the player's body.
  camera->Owner().Find("Root/Main Camera")->Get<Camera>()->nearClip = 0.1f;
  for (const Case& slab : cases) {
    SCOPED_TRACE(slab.name);
    // One rig serves all the slabs, so it is set up anew for each, in the same order as in SetUp.
    camera->Init(nullptr);
    camera->SetPlayer(&player);
    Object& wall = Object::Create("Slab");
    wall.SetLayer(slab.layer);
    const float yaw = glm::radians(slab.yaw);
    // Turning the slab lengthens its half thickness along x by 1 / cos(yaw). At 35 degrees 0.1
    // becomes about 0.122, so the centre goes to 0.622 and the near face still crosses x at 0.5.
    const float centre = 0.5f + slab.thickness / 2 / std::cos(yaw);
    wall.SetPosition({centre, 1, 0});
    wall.SetRotation(Euler(0, slab.yaw, 0));
    wall.Add<BoxCollider>().SetSize({slab.thickness, 4, 10});
    const Vec3 head{0, camera->cameraDistanceFromPlayerWhenIdle.y, 0};
    // The first frame after the slab appears goes unchecked; the assertions begin with the second.
    Step();
    for (int frame = 1; frame < 40; ++frame) {
      Step();
      const Vec3 eye = camera->Owner().Find("Root/Main Camera")->Position();
      const Vec3 toEye = eye - head;
      // The ray ends at the eye, so a slab beyond the camera does not count as standing in
      // between.
      auto between = Physics::Raycast({head, toEye}, Length(toEye), {kCameraBackBlockers});
      ASSERT_FALSE(between) << "frame " << frame << ": the camera at " << eye.x << " " << eye.z
                            << " sees the player through the slab";
    }
    EXPECT_LT(CameraZ(), 0) << "still behind the player";
    // Removed at once, or the next case would meet two slabs.
    wall.DestroyNow();
  }
}

TEST_F(CameraTest, ADragTurnsThePlayerWithTheViewAndPitchStaysInItsLimits) {
  StepFor(0.2f);
  player.GetInputController()->cameraRotation = {0, 1000};
  // Stepping the camera alone lets it read the drag just written, with no controller pass in
  // between to replace it.
  camera->Step(kFrame);
  EXPECT_FLOAT_EQ(camera->angelV, camera->maxAngelV);
  float before = camera->angelH;
  player.GetInputController()->cameraRotation = {2, 0};
  camera->Step(kFrame);
  EXPECT_FLOAT_EQ(camera->angelH - before,
                  2 * 0.03f * camera->cameraSwingSpeed * camera->swingSpeedHorizontal);
  player.GetInputController()->cameraRotation = {0, 0};
  StepFor(0.5f);
  // DeltaAngle compares the headings round the circle, so 359 and 1 count as 2 apart.
  EXPECT_NEAR(DeltaAngle(ToEuler(player.GetTransform()->Rotation()).y, camera->angelH), 0, 0.5f)
      << "the player faces where the view looks";
}

}  // namespace
