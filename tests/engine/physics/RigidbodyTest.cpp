/*
 * Pushes, drops, teleports and draws rigid bodies and compares the outcome with numbers worked out
 * by hand. Most tests create a ball or box, make it a body through the fixture and switch gravity
 * off where it would blur the result. Time is advanced in multiples of Time::kFixedStep where a
 * single physics step matters; it is a fiftieth of a second. The last test runs shorter frames
 * than that, to tell the simulated position from the drawn one.
 */
#include "PhysicsFixture.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

class RigidbodyTest : public PhysicsTest {};

// A chase camera: it stays behind where its target is drawn.
class Follower : public Component {
 public:
  Rigidbody* target = nullptr;

 private:
  // Works after the frame from the drawn position. The simulated one moves in jumps, and a camera
  // tied to it would make the target seem to shake.
  void OnAfterFrame() override { Owner().SetPosition(target->DrawnPosition() + Vec3(0, 2, -5)); }
};

TEST_F(RigidbodyTest, ForceModesChangeTheVelocityAsTheyShould) {
  struct Case {
    ForceMode mode;
    float expected;
  };
  const float mass = 2, push = 10;
  for (const auto [mode, expected] :
       {Case{ForceMode::Force, push / mass * Time::kFixedStep},
        Case{ForceMode::Acceleration, push * Time::kFixedStep}, Case{ForceMode::Impulse, push / mass},
        Case{ForceMode::VelocityChange, push}}) {
    auto& body = Body(Ball("Ball", {0, 10, 0}), mass);
    body.SetUseGravity(false);
    body.AddForce({push, 0, 0}, mode);
    StepFor(Time::kFixedStep);
    EXPECT_NEAR(body.Velocity().x, expected, 1e-3f) << static_cast<int>(mode);
    // Forces last one step only.
    StepFor(Time::kFixedStep * 3);
    EXPECT_NEAR(body.Velocity().x, expected, 1e-3f) << static_cast<int>(mode);
    // Clears the place at once, because the next case puts its ball at the same point.
    body.Owner().DestroyNow();
  }
}

TEST_F(RigidbodyTest, BodiesFallUnderTheGravitySetting) {
  auto& falling = Body(Ball("Falling", {0, 10, 0}));
  auto& floating = Body(Ball("Floating", {5, 10, 0}));
  floating.SetUseGravity(false);
  StepFor(0.5f);
  // The tolerance allows for the time being cut into steps.
  EXPECT_NEAR(falling.Velocity().y, Physics::Gravity().y * 0.5f, 0.25f);
  EXPECT_LT(falling.Owner().Position().y, 9);
  EXPECT_FLOAT_EQ(floating.Owner().Position().y, 10);
  // Takes effect on bodies that already exist: the falling one keeps its speed but gains no more.
  Physics::SetGravity({0, 0, 0});
  const float speed = falling.Velocity().y;
  StepFor(0.2f);
  EXPECT_NEAR(falling.Velocity().y, speed, 1e-3f);
}

TEST_F(RigidbodyTest, DroppedThingsComeToRestAndSleep) {
  Floor();
  auto& crate = Body(Box("Crate", {0, 1, 0}, Vec3(0.5f)));
  auto& coin = Body(Ball("Coin", {3, 1, 0}, 0.2f));
  auto& capsule = Thing("Magazine", {-3, 1, 0}).Add<CapsuleCollider>();
  capsule.SetRadius(0.1f);
  capsule.SetHeight(0.5f);
  // Laid on its side, so it can roll, and must still lose its motion and sleep.
  capsule.SetDirection(CapsuleAxis::X);
  auto& magazine = Body(capsule);
  coin.SetVelocity({2, 0, 1});
  magazine.AddForce({0, 0, 1}, ForceMode::VelocityChange);
  crate.AddTorque({0, 5, 0}, ForceMode::VelocityChange);
  EXPECT_TRUE(StepUntil([&] { return crate.IsSleeping() && coin.IsSleeping() && magazine.IsSleeping(); }, 6));
  // The floor's top is at 0, so the crate rests at half its side, 0.25, and the coin at its
  // radius, 0.2.
  EXPECT_NEAR(crate.Owner().Position().y, 0.25f, 0.03f);
  EXPECT_NEAR(coin.Owner().Position().y, 0.2f, 0.03f);
  // A push wakes it again.
  coin.AddForce({0, 3, 0}, ForceMode::Impulse);
  // Asked without a step between: the push itself wakes the body.
  EXPECT_FALSE(coin.IsSleeping());
}

TEST_F(RigidbodyTest, TeleportPlacesItAtRestWhileCodeMovesKeepItsVelocity) {
  auto& body = Body(Ball("Ball", {0, 10, 0}));
  body.SetUseGravity(false);
  body.SetVelocity({0, 0, 4});
  StepFor(0.1f);
  body.Owner().SetPosition({5, 10, 0});
  StepFor(0.1f);
  // Only x is compared, since the kept velocity goes on carrying the ball along z.
  EXPECT_NEAR(body.Owner().Position().x, 5, 1e-4f);
  EXPECT_NEAR(body.Velocity().z, 4, 1e-3f);
  body.Teleport({-5, 2, 0}, Quat());
  // The velocity is gone as soon as Teleport returns, and with gravity off the ball then stays
  // where it was put.
  EXPECT_EQ(body.Velocity(), Vec3(0));
  StepFor(0.1f);
  EXPECT_NEAR(glm::distance(body.Owner().Position(), Vec3(-5, 2, 0)), 0, 1e-4f);
}

TEST_F(RigidbodyTest, AKinematicBodyFollowsItsObjectAndShovesOthers) {
  Floor();
  auto& door = Box("Door", {-2, 0.5f, 0});
  auto& doorBody = Body(door);
  doorBody.SetKinematic(true);
  auto& crate = Body(Box("Crate", {0, 0.5f, 0}));
  // Lets the crate settle on the floor before the door comes.
  StepFor(0.5f);
  for (int i = 0; i < 50; ++i) {
    // Fifty moves of 0.04 bring the door from -2 to 0, at 2 units a second. Its front then stands
    // at 0.5, so the crate, 1 wide, has to be near x = 1 or beyond.
    door.Owner().SetPosition(door.Owner().Position() + Vec3(0.04f, 0, 0));
    StepFor(Time::kFixedStep);
  }
  EXPECT_NEAR(door.Owner().Position().x, 0, 1e-3f);
  EXPECT_GT(crate.Owner().Position().x, 0.9f);
  doorBody.MovePosition({-3, 0.5f, 0});
  StepFor(Time::kFixedStep);
  EXPECT_NEAR(door.Owner().Position().x, -3, 1e-3f);
}

TEST_F(RigidbodyTest, AnExplosionFadesToItsRadius) {
  std::vector<Rigidbody*> bodies;
  for (float x : {1.f, 5.f, 12.f}) {
    bodies.push_back(&Body(Ball("Ball", {x, 0, 0}, 0.1f)));
    bodies.back()->SetUseGravity(false);
    // The force falls off evenly with the distance of the body's centre: 100 * (1 - 1/10) = 90 at
    // 1, 50 at 5, and nothing at 12, outside the radius of 10.
    bodies.back()->AddExplosionForce(100, {0, 0, 0}, 10);
  }
  StepFor(Time::kFixedStep);
  // Mass is 1, so one step turns the force into a velocity of 90 * 0.02 = 1.8.
  EXPECT_NEAR(bodies[0]->Velocity().x, 90 * Time::kFixedStep, 1e-3f);
  EXPECT_NEAR(bodies[1]->Velocity().x, 50 * Time::kFixedStep, 1e-3f);
  EXPECT_EQ(bodies[2]->Velocity(), Vec3(0));
}

TEST_F(RigidbodyTest, ASmallFastBodyDoesNotPassThroughAThinWall) {
  Box("Wall", {0, 0, 5}, {4, 4, 0.05f});
  auto& shell = Body(Ball("Shell", {0, 0, 0}, 0.05f), 0.2f);
  shell.SetUseGravity(false);
  // That is 4 units a step, against a wall 0.05 thick. Checked only at the ends of steps, the
  // shell would be at 4 and then at 8, past the wall.
  shell.SetVelocity({0, 0, 200});
  StepFor(0.2f);
  EXPECT_LT(shell.Owner().Position().z, 5);
}

// A fast body foresees the wall it is about to meet. If the wall goes before the next step, and then the body
// goes too, nothing may still reach for the wall.
TEST_F(RigidbodyTest, AWallDestroyedAsAFastBodyClosesOnItLeavesNothingBehind) {
  // Both orders of destruction are tried, as either side of the pair may be the one left holding
  // on to the other.
  for (bool wallFirst : {true, false}) {
    auto& wall = Box("Wall", {0, 0, 5}, {4, 4, 0.05f});
    auto& shell = Body(Ball("Shell", {0, 0, 2}, 0.05f), 0.2f);
    shell.SetUseGravity(false);
    shell.SetVelocity({0, 0, 200});
    // Starting at z = 2, an unhindered step of 4 would end at 6, so the wall at 5 already matters
    // within this one step.
    StepFor(Time::kFixedStep);
    EXPECT_LT(shell.Owner().Position().z, 5) << wallFirst;
    Object& first = wallFirst ? wall.Owner() : shell.Owner();
    Object& second = wallFirst ? shell.Owner() : wall.Owner();
    first.DestroyNow();
    second.DestroyNow();
    // One more step with both gone, in which a contact kept by mistake would be used.
    StepFor(Time::kFixedStep);
  }
}

// Frames of a quarter step: the simulation moves the car every fourth frame, drawing moves it every frame.
TEST_F(RigidbodyTest, AnInterpolatingBodyIsDrawnBetweenItsLastTwoSteps) {
  auto& car = Body(Box("Car", {0, 0, 0}), 800);
  car.SetUseGravity(false);
  car.interpolate = true;
  Object& wheel = Thing("Wheel", {0, 0, 0}, &car.Owner());
  wheel.SetLocalPosition({1, -0.5f, 0});
  auto& camera = Thing("Camera", {0, 0, 0}).Add<Follower>();
  camera.target = &car;
  const float frame = Time::kFixedStep / 4;
  Step(1, Time::kFixedStep);
  car.SetVelocity({0, 0, 10});
  // Eight quarter frames are two physics steps at full speed, so both poses being blended belong
  // to the steady motion.
  Step(8, frame);

  float drawn = car.DrawnPosition().z;
  float seen = camera.Position().z;
  int stepsSeen = 0;
  for (int i = 0; i < 16; ++i) {
    // The simulated position is expected to change in 4 of the 16 frames, while the drawn one
    // advances 10 * 0.005 = 0.05 in each.
    const float held = car.Owner().Position().z;
    Step(1, frame);
    if (car.Owner().Position().z != held) ++stepsSeen;
    // Drawn a step behind the simulation, and at the same speed.
    EXPECT_NEAR(car.DrawnPosition().z - drawn, 10 * frame, 1e-3f);
    EXPECT_NEAR(camera.Position().z - seen, 10 * frame, 1e-3f);
    EXPECT_LE(car.DrawnPosition().z, car.Owner().Position().z + 1e-4f);
    // The lag is one physics step at most: 10 * 0.02 = 0.2 units.
    EXPECT_GE(car.DrawnPosition().z, car.Owner().Position().z - 10 * Time::kFixedStep - 1e-4f);
    // Column 3 of the matrix is the translation. The wheel has no body, so it must be drawn at its
    // offset from the car's drawn place, or it would jerk against the car.
    EXPECT_NEAR(
        glm::distance(Vec3(Physics::DrawnLocalToWorld(wheel)[3]), car.DrawnPosition() + Vec3(1, -0.5f, 0)), 0,
        1e-4f);
    drawn = car.DrawnPosition().z;
    seen = camera.Position().z;
  }
  EXPECT_EQ(stepsSeen, 4);

  // Written by code, it is drawn where it was put; without interpolation, where it is.
  car.Owner().SetPosition({3, 0, 0});
  // No step has run since the write, so the blend must be dropped at once and not slide from the
  // old place.
  EXPECT_EQ(car.DrawnPosition(), Vec3(3, 0, 0));
  Step(2, frame);
  car.interpolate = false;
  EXPECT_EQ(car.DrawnPosition(), car.Owner().Position());
  EXPECT_EQ(Physics::DrawnLocalToWorld(wheel), wheel.LocalToWorld());
}

}  // namespace
}  // namespace Engine
