/*
 * Plays tweens authored inside a TweenAnimation and follows them through their end: the end
 * action, the handler call, replay when the object is shown again, restart by id and endless
 * loops. EndCounter is both a target, through its level, and a witness, through its count of ends.
 * The label's move takes 0.5 seconds and its fade waits 0.3 and runs 0.2, so both finish together.
 */
#include <gmock/gmock.h>

#include "engine/scene/Component.h"
#include "engine/tween/TweenAnimation.h"
#include "support/RunTest.h"

namespace Engine {

// Counts the calls that an animation's end makes.
class EndCounter : public Component {
 public:
  // The label's markup finds the field and the handler by these strings, as "EndCounter.level" and
  // "EndCounter.Ended", so a rename here must be made there too.
  static void Reflect(Schema<EndCounter>& schema) {
    schema.Field("level", &EndCounter::level).Handler("Ended", &EndCounter::Ended);
  }
  void Ended() { ++ends; }

  float level = 1;
  int ends = 0;
};

REGISTER_COMPONENT(EndCounter);

namespace {

using TweenAnimationTest = Testing::RunTest;

// A pick-up label: it rises and fades, then switches itself off so that it can be shown again.
constexpr std::string_view kLabel = R"(
<Object name="Label" position="0 0 0">
  <EndCounter />
  <TweenAnimation end="Deactivate" onEnd="EndCounter.Ended">
    <tweens>
      <Tween property="localPosition" axis="Y" to="80" seconds="0.5" ease="Linear" />
      <Tween id="2" property="EndCounter.level" to="0" seconds="0.2" delay="0.3" ease="Linear" />
    </tweens>
  </TweenAnimation>
</Object>)";

TEST_F(TweenAnimationTest, ALabelPlaysWhenShownAndSwitchesItselfOffAtTheEnd) {
  Object& label = Make(kLabel);
  auto& counter = label.Require<EndCounter>();
  // Half of the 0.5 second move gives 40 of 80, while the fade is still waiting out its 0.3 second
  // delay.
  StepFor(0.25f, 0.05f);
  EXPECT_NEAR(label.LocalPosition().y, 40, 1);
  EXPECT_FLOAT_EQ(counter.level, 1) << "the delayed fade began early";
  StepFor(0.35f, 0.05f);
  EXPECT_FALSE(label.IsActiveSelf());
  EXPECT_EQ(counter.ends, 1);
  EXPECT_FLOAT_EQ(counter.level, 0);

  // Shown again, it plays again from its authored start.
  label.SetLocalPosition({});
  label.SetActive(true);
  // The fade left level at 0; switching the label on puts it back to 1 before any step.
  EXPECT_FLOAT_EQ(counter.level, 1);
  StepFor(0.7f, 0.05f);
  EXPECT_FALSE(label.IsActiveSelf());
  EXPECT_EQ(counter.ends, 2);
}

TEST_F(TweenAnimationTest, RestartingByIdReplaysOnlyThoseTweensFromTheirStart) {
  Object& label = Make(kLabel);
  auto& animation = label.Require<TweenAnimation>();
  auto& counter = label.Require<EndCounter>();
  // Without the Deactivate action the label stays on after its end.
  animation.end = EndAction::None;
  StepFor(0.4f, 0.05f);
  EXPECT_LT(counter.level, 1);

  // Restarted half-way through its fade, it starts again from the level it began with, not from here.
  animation.Restart("2");
  EXPECT_FLOAT_EQ(counter.level, 1);
  // At 0.55 seconds the move has arrived, but the restarted fade is only 0.15 into its delay, so
  // level is still 1.
  StepFor(0.15f, 0.05f);
  EXPECT_FLOAT_EQ(label.LocalPosition().y, 80) << "the move was restarted too";
  EXPECT_FLOAT_EQ(counter.level, 1);
  StepFor(0.5f, 0.05f);
  EXPECT_FLOAT_EQ(counter.level, 0);
  // The move finished long before the restarted fade, yet the end is reported once, after the last
  // tween.
  EXPECT_EQ(counter.ends, 1);
  EXPECT_FALSE(animation.IsPlaying());
}

TEST_F(TweenAnimationTest, PathsColoursAndEndlessLoopsCanBeWritten) {
  Object& marker = Make(R"(
    <Object name="Marker">
      <TweenAnimation>
        <tweens>
          <Tween property="path" points="1 0 0, 1 1 0" seconds="0.4" />
          <Tween property="scale" to="1.2" seconds="0.2" loops="-1" loop="Yoyo" ease="InOutQuad" />
        </tweens>
      </TweenAnimation>
    </Object>)");
  StepFor(1, 0.05f);
  EXPECT_NEAR(Distance(marker.Position(), {1, 1, 0}), 0, 1e-3f);
  // The path is done after 0.4 seconds; the endless scale alone keeps the animation playing until
  // Stop.
  EXPECT_TRUE(marker.Require<TweenAnimation>().IsPlaying());
  marker.Require<TweenAnimation>().Stop();
  EXPECT_FALSE(marker.Require<TweenAnimation>().IsPlaying());
}

TEST_F(TweenAnimationTest, AnUnknownPropertyIsLoggedWithItsObject) {
  Make(R"(<Object name="Broken"><TweenAnimation><tweens><Tween property="EndCounter.level" to="0" />
          <Tween property="wobble" to="1" /></tweens></TweenAnimation></Object>)");
  // Errors are expected in the order of the tweens. The first one arises because this object has
  // no EndCounter.
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::AllOf(testing::HasSubstr("Broken"),
                                                                testing::HasSubstr("EndCounter")),
                                                 testing::HasSubstr("'wobble'")));
}

}  // namespace
}  // namespace Engine
