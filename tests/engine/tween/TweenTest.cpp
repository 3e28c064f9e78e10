/*
 * Covers tweens started from code: what they can move, how they are timed, and how they are
 * replaced, paused, killed or lost with their target. Gauge supplies reflected fields that
 * Tween::Field looks up by name, while plain objects supply positions, rotations and scales. A
 * test starts its tweens, moves the clock with Step or StepFor, and then reads the values back.
 * Checks made midway mostly use a linear ease, so that the expected number follows directly from
 * the elapsed share of the duration.
 */
#include <gmock/gmock.h>

#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "support/RunTest.h"

namespace Engine {

// A component with a field of every kind that tweens move, one of them behind a getter and a setter.
class Gauge : public Component {
 public:
  // Tween::Field finds fields by these names. The offset is reachable only through its getter and
  // setter, and count is registered so that a field that exists but has an unsuitable type can be
  // refused.
  static void Reflect(Schema<Gauge>& schema) {
    schema.Field("level", &Gauge::level)
        .Property("offset", &Gauge::Offset, &Gauge::SetOffset)
        .Field("aim", &Gauge::aim)
        .Field("tint", &Gauge::tint)
        .Field("count", &Gauge::count);
  }

  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset) { offset_ = offset; }

  float level = 0;
  Vec3 aim;
  Color tint = kBlack;
  int count = 0;

 private:
  Vec2 offset_;
};

REGISTER_COMPONENT(Gauge);

namespace {

// Two gauges never share an object: MakeGauge creates a new "Dial" on each call, so tweens on one
// gauge do not replace those on another.
class TweenTest : public Testing::RunTest {
 protected:
  Object& MakeObject(std::string name = "Thing", Object* parent = nullptr) {
    return Object::Create(std::move(name), parent);
  }
  Gauge& MakeGauge() { return MakeObject("Dial").Add<Gauge>(); }
};

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(EaseTest, EveryEaseRunsFromZeroToOneAndTheNamedOnesBendAsTheyShould) {
  // The loop walks the enum by number and takes OutBounce as its last value; an ease added after
  // it is covered only if this bound moves too.
  for (int ease = 0; ease <= static_cast<int>(Ease::OutBounce); ++ease) {
    EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(ease), 0), 0) << ease;
    EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(ease), 1), 1) << ease;
  }
  EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.3f), 0.3f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuad, 0.25f), 0.125f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutCubic, 0.5f), 0.875f);
  // Half-way, the exponential has five halvings behind it, 2 to the power of -5, which leaves 1/32
  // to go.
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutExpo, 0.5f), 1 - 1 / 32.f);
  EXPECT_NEAR(Evaluate(Ease::InOutSine, 0.5f), 0.5f, 1e-6f);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1) << "out-back overshoots";
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0) << "in-back pulls back first";
}

TEST_F(TweenTest, FieldsOfEveryKindMoveByNameOnGameTime) {
  Gauge& gauge = MakeGauge();
  Tween::Field(gauge, "level", 10.f, 1).SetEase(Ease::Linear);
  Tween::Field(gauge, "offset", Vec2(4, -4), 1).SetEase(Ease::Linear);
  Tween::Field(gauge, "aim", Vec3(2, 4, 6), 1).SetEase(Ease::Linear);
  Tween::Field(gauge, "tint", Color{1, 0.5f, 0, 0}, 1).SetEase(Ease::Linear);

  StepFor(0.5f, 0.05f);
  EXPECT_NEAR(gauge.level, 5, 0.01f);
  EXPECT_NEAR(gauge.Offset().x, 2, 0.01f);
  ExpectNear(gauge.aim, {1, 2, 3}, 0.01f);
  // Green goes from 0 to 0.5 and alpha from 1 to 0, so half-way they are 0.25 and 0.5.
  EXPECT_NEAR(gauge.tint.g, 0.25f, 0.01f);
  EXPECT_NEAR(gauge.tint.a, 0.5f, 0.01f);

  // Now 1.1 seconds in, past the end. The fields must hold their targets exactly, and finished
  // tweens must no longer be counted.
  StepFor(0.6f, 0.05f);
  EXPECT_FLOAT_EQ(gauge.level, 10);
  EXPECT_EQ(gauge.Offset(), Vec2(4, -4));
  EXPECT_EQ(gauge.aim, Vec3(2, 4, 6));
  EXPECT_EQ(gauge.tint, (Color{1, 0.5f, 0, 0}));
  EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenTest, OneAxisOfAFieldMovesAlone) {
  Gauge& gauge = MakeGauge();
  gauge.SetOffset({1, 1});
  Tween::Field(gauge, "offset", Axis::Y, 5, 0.2f);
  Tween::Field(gauge, "aim", Axis::Z, -3, 0.2f);
  StepFor(0.3f);
  // The offset can only be written whole, so x has to be carried through the setter unchanged.
  EXPECT_EQ(gauge.Offset(), Vec2(1, 5));
  EXPECT_EQ(gauge.aim, Vec3(0, 0, -3));
}

TEST_F(TweenTest, AFieldThatCannotTweenIsAnErrorAndNoTween) {
  Gauge& gauge = MakeGauge();
  // The unary plus turns each lambda into a plain function pointer, which gives the list one
  // element type. The cases are a wrong field type, an unknown name, and a value that does not
  // match its field.
  for (auto* make : {+[](Gauge& g) -> Tween& { return Tween::Field(g, "count", 1.f, 1); },
                     +[](Gauge& g) -> Tween& { return Tween::Field(g, "missing", 1.f, 1); },
                     +[](Gauge& g) -> Tween& { return Tween::Field(g, "aim", Color{}, 1); }}) {
    // A refused call still returns a reference that can be chained on; the refusal shows in a Ref
    // to it that tests false.
    Ref<Tween> tween = &make(gauge);
    EXPECT_FALSE(tween);
  }
  EXPECT_THAT(TakeErrors(),
              testing::ElementsAre(testing::HasSubstr("'count'"), testing::HasSubstr("'missing'"),
                                   testing::HasSubstr("'aim'")));
}

TEST_F(TweenTest, PositionsMoveInTheWorldOrTheParentWholeOrOnOneAxis) {
  Object& parent = MakeObject("Parent");
  parent.SetPosition({10, 0, 0});
  Object& world = MakeObject("World", &parent);
  Object& local = MakeObject("Local", &parent);
  Object& sideways = MakeObject("Sideways");
  sideways.SetPosition({1, 2, 3});

  Tween::Move(world, Vec3(0, 5, 0), 0.5f);
  Tween::Move(local, Vec3(0, 5, 0), 0.5f, Space::Local);
  Tween::MoveX(sideways, 7, 0.5f);
  Tween::MoveZ(sideways, -1, 0.5f);
  StepFor(0.6f);

  // The same target gives different places: in the world it is (0, 5, 0), but inside a parent at x
  // = 10 it becomes (10, 5, 0).
  ExpectNear(world.Position(), {0, 5, 0});
  ExpectNear(local.Position(), {10, 5, 0});
  // Two single-axis moves ran side by side on this object, and y, which neither names, kept its 2.
  ExpectNear(sideways.Position(), {7, 2, -1});
}

TEST_F(TweenTest, RotationsTakeTheShortWayAndScalesGrow) {
  Object& door = MakeObject("Door");
  door.SetEulerAngles({0, 350, 0});
  Object& lid = MakeObject("Lid");
  lid.SetEulerAngles({20, 0, 0});
  Object& box = MakeObject("Box");
  Object& bar = MakeObject("Bar");

  Tween::RotateY(door, 20, 1).SetEase(Ease::Linear);
  Tween::Rotate(lid, Vec3(0, 90, 0), 0.5f, Space::Local);
  Tween::Scale(box, 2, 0.5f);
  Tween::Scale(bar, Axis::X, 3, 0.5f);
  StepFor(0.5f);
  // Half of the 30 degrees from 350 to 20, not half of the 330 the other way round.
  EXPECT_NEAR(door.EulerAngles().y, 5, 0.5f);
  StepFor(0.6f);
  EXPECT_NEAR(door.EulerAngles().y, 20, 0.01f);
  // Rotate replaces the whole rotation, so the 20 degrees of tilt the lid began with are gone.
  EXPECT_LT(Angle(lid.LocalRotation(), Euler(0, 90, 0)), 0.01f);
  EXPECT_EQ(box.LocalScale(), Vec3(2));
  ExpectNear(bar.LocalScale(), {3, 1, 1});
}

TEST_F(TweenTest, ShakesSwingWithinTheirStrengthFadeAndEndWhereTheyBegan) {
  Object& camera = MakeObject("Camera");
  camera.SetLocalPosition({1, 2, 3});
  Object& head = MakeObject("Head");
  head.SetLocalEuler({0, 30, 0});
  Tween::ShakePosition(camera, 1, {0.5f, 0.5f, 0}, 10, 90, true);
  Tween::ShakeRotation(head, 1, Vec3(4), 10, 90, false);

  float earlySwing = 0, lateSwing = 0, turn = 0;
  // The 55 frames last about 0.92 seconds, so the shake is still running throughout. Frames up to
  // 20 are its first third, and those from 42 on start at 0.7 seconds.
  for (int frame = 1; frame <= 55; ++frame) {
    Step(1, 1 / 60.f);
    const Vec3 offset = camera.LocalPosition() - Vec3(1, 2, 3);
    EXPECT_LE(std::abs(offset.x), 0.5f + 1e-4f);
    EXPECT_LE(std::abs(offset.y), 0.5f + 1e-4f);
    EXPECT_NEAR(offset.z, 0, 1e-4f);
    if (frame <= 20) earlySwing = std::max(earlySwing, glm::length(offset));
    if (frame >= 42) lateSwing = std::max(lateSwing, glm::length(offset));
    turn = std::max(turn, Angle(head.LocalRotation(), Euler(0, 30, 0)));
  }
  EXPECT_GT(earlySwing, 0.2f);
  EXPECT_LT(lateSwing, earlySwing / 2) << "the position shake fades out";
  EXPECT_GT(turn, 2.f);
  // With up to 4 degrees on each of three axes, the combined turn is at most 4 times the root of
  // 3, about 6.93.
  EXPECT_LE(turn, 4 * std::sqrt(3.f) + 0.01f);
  // This passes the one second mark, after which both objects must be back where they started.
  StepFor(0.2f);
  ExpectNear(camera.LocalPosition(), {1, 2, 3});
  EXPECT_LT(Angle(head.LocalRotation(), Euler(0, 30, 0)), 0.01f);
}

TEST_F(TweenTest, TurningOneAxisFromAGivenAngleKeepsTheOthers) {
  Object& sign = MakeObject("Sign");
  sign.SetEulerAngles({-14 + 360, 25, 0});
  Tween::RotateY(sign, 60, 1).From(10.f).SetEase(Ease::Linear);
  StepFor(0.5f);
  // A tilt of -14 reads back as 346. The turn runs from the given 10, not from the sign's own 25,
  // so half-way to 60 is 35.
  EXPECT_NEAR(sign.EulerAngles().x, 346, 0.05f) << "the tilt was lost";
  EXPECT_NEAR(sign.EulerAngles().y, 35, 0.5f);
}

TEST_F(TweenTest, DelayFromAndTheDefaultEase) {
  Gauge& gauge = MakeGauge();
  gauge.level = 3;
  Tween& tween = Tween::Field(gauge, "level", 1.f, 1).SetDelay(0.5f).From(0.f);
  EXPECT_FLOAT_EQ(gauge.level, 0) << "From takes effect at once";
  // Overwritten during the delay, to show that the start value is applied a second time when the
  // delay is over.
  gauge.level = 3;
  StepFor(0.5f, 0.05f);
  EXPECT_NEAR(gauge.level, 0, 1e-4f) << "and again as the tween starts";
  // Elapsed leaves the delay out: half a second has passed, all of it waiting.
  EXPECT_NEAR(tween.Elapsed(), 0, 1e-4f);

  StepFor(0.5f, 0.05f);
  EXPECT_NEAR(gauge.level, Evaluate(kDefaultEase, 0.5f), 1e-3f);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
  Gauge& restart = MakeGauge();
  Gauge& yoyo = MakeGauge();
  Gauge& endless = MakeGauge();
  int completions = 0;
  Tween::Field(restart, "level", 1.f, 0.4f).SetEase(Ease::Linear).SetLoops(3).OnComplete(*this, [&] {
    ++completions;
  });
  Tween::Field(yoyo, "level", 1.f, 0.4f).SetEase(Ease::Linear).SetLoops(2, LoopKind::Yoyo);
  Ref<Tween> forever =
      &Tween::Field(endless, "level", 1.f, 0.4f).SetEase(Ease::Linear).SetLoops(kEndless, LoopKind::Yoyo);

  // At 0.6 seconds both are half-way through their second run of 0.4: one climbs from 0 again, the
  // other falls from 1, and both read 0.5.
  StepFor(0.6f, 0.05f);
  EXPECT_NEAR(restart.level, 0.5f, 0.01f);
  EXPECT_NEAR(yoyo.level, 0.5f, 0.01f) << "on its way back";
  StepFor(0.4f, 0.05f);
  EXPECT_FLOAT_EQ(yoyo.level, 0) << "an even number of yoyo runs ends where it began";
  // Three runs of 0.4 end at 1.2 seconds. The completion belongs to the whole tween, not to a run,
  // so it is counted once.
  StepFor(0.3f, 0.05f);
  EXPECT_FLOAT_EQ(restart.level, 1);
  EXPECT_EQ(completions, 1);

  StepFor(20);
  EXPECT_TRUE(forever);
  EXPECT_GE(endless.level, 0);
  EXPECT_LE(endless.level, 1);
}

TEST_F(TweenTest, CompletionsFireExactlyOnceEvenInLongFrames) {
  struct Case {
    const char* name;
    float seconds;
    int loops;
    float frame;
  };
  // Five loops of 0.01 seconds need 0.05, so all of them fit into a single frame of 0.1; the last
  // case has no duration to divide by.
  for (const Case& example :
       {Case{"one frame at a time", 0.5f, 1, Testing::kFrame},
        Case{"longer than the whole tween", 0.01f, 1, 0.1f}, Case{"many loops in one frame", 0.01f, 5, 0.1f},
        Case{"no time at all", 0, 1, Testing::kFrame}}) {
    SCOPED_TRACE(example.name);
    Gauge& gauge = MakeGauge();
    int completions = 0;
    Tween::Field(gauge, "level", 2.f, example.seconds).SetLoops(example.loops).OnComplete(*this, [&] {
      ++completions;
      // Completions often start the next move of the same value.
      Tween::Field(gauge, "level", 0.f, 0.2f);
    });
    // One second leaves room for the tween and for the 0.2 second follow-up its completion starts,
    // which brings level back to 0. The follow-up must not make the first completion fire again.
    StepFor(1, example.frame);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(gauge.level, 0);
  }
}

TEST_F(TweenTest, KillingCompletesOnlyWhenAskedAndOnce) {
  Gauge& gauge = MakeGauge();
  int completions = 0;
  Tween& kept = Tween::Field(gauge, "level", 4.f, 1).OnComplete(*this, [&] { ++completions; });
  Step();
  kept.Kill(true);
  // The second call finds the tween already completed and must not report it again. Level jumps to
  // 4 although only one frame of the second has run.
  kept.Kill(true);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(gauge.level, 4);

  Ref<Tween> dropped = &Tween::Field(gauge, "level", 0.f, 1).OnComplete(*this, [&] { ++completions; });
  Step();
  dropped->Kill();
  // The Ref empties at once, without waiting for a step.
  EXPECT_FALSE(dropped);
  StepFor(2);
  EXPECT_EQ(completions, 1);
  // Killed without completing, the tween leaves level where it was, just below 4, instead of at
  // its target of 0.
  EXPECT_GT(gauge.level, 0);
}

TEST_F(TweenTest, ACompletionIsDroppedWithItsOwner) {
  Gauge& gauge = MakeGauge();
  Object& page = MakeObject("Page");
  bool called = false;
  // The first argument owns the callback, not the tween. Destroying the page silences the callback
  // while the tween on the gauge runs on to 1.
  Tween::Field(gauge, "level", 1.f, 0.1f).OnComplete(page, [&] { called = true; });
  page.Destroy();
  StepFor(0.3f);
  EXPECT_FALSE(called);
  EXPECT_FLOAT_EQ(gauge.level, 1);
}

TEST_F(TweenTest, TheNewestTweenOfAValueReplacesTheOlderOnes) {
  Object& panel = MakeObject("Panel");
  bool hidden = false;
  Tween::Scale(panel, 0, 0.3f).OnComplete(*this, [&] { hidden = true; });
  StepFor(0.1f);
  Tween::Scale(panel, 1, 0.3f);
  StepFor(0.5f);
  // Hiding a panel and showing it again before it is gone is the typical case: a late completion
  // would hide a panel that is meant to stay.
  EXPECT_FALSE(hidden) << "the older tween's completion undid the newer one";
  EXPECT_EQ(panel.LocalScale(), Vec3(1));

  // Axes are separate values, and the whole covers each of them.
  Tween::MoveX(panel, 5, 0.2f);
  Tween::MoveY(panel, 5, 0.2f);
  EXPECT_EQ(Tweens::Count(), 2);
  Step();
  Tween::Move(panel, Vec3(-1), 0.2f);
  // The count is taken after a step, once the move of the whole position has displaced both axis
  // moves.
  Step();
  EXPECT_EQ(Tweens::Count(), 1);

  // A delayed tween takes over when it starts.
  Gauge& gauge = MakeGauge();
  Tween::Field(gauge, "level", 10.f, 1).SetEase(Ease::Linear);
  Tween::Field(gauge, "level", -1.f, 0.1f).SetDelay(0.5f).SetEase(Ease::Linear);
  // The older tween still rules during the delay and reaches 4 after 0.4 seconds. The newer one
  // takes over at 0.5 and arrives at 0.6.
  StepFor(0.4f, 0.05f);
  EXPECT_NEAR(gauge.level, 4, 0.1f);
  StepFor(0.3f, 0.05f);
  EXPECT_FLOAT_EQ(gauge.level, -1);
  // Long enough for the older tween to reach 10 if it had survived the takeover.
  StepFor(1);
  EXPECT_FLOAT_EQ(gauge.level, -1);
}

TEST_F(TweenTest, PauseResumeAndKillByTargetOrId) {
  Object& icon = MakeObject("Icon");
  Gauge& gauge = icon.Add<Gauge>();
  Object& other = MakeObject("Other");
  Tween::MoveY(icon, 1, 1).SetEase(Ease::Linear);
  Tween::Field(gauge, "level", 1.f, 1).SetEase(Ease::Linear).SetId("pulse");
  Tween::MoveY(other, 1, 1).SetEase(Ease::Linear).SetId("pulse");

  EXPECT_EQ(Tweens::Pause(icon), 2) << "an object covers its components' tweens";
  StepFor(0.5f, 0.05f);
  EXPECT_FLOAT_EQ(icon.Position().y, 0);
  EXPECT_FLOAT_EQ(gauge.level, 0);
  EXPECT_NEAR(other.Position().y, 0.5f, 0.01f);

  // Naming the component resumes its own tween only; the icon's move stays paused.
  EXPECT_EQ(Tweens::Resume(gauge), 1);
  EXPECT_EQ(Tweens::Pause("pulse"), 2);
  EXPECT_EQ(Tweens::Resume("pulse"), 2);
  StepFor(0.25f, 0.05f);
  // Time spent paused does not count, so the gauge has a quarter of its second behind it, not
  // three quarters.
  EXPECT_NEAR(gauge.level, 0.25f, 0.01f);
  EXPECT_FLOAT_EQ(icon.Position().y, 0);

  // Passing true finishes the tweens, so both values jump to 1.
  EXPECT_EQ(Tweens::Kill("pulse", true), 2);
  EXPECT_FLOAT_EQ(gauge.level, 1);
  EXPECT_FLOAT_EQ(other.Position().y, 1);
  // A paused tween still counts as tweening.
  EXPECT_TRUE(Tweens::IsTweening(icon));
  EXPECT_EQ(Tweens::Kill(icon), 1);
  EXPECT_FALSE(Tweens::IsTweening(icon));
}

TEST_F(TweenTest, TweensRunOnInactiveTargetsAndEndWithDestroyedOnes) {
  Object& hidden = MakeObject("Hidden");
  hidden.SetActive(false);
  bool done = false;
  Tween::MoveX(hidden, 3, 0.2f).OnComplete(*this, [&] { done = true; });
  StepFor(0.3f);
  // Switching an object off does not hold up its tweens or their completion.
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(hidden.Position().x, 3);

  Gauge& gauge = MakeGauge();
  bool called = false;
  Ref<Tween> onGauge = &Tween::Field(gauge, "level", 1.f, 0.5f).OnComplete(*this, [&] { called = true; });
  Object& dropped = MakeObject("Dropped");
  Ref<Tween> onObject = &Tween::MoveX(dropped, 1, 0.5f);
  Step();
  // The two targets go in different ways, one component taken off its object and one object
  // destroyed at once. In both cases the tween ends without calling its completion.
  gauge.Remove();
  dropped.DestroyNow();
  StepFor(1);
  EXPECT_FALSE(onGauge);
  EXPECT_FALSE(onObject);
  EXPECT_FALSE(called);
}

TEST_F(TweenTest, UnscaledTweensRunThroughAStoppedClock) {
  Gauge& scaled = MakeGauge();
  Gauge& unscaled = MakeGauge();
  Tween::Field(scaled, "level", 1.f, 0.5f);
  Tween::Field(unscaled, "level", 1.f, 0.5f).SetUnscaled();
  Time::SetScale(0);
  // StepFor has to count unscaled time here, since the game clock stands still at a scale of 0.
  StepFor(1);
  EXPECT_FLOAT_EQ(scaled.level, 0);
  EXPECT_FLOAT_EQ(unscaled.level, 1);
  Time::SetScale(0.5f);
  StepFor(0.5f);
  // Half a second at half speed is 0.25 seconds of game time, half of the tween's 0.5.
  EXPECT_NEAR(scaled.level, Evaluate(kDefaultEase, 0.5f), 0.03f);
}

TEST_F(TweenTest, APathPassesThroughItsPointsAtAnEvenSpeed) {
  Object& marker = MakeObject("Marker");
  const std::vector<Vec3> points = {{1, 0, 0}, {1, 1, 0}, {3, 1, 0}};
  Tween::Path(marker, points, 1).SetEase(Ease::Linear);
  float closest = kInfinity;
  Vec3 last = marker.Position();
  std::vector<float> steps;
  for (int frame = 0; frame < 60; ++frame) {
    Step(1, 1 / 60.f);
    closest = std::min(closest, Distance(marker.Position(), points[1]));
    steps.push_back(Distance(marker.Position(), last));
    last = marker.Position();
  }
  StepFor(0.1f);
  ExpectNear(marker.Position(), points.back());
  // The marker covers about 0.067 a frame, so some frame should fall within about 0.033 of the
  // middle point if the path runs through it.
  EXPECT_LT(closest, 0.05f);
  // The whole line is about four long, walked in sixty steps.
  const auto [slowest, fastest] = std::minmax_element(steps.begin() + 1, steps.end() - 1);
  EXPECT_GT(*slowest, 0.5f * 4 / 60);
  EXPECT_LT(*fastest, 1.6f * 4 / 60);
}

}  // namespace
}  // namespace Engine
