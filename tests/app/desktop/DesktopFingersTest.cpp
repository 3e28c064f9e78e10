#include <cmath>

#include "app/desktop/DesktopFingers.h"
#include "engine/platform/Input.h"
#include "game/battle/GameScene.h"
#include "game/player/input/TPSInputController.h"
#include "support/RunTest.h"

namespace {

using namespace Kestrune;
using App::DesktopFingers;
using App::DesktopFrame;
using Engine::Device;
using Engine::Input::Touches;
using Testing::kFrame;

// The keyboard and mouse, played as fingers, read by the level's own touch controller.
class DesktopFingersTest : public Testing::RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    level.SetPlayingState(PlayingState::GamePlaying);
    input.Init(&level, nullptr);
    frame.steering = true;
    frame.thumbRadius = input.thumbRadius;
    frame.fireButton = input.shootThumbCenterToScreen;
    frame.flatDragSlope = std::tan(glm::radians(input.limitDegree));
    frame.pixelsPerCount = {1, input.cameraRotationXRatio / input.cameraRotationYRatio};
  }
  // One frame: the fingers are made, the input stage reads them, the controller reads the touches.
  InputInfo Frame() {
    fingers.Step(frame);
    Step();
    InputInfo info;
    input.ProcessInput(kFrame, info);
    frame.mouseMotion = Vec2(0);
    return info;
  }
  // The view's turn over several frames of the same mouse motion, counted in what each axis adds up to.
  Vec2 TurnOver(int frames, Vec2 motionPerFrame) {
    Vec2 turned{0};
    for (int i = 0; i < frames; ++i) {
      frame.mouseMotion = motionPerFrame;
      Frame();
      turned += input.cameraRotation;
    }
    return turned;
  }

  GameScene level;
  TPSInputController input;
  DesktopFingers fingers;
  DesktopFrame frame;
};

TEST_F(DesktopFingersTest, KeysWalkAtFullSpeedStraightAndDiagonallyWhileTheMouseTurns) {
  struct Case {
    Vec2 keys;
    Vec2 step;
  };
  for (Case c : {Case{{0, 1}, {0, 1}}, Case{{-1, 0}, {-1, 0}}, Case{{1, 1}, {0.7064f, 0.7064f}}}) {
    frame.move = c.keys;
    Frame();
    Frame();
    InputInfo walking = Frame();
    EXPECT_NEAR(walking.moveDirection.x, c.step.x, 1e-3) << c.keys.x << "," << c.keys.y;
    EXPECT_NEAR(walking.moveDirection.z, c.step.y, 1e-3) << c.keys.x << "," << c.keys.y;
    frame.move = Vec2(0);
    Frame();
    EXPECT_FALSE(fingers.IsStickDown());
  }

  frame.move = {0, 1};
  Vec2 turned = TurnOver(20, {6, 0});
  EXPECT_TRUE(Frame().IsMoving()) << "walking goes on while the view turns";
  EXPECT_GT(turned.x, 0);
}

TEST_F(DesktopFingersTest, TheViewFollowsTheMouseEvenlyOnBothAxesSlowDiagonalsIncluded) {
  frame.move = {1, 0};
  // Settle the finger, then move slowly: four counts across and one up a frame is flatter than the angle a
  // phone's drag keeps level, yet both parts arrive.
  TurnOver(4, Vec2(0));
  Vec2 turned = TurnOver(40, {4, 1});
  turned += TurnOver(4, Vec2(0));
  float degreesPerCountX = turned.x / 160 / input.cameraRotationXRatio;
  float degreesPerCountY = turned.y / 40 / input.cameraRotationXRatio;
  EXPECT_NEAR(degreesPerCountX, 1, 0.05f);
  EXPECT_NEAR(degreesPerCountY, 1, 0.1f) << "a count up turns as far as a count across";
}

TEST_F(DesktopFingersTest, WalkingAimingAndHoldingFireUseTwoFingersAndFocusLossLiftsThemAll) {
  frame.manualFire = true;
  frame.move = {0, 1};
  frame.fireHeld = true;
  TurnOver(6, {3, 0});
  ASSERT_TRUE(fingers.IsFiring());
  ASSERT_EQ(Input::Touches().size(), 2u);
  const Touch* fire = nullptr;
  for (const Touch& touch : Input::Touches())
    if (touch.fingerId != input.GetMoveTouchFingerID()) fire = &touch;
  ASSERT_NE(fire, nullptr);
  EXPECT_GT(fire->position.x, Device().screenSize.x / 2) << "the fire finger stays off the stick's half";
  EXPECT_TRUE(Frame().IsMoving());

  fingers.ReleaseAll();
  Step();
  Step();
  EXPECT_TRUE(Input::Touches().empty()) << "nothing is held once the window loses the focus";
  InputInfo after;
  input.ProcessInput(kFrame, after);
  EXPECT_FALSE(after.IsMoving());
}

TEST_F(DesktopFingersTest, AKeyForAButtonTapsItForOneFrameAndLettingTheLevelGoLiftsTheFingers) {
  frame.move = {0, 1};
  Frame();
  frame.taps = {{900, 100}};
  fingers.Step(frame);
  frame.taps.clear();
  Step();
  int began = 0;
  for (const Touch& touch : Input::Touches())
    if (touch.phase == TouchPhase::Began && touch.position == Vec2(900, 100)) ++began;
  EXPECT_EQ(began, 1);
  Frame();
  Step();
  for (const Touch& touch : Input::Touches()) EXPECT_NE(touch.position, Vec2(900, 100));

  frame.steering = false;
  Frame();
  Step();
  EXPECT_TRUE(Input::Touches().empty());
}

TEST_F(DesktopFingersTest, AHeldButtonKeepsOneFingerDownMovesWithTheKeyAndLiftsWithIt) {
  frame.steering = false;
  auto heldAt = [] {
    std::vector<Vec2> down;
    for (const Touch& touch : Input::Touches())
      if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled)
        down.push_back(touch.position);
    return down;
  };
  frame.hold = Vec2(100, 100);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_THAT(heldAt(), testing::ElementsAre(Vec2(100, 100)));
  frame.hold = Vec2(1180, 100);
  Frame();
  Frame();
  EXPECT_THAT(heldAt(), testing::ElementsAre(Vec2(1180, 100))) << "the other pad, with the first let go";
  frame.hold.reset();
  Frame();
  Frame();
  EXPECT_TRUE(heldAt().empty());
}

}  // namespace

// Pressing and letting go of the fire button moves the finger between the view's spot and the button: the
// view turns by the mouse alone, never by the finger's jump.
TEST_F(DesktopFingersTest, PressingAndLettingGoOfFireTurnsTheViewByTheMouseAlone) {
  frame.manualFire = true;
  TurnOver(4, Vec2(0));
  Vec2 still{0};
  for (int press = 0; press < 3; ++press) {
    frame.fireHeld = true;
    still += TurnOver(5, Vec2(0));
    frame.fireHeld = false;
    still += TurnOver(5, Vec2(0));
  }
  EXPECT_EQ(still, Vec2(0));
  Vec2 turned{0};
  for (int press = 0; press < 3; ++press) {
    frame.fireHeld = true;
    turned += TurnOver(5, {2, 0});
    frame.fireHeld = false;
    turned += TurnOver(5, {2, 0});
  }
  turned += TurnOver(6, Vec2(0));
  EXPECT_NEAR(turned.x / input.cameraRotationXRatio, 60, 1) << "every count of the mouse arrives, once";
  EXPECT_NEAR(turned.y, 0, 1e-3);
}
