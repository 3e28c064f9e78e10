/*
 * Builds small controllers in memory, plays them on a figure and checks what the animator does
 * with events, transitions, layers, poses, root motion and state hooks, and what the aim and reach
 * solvers do to bones. Clip events reach an EventLog on the figure, while Journal hooks write to a
 * list shared by the whole file, which the fixture clears for each test. A test writes its
 * controller file first, then makes the figure that names it, then steps time. Expected values
 * follow from clip lengths and elapsed seconds.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/AimSolver.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ReachSolver.h"
#include "engine/core/Time.h"
#include "support/RunTest.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Takes the clips' events and writes them down as "Name" or "Name(3)"; a test may act from inside one.
class EventLog : public Component {
 public:
  // These names are what the controllers refer to: an event with call "Mark" reaches Mark with its
  // int, and a clip's Field track for "glow" or "tint" writes the member directly.
  static void Reflect(Schema<EventLog>& schema) {
    schema.Field("glow", &EventLog::glow)
        .Field("tint", &EventLog::tint)
        .Handler("Hit", &EventLog::Hit)
        .Handler("Mark", &EventLog::Mark);
  }

  void Hit() { Note("Hit"); }
  void Mark(int value) { Note(fmt::format("Mark({})", value)); }

  float glow = 0;
  Color tint = kWhite;
  std::vector<std::string> seen;
  // Called with each line after it is recorded; empty unless a test sets it.
  std::function<void(EventLog&, const std::string&)> onEvent;

 private:
  // The callback comes last because it may destroy the object that holds this log; nothing in the
  // component is touched after it.
  void Note(std::string line) {
    seen.push_back(line);
    if (onEvent) onEvent(*this, line);
  }
};
REGISTER_COMPONENT(EventLog);

// One list for all hooks, so that the order of calls across different states can be compared. It
// outlives a test, hence the clearing in the fixture's constructor.
std::vector<std::string> hookJournal;

// Writes its calls as "label.enter@0.00".
class Journal : public StateHook {
 public:
  // The label comes from the hook's own attribute in the controller and tells apart hooks of the
  // same class on different states.
  static void Reflect(Schema<Journal>& schema) { schema.Field("label", &Journal::label); }

  std::string label;

 private:
  void Note(std::string_view call, const StateInfo& state) {
    hookJournal.push_back(fmt::format("{}.{}@{:.2f}", label, call, state.normalizedTime));
  }
  void OnStateEnter(Animator&, const StateInfo& state) override { Note("enter", state); }
  // Updates come again and again while a state plays, so they keep the latest time and stay out of
  // the journal, which then lists enters and exits alone.
  void OnStateUpdate(Animator&, const StateInfo& state) override { lastUpdate = state.normalizedTime; }
  void OnStateExit(Animator&, const StateInfo& state) override { Note("exit", state); }

 public:
  // Stays at -1 until the first update. The time is in clip lengths and is not wrapped: 2.5 means
  // halfway through the third pass.
  float lastUpdate = -1;
};
REGISTER_STATE_HOOK(Journal);

class AnimatorTest : public Testing::RunTest {
 protected:
  AnimatorTest() { hookJournal.clear(); }

  // A figure with an arm and a lamp, animated by the controller at `controllerPath`.
  Object& Figure(std::string_view controllerPath, std::string_view extra = "") {
    // `extra` is pasted into the Animator element as further attributes, such as
    // rootMotion="Give". The object names matter too: clips address the bones as "Hips" and
    // "Hips/Arm".
    return Make(fmt::format(R"(
<Object name="Figure">
  <Animator controller="{}" {} />
  <EventLog />
  <Object name="Hips"><Object name="Arm" /></Object>
</Object>)",
                            controllerPath, extra));
  }

  // One state playing `clip`, which is written in place.
  void OneClip(std::string_view path, std::string_view clip) {
    // The file gets the .xml ending, while the figure names its controller without it.
    AddFile(std::string(path) + ".xml", fmt::format(R"(
<Controller>
  <Layer name="Base"><State name="Only">{}</State></Layer>
</Controller>)",
                                                    clip));
  }

  // The reference lives only as long as the figure's EventLog.
  static std::vector<std::string>& Seen(Object& figure) { return figure.Require<EventLog>().seen; }
};

// ---- Events are the game's clock

struct PassCase {
  float clipLength;
  // The frame time asked for; the engine may count less, see the step below.
  float frameTime;
  bool loop;
};

class EventPassTest : public AnimatorTest, public testing::WithParamInterface<PassCase> {};

// Events at the start, inside and at the end of every pass, for every frame time that a run can have, with a
// clip short enough that one frame spans several loops.
TEST_P(EventPassTest, EveryEventFiresOncePerPassInOrder) {
  const auto [length, frameTime, loop] = GetParam();
  const float middle = length * 0.3f;
  OneClip("Animations/Test/Pass", fmt::format(R"(
    <Clip length="{}" loop="{}">
      <Event time="0" call="Mark" int="0" />
      <Event time="{}" call="Mark" int="1" />
      <Event time="{}" call="Mark" int="2" />
    </Clip>)",
                                              length, loop, middle, length));
  Object& figure = Figure("Animations/Test/Pass");
  // A total that ends well clear of any event, so that rounding cannot move one across the end.
  const float step = std::min(frameTime, Time::kLongestFrame);
  int frames = static_cast<int>(std::round(2.0 / step));
  // How far into a pass the clip is after `count` frames, from 0 to 1. The loop below adds frames
  // until this lies between the middle event at 0.3 and the end. With a clip of 0.5 and frames of
  // 1/60, 120 frames end at phase 0, so it goes on to 134, at about 0.47.
  auto phase = [&](int count) { return std::fmod(count * static_cast<double>(step), length) / length; };
  while (phase(frames) < 0.45 || phase(frames) > 0.9) ++frames;
  Step(frames, frameTime);

  const double elapsed = frames * static_cast<double>(step);
  std::vector<std::string> expected;
  // The pass still under way counts as well. For 134 frames of 1/60 the elapsed time is 2.233, so
  // 2.233 / 0.5 gives 4 full passes and a fifth begun: 12 marks, then 0 and 1 of the fifth, 14 in
  // all. A clip that does not loop has one pass however long the run.
  const int passes = loop ? static_cast<int>(elapsed / length) + 1 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    // The end of one pass and the start of the next fall at the same moment; the list requires
    // mark 2 of the old pass before mark 0 of the new one.
    for (const auto& [at, mark] : {std::pair{0.0, 0}, {middle, 1}, {length, 2}}) {
      if (pass * static_cast<double>(length) + at <= elapsed)
        expected.push_back(fmt::format("Mark({})", mark));
    }
  }
  EXPECT_EQ(Seen(figure), expected);
}

// The short clips make a single frame cover more than a pass: 0.1 over a clip of 0.03 is three
// passes and a third. The last two cases do not loop and must stay silent after their one pass.
INSTANTIATE_TEST_SUITE_P(FrameTimes, EventPassTest,
                         testing::Values(PassCase{0.5f, 1 / 240.f, true}, PassCase{0.5f, 1 / 60.f, true},
                                         PassCase{0.5f, 1 / 30.f, true}, PassCase{0.5f, 0.07f, true},
                                         PassCase{0.5f, 0.1f, true}, PassCase{0.5f, 0.4f, true},
                                         PassCase{0.03f, 0.1f, true}, PassCase{0.013f, 1 / 60.f, true},
                                         PassCase{0.5f, 1 / 240.f, false}, PassCase{0.5f, 0.1f, false}));

TEST_F(AnimatorTest, AnInactiveAnimatorRaisesNothingAndStartsOverWhenSwitchedOn) {
  AddFile("Animations/Test/Graph.xml", R"(
<Controller>
  <Parameter name="Go" type="trigger" />
  <Parameter name="Level" type="int" default="2" />
  <Layer name="Base">
    <State name="Idle"><Clip length="1" loop="true"><Event time="0.5" call="Hit" /></Clip>
      <Transition to="Run" when="Go" />
    </State>
    <State name="Run"><Clip length="1" loop="true" /></State>
  </Layer>
</Controller>)");
  Object& figure = Figure("Animations/Test/Graph");
  auto& animator = figure.Require<Animator>();
  animator.SetTrigger("Go");
  // Changed from the default of 2, so that the reset on switching on can be seen.
  animator.SetInt("Level", 7);
  Step();
  EXPECT_EQ(animator.CurrentState().name, "Run");

  figure.SetActive(false);
  StepFor(2);
  EXPECT_THAT(Seen(figure), IsEmpty());
  figure.SetActive(true);
  // Checked without a step in between: switching on already puts the animator back in its default
  // state and its parameters at their defaults.
  EXPECT_EQ(animator.CurrentState().name, "Idle");
  EXPECT_EQ(animator.GetInt("Level"), 2);
  // Past the event at 0.5 and short of the next at 1.5, counted from the moment of switching on,
  // so one Hit is due.
  StepFor(0.6f);
  EXPECT_THAT(Seen(figure), ElementsAre("Hit"));
}

TEST_F(AnimatorTest, HandlersMayPlayOtherStatesOrDestroyTheObjectWhileEventsAreRaised) {
  AddFile("Animations/Test/Busy.xml", R"(
<Controller>
  <Parameter name="Next" type="trigger" />
  <Layer name="Base">
    <State name="A"><Clip length="0.1"><Event time="0.05" call="Mark" int="1" /><Event time="0.06" call="Mark" int="2" /></Clip>
      <Transition to="B" when="Next" />
    </State>
    <State name="B"><Clip length="1"><Event time="0" call="Mark" int="3" /></Clip></State>
  </Layer>
</Controller>)");
  Object& figure = Figure("Animations/Test/Busy");
  auto& animator = figure.Require<Animator>();
  // The first event moves the animator on, which cuts off the second, raised in the same frame.
  std::vector<std::string> seen;
  // Turns false once the object is destroyed, which the plain reference `figure` could not tell.
  const Ref<Object> alive(&figure);
  figure.Require<EventLog>().onEvent = [&](EventLog&, const std::string& line) {
    // Copied to a local list, as the log's own list goes away with the figure.
    seen.push_back(line);
    if (line == "Mark(1)") animator.Play("B");
    if (line == "Mark(3)") figure.Destroy();
  };
  // One frame of 0.08 passes both events of A, at 0.05 and 0.06, so both are due together.
  // Mark(3), at time 0 of B, is not raised within this frame but in one of the next.
  Step(1, 0.08f);
  EXPECT_THAT(seen, ElementsAre("Mark(1)"));
  Step(3);
  EXPECT_THAT(seen, ElementsAre("Mark(1)", "Mark(3)"));
  EXPECT_FALSE(alive);
}

TEST_F(AnimatorTest, ZeroWeightLayersBlendsAndCutOffStatesRaiseNoExtraEvents) {
  AddFile("Animations/Test/Rules.xml", R"(
<Controller>
  <Parameter name="Speed" type="float" default="0.5" />
  <Parameter name="Stop" type="trigger" />
  <Layer name="Base">
    <State name="Walk" blend="Speed">
      <Motion at="0"><Clip length="1" loop="true"><Event time="0.25" call="Mark" int="1" /></Clip></Motion>
      <Motion at="1"><Clip length="1" loop="true"><Event time="0.25" call="Mark" int="2" /></Clip></Motion>
      <Transition to="Still" when="Stop" duration="0.5" />
    </State>
    <State name="Still"><Clip length="1" loop="true" /></State>
  </Layer>
  <Layer name="Overlay" weight="0">
    <State name="Flinch"><Clip length="0.5" loop="true"><Event time="0.1" call="Hit" /></Clip></State>
  </Layer>
</Controller>)");
  Object& figure = Figure("Animations/Test/Rules");
  auto& animator = figure.Require<Animator>();
  // At 0.8 the second motion, placed at 1, weighs more than the first, placed at 0. Both clips
  // have an event at 0.25, so a blend that raised events for each motion would log two marks per
  // pass.
  animator.SetFloat("Speed", 0.8f);
  StepFor(1.1f);
  // One per pass, from the heavier motion only, and nothing from the layer of weight 0.
  EXPECT_THAT(Seen(figure), ElementsAre("Mark(2)"));
  animator.SetTrigger("Stop");
  StepFor(0.3f);  // Past 1.25, while Walk fades out after being cut off.
  EXPECT_THAT(Seen(figure), ElementsAre("Mark(2)"));
  animator.SetLayerWeight(1, 1);
  // Flinch loops every 0.5, so this span holds its event once wherever in the loop the layer
  // stands.
  StepFor(0.5f);
  EXPECT_THAT(Seen(figure), ElementsAre("Mark(2)", "Hit"));
}

// ---- Controllers

constexpr std::string_view kActions = R"(
<Controller>
  <Parameter name="OnHurt" type="trigger" />
  <Parameter name="Cancel" type="trigger" />
  <Parameter name="ActionID" type="int" />
  <Parameter name="isAim" type="bool" />
  <Parameter name="PatrolSpeed" type="float" default="1" />
  <Layer name="Base" default="Idle">
    <AnyState><Transition to="Hurt" when="OnHurt" /></AnyState>
    <State name="Idle"><Clip length="1" loop="true" /><Hook class="Journal" label="idle" />
      <Transition to="Walk" when="ActionID == 4, not isAim" />
    </State>
    <State name="Walk" speedParameter="PatrolSpeed"><Clip length="1" loop="true" /><Hook class="Journal" label="walk" /></State>
    <State name="Hurt"><Clip length="0.5" /><Hook class="Journal" label="hurt" />
      <Transition to="Idle" exitTime="1" />
    </State>
    <Substates name="SnipeActions">
      <State name="SnipeStand"><Clip length="1" /></State>
    </Substates>
  </Layer>
  <Layer name="Arms">
    <State name="Rest"><Clip length="1" loop="true" /><Transition to="Flinch" when="OnHurt" /></State>
    <State name="Flinch"><Clip length="1" /></State>
  </Layer>
</Controller>)";

TEST_F(AnimatorTest, TriggersLatchUntilATransitionTakesThemAndEveryLayerSeesThem) {
  AddFile("Animations/Test/Actions.xml", std::string(kActions));
  auto& animator = Figure("Animations/Test/Actions").Require<Animator>();
  animator.SetTrigger("Cancel");
  // The controller has no such parameter: setting it is harmless, and reading it below gives 0.
  animator.SetTrigger("Nonsense");
  animator.SetInt("ActionID", 4);
  // The way to Walk needs ActionID == 4 and isAim false. With isAim true the second condition
  // fails and Idle stays.
  animator.SetBool("isAim", true);
  StepFor(0.5f);
  EXPECT_EQ(animator.CurrentState().name, "Idle");
  EXPECT_TRUE(animator.GetBool("Cancel"));  // Nothing tests it, so it stays set.
  // A comparison does not use up an int as a transition uses up a trigger.
  EXPECT_EQ(animator.GetInt("ActionID"), 4);
  EXPECT_EQ(animator.GetInt("Nonsense"), 0);

  animator.SetTrigger("OnHurt");
  Step();
  // Both layers wait for OnHurt, the base through its any-state transition and the arms from Rest.
  // The trigger may be cleared only after every layer has looked at it, or the second would miss
  // it.
  EXPECT_EQ(animator.CurrentState(0).name, "Hurt");
  EXPECT_EQ(animator.CurrentState(1).name, "Flinch");
  EXPECT_FALSE(animator.GetBool("OnHurt"));
  // Hurt lasts 0.5 and leaves at exit time 1, its full length, so 0.6 is enough to be back in
  // Idle.
  StepFor(0.6f);
  EXPECT_EQ(animator.CurrentState(0).name, "Idle");
}

TEST_F(AnimatorTest, PlayingTheCurrentStateKeepsItsTimeAndDottedNamesReachGroups) {
  AddFile("Animations/Test/Actions.xml", std::string(kActions));
  auto& animator = Figure("Animations/Test/Actions").Require<Animator>();
  animator.Play("Walk");
  StepFor(0.5f);
  // Without a start time, playing the state that already runs leaves it alone, so game code may
  // ask for it again each frame. An explicit time, as with the 0 below, does restart it.
  animator.Play("Walk");
  Step();
  EXPECT_GT(animator.CurrentState().normalizedTime, 0.5f);
  animator.Play("Walk", Animator::kAnyLayer, 0);
  EXPECT_EQ(animator.CurrentState().normalizedTime, 0);

  animator.speed = 0;
  StepFor(0.5f);
  EXPECT_EQ(animator.CurrentState().normalizedTime, 0);
  animator.speed = 1;
  // The state's speed parameter multiplies its clock: 0.25 seconds at speed 2 is half of the clip
  // of length 1. The tolerance leaves room for the span being made of whole frames.
  animator.SetFloat("PatrolSpeed", 2);
  StepFor(0.25f);
  EXPECT_NEAR(animator.CurrentState().normalizedTime, 0.5f, 0.04f);

  animator.CrossFade("SnipeActions.SnipeStand", 0.2f);
  // The target is the current state as soon as the fade begins, before any frame is stepped.
  EXPECT_EQ(animator.CurrentState().name, "SnipeActions.SnipeStand");
  EXPECT_TRUE(animator.IsInTransition());
  animator.Play("SnipeStand");  // The last part alone, as it is unique.
  EXPECT_EQ(animator.CurrentState().name, "SnipeActions.SnipeStand");
}

TEST_F(AnimatorTest, HooksSeeUnwrappedTimeAndExitWhenCutOff) {
  AddFile("Animations/Test/Actions.xml", std::string(kActions));
  auto& animator = Figure("Animations/Test/Actions").Require<Animator>();
  // Two and a half passes of Idle's clip of length 1. A wrapped time would read about 0.5 here.
  StepFor(2.5f);
  EXPECT_GT(animator.Hooks<Journal>().at(0)->lastUpdate, 2.4f);
  animator.SetTrigger("OnHurt");
  // Takes the transition first, so that the 0.25 seconds after it are spent in Hurt: half of its
  // clip of 0.5, hence an exit at 0.5.
  Step();
  StepFor(0.25f);
  // Cuts Hurt off before its exit time. No step follows, so the journal shows that the exit is
  // called at once, while Walk's enter is not in it yet.
  animator.Play("Walk");
  EXPECT_THAT(hookJournal, ElementsAre("idle.enter@0.00", testing::StartsWith("idle.exit@2.5"),
                                       "hurt.enter@0.00", testing::StartsWith("hurt.exit@0.5")));
  // One hook for each of the three states that declare one, whether or not the state was ever
  // entered.
  EXPECT_EQ(animator.Hooks<Journal>().size(), 3u);
}

TEST_F(AnimatorTest, BrokenControllersNameTheFileAndLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"(<Controller>
<Layer name="Base"><State name="A"><Clip length="1" />
<Transition to="B" when="Missing" /></State></Layer></Controller>)",
       "Broken.xml:3:"},
      {R"(<Controller>
<Layer name="Base"><State name="A"><Clip length="1" />
<Transition to="Nowhere" exitTime="1" /></State></Layer></Controller>)",
       "Broken.xml:3:"},
      {R"(<Controller><Layer name="Base"><State name="A">
<Clip length="1"><Position path="Arm" keys="0: 1 2" /></Clip></State></Layer></Controller>)",
       "Broken.xml:2:"},
      {R"(<Controller><Layer name="Base"><State name="A">
<Hook class="NoSuchHook" /></State></Layer></Controller>)",
       "Broken.xml:2:"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // Each case has a folder of its own, while the file is Broken.xml throughout, as the expected
    // messages require.
    const std::string path = fmt::format("Animations/Test{}/Broken", i);
    AddFile(path + ".xml", cases[i].first);
    try {
      AnimatorController::Load(path);
      // Records the failure without throwing, so the remaining cases still run.
      ADD_FAILURE() << "case " << i << " loaded";
    } catch (const ContentError& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr(cases[i].second)) << "case " << i;
    }
  }
}

// ---- Poses

TEST_F(AnimatorTest, ClipsMoveBonesAndReflectedFieldsAndMasksKeepLayersApart) {
  AddFile("Animations/Test/Pose.xml", R"(
<Controller>
  <Layer name="Base">
    <State name="Only"><Clip length="1">
      <Position path="Hips" curve="linear" keys="0: 0 1 0, 1: 0 1 2" />
      <Rotation path="Hips/Arm" curve="linear" keys="0: 0, 1: 0 90 0" />
      <Field component="EventLog" field="glow" keys="0: 0, 1: 4" />
      <Field component="EventLog" field="tint" curve="step" keys="0: #ff0000, 0.5: 0 0 1 1" />
    </Clip></State>
  </Layer>
  <Layer name="Arm" mask="Hips/Arm">
    <State name="Raise"><Clip length="1"><Rotation path="Hips/Arm" keys="0: -90 0 0" /><Position path="Hips" keys="0: 5" /></Clip></State>
  </Layer>
</Controller>)");
  Object& figure = Figure("Animations/Test/Pose");
  auto& animator = figure.Require<Animator>();
  // Silences the arm layer first, so that the base clip's own values can be read on the arm.
  animator.SetLayerWeight(1, 0);
  // Ten frames to the middle of the clip. Linear tracks are halfway: 1 of 2 for the hips' z, 45 of
  // 90 degrees for the arm, 2 of 4 for glow. The tint is a step track and jumps to blue with its
  // key at 0.5.
  StepFor(0.5f, 0.05f);
  const auto& log = figure.Require<EventLog>();
  Object& hips = *figure.Find("Hips");
  EXPECT_NEAR(hips.LocalPosition().z, 1, 0.01f);
  EXPECT_NEAR(hips.LocalPosition().y, 1, 0.01f);
  EXPECT_NEAR(figure.Find("Hips/Arm")->LocalEuler().y, 45, 0.5f);
  EXPECT_NEAR(log.glow, 2, 0.05f);
  // The outer parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(log.tint, (Color{0, 0, 1, 1}));

  animator.SetLayerWeight(1, 1);
  Step();
  // The arm layer turns the arm only; its hips key is outside its mask.
  EXPECT_NEAR(hips.LocalPosition().y, 1, 0.01f);
  // The layer's key of -90 degrees reads back as 270.
  EXPECT_NEAR(figure.Find("Hips/Arm")->LocalEuler().x, 270, 0.5f);
}

TEST_F(AnimatorTest, APlaneBlendOnXAndZPicksTheMotionAtThePoint) {
  AddFile("Animations/Test/Move.xml", R"(
<Controller>
  <Parameter name="X" type="float" />
  <Parameter name="Z" type="float" />
  <Layer name="Base">
    <State name="Move" blend="X Z">
      <Motion at="0 0"><Clip length="1" loop="true"><Position path="Hips" keys="0: 0" /></Clip></Motion>
      <Motion at="0 1"><Clip length="1" loop="true"><Position path="Hips" keys="0: 0 0 1" /></Clip></Motion>
      <Motion at="1 0"><Clip length="1" loop="true"><Position path="Hips" keys="0: 1 0 0" /></Clip></Motion>
    </State>
  </Layer>
</Controller>)");
  Object& figure = Figure("Animations/Test/Move");
  auto& animator = figure.Require<Animator>();
  // Puts the point (1, 0) exactly on the third motion, which must then have all the weight.
  animator.SetFloat("X", 1);
  Step();
  EXPECT_NEAR(Distance(figure.Find("Hips")->LocalPosition(), Vec3(1, 0, 0)), 0, 1e-4f);
  // The point (0.5, 0.5) is equally far from the motions on the two axes, so x and z must come out
  // equal. The lower bound of 0.2 leaves the motion at the origin free to take a share.
  animator.SetFloat("X", 0.5f);
  animator.SetFloat("Z", 0.5f);
  Step();
  const Vec3 between = figure.Find("Hips")->LocalPosition();
  EXPECT_NEAR(between.x, between.z, 1e-4f);
  EXPECT_GT(between.x, 0.2f);
}

TEST_F(AnimatorTest, RootMotionIsGivenToTheCallerOrAppliedAcrossLoops) {
  // A position track without a path moves the figure itself, here 2 forward per pass of one
  // second.
  OneClip("Animations/Test/Charge",
          R"(<Clip length="1" loop="true"><Position curve="linear" keys="0: 0, 1: 0 0 2" /></Clip>)");
  Object& given = Figure("Animations/Test/Charge", R"(rootMotion="Give")");
  Object& applied = Figure("Animations/Test/Charge", R"(rootMotion="Apply")");
  // Turned a quarter about Y, so the clip's forward motion shows up along the world's x axis.
  applied.SetEulerAngles({0, 90, 0});
  Step(1, 0.1f);
  EXPECT_NEAR(given.Require<Animator>().DeltaPosition().z, 0.2f, 1e-4f);
  // With "Give" the motion is reported to the caller, and the object itself stays where it was.
  EXPECT_EQ(given.Position(), Vec3(0));
  // Together with the first frame, 25 frames of 0.1 make 2.5 passes, and 2.5 times 2 is 5. The
  // clip's position returns to 0 at each loop, so a plain difference between frames would throw
  // the figure back by 2 there.
  Step(24, 0.1f);
  EXPECT_NEAR(applied.Position().x, 5, 0.01f);
  EXPECT_NEAR(applied.Position().z, 0, 0.01f);
}

// ---- Aim

TEST_F(AnimatorTest, TheAimSolverTurnsItsBoneAndRunsItsHooksAtWeightZero) {
  Object& figure = Make(R"(
<Object name="Shooter">
  <AimSolver bone="@Arm" target="@Target" />
  <Object name="Arm" />
  <Object name="Target" position="5 0 0" />
</Object>)");
  auto& solver = figure.Require<AimSolver>();
  int before = 0, after = 0;
  solver.beforeUpdate.Subscribe(*this, [&] { ++before; });
  solver.afterUpdate.Subscribe(*this, [&] { ++after; });
  Step(2);
  EXPECT_EQ(before, 2);
  EXPECT_EQ(after, 2);
  // The solver starts at weight 0: its hooks have run in both frames, yet the bone still faces
  // forward.
  EXPECT_NEAR(Distance(figure.Find("Arm")->Forward(), kForward), 0, 1e-5f);
  solver.weight = 1;
  Step();
  EXPECT_NEAR(Distance(figure.Find("Arm")->Forward(), kRight), 0, 1e-4f);
}

TEST_F(AnimatorTest, TheReachSolverPutsTheHandOnItsTargetWithTheElbowBentItsWay) {
  // An arm hanging from the shoulder, two bones of 0.3; the target in front, within reach and out of it.
  Object& figure = Make(R"(
<Object name="Figure">
  <ReachSolver upper="@Arm" lower="@Elbow" end="@Hand" target="@Target" bend="0 -1 0" />
  <Object name="Arm"><Object name="Elbow" position="0 -0.3 0"><Object name="Hand" position="0 -0.3 0" /></Object></Object>
  <Object name="Target" position="0 0 0.4" rotation="0 90 0" />
</Object>)");
  auto& solver = figure.Require<ReachSolver>();
  Object& elbow = *figure.Find("Arm/Elbow");
  Object& hand = *figure.Find("Arm/Elbow/Hand");
  Object& target = *figure.Find("Target");
  // `handAt` is where the hand must end, which differs from the goal when the goal is too far or
  // the weight is 0.
  struct Case {
    Vec3 goal;
    float weight;
    Vec3 handAt;
  };
  // The two bones reach 0.3 + 0.3 = 0.6. The goal at distance 2 therefore leaves the hand at 0.6
  // on the line towards it, while the second goal, about 0.37 away, is reached exactly.
  const Case cases[] = {
      {{0, 0, 0.4f}, 1, {0, 0, 0.4f}},  // reached, bent
      {{0.2f, 0.1f, 0.3f}, 1, {0.2f, 0.1f, 0.3f}},
      {{0, 0, 2}, 1, {0, 0, 0.6f}},      // out of reach: the arm straight towards it
      {{0, 0, 0.4f}, 0, {0, -0.6f, 0}},  // weight 0 keeps the clip's pose
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(fmt::format("goal {} {} {} at {}", each.goal.x, each.goal.y, each.goal.z, each.weight));
    // No clip poses this arm, so nothing else undoes the previous solution. Without the reset the
    // case of weight 0 would find the arm as the case before left it.
    figure.Find("Arm")->SetLocalRotation(Quat(1, 0, 0, 0));
    elbow.SetLocalRotation(Quat(1, 0, 0, 0));
    hand.SetLocalRotation(Quat(1, 0, 0, 0));
    target.SetLocalPosition(each.goal);
    solver.weight = each.weight;
    Step();
    EXPECT_NEAR(Distance(hand.Position(), each.handAt), 0, 1e-3f);
    // The bones keep their lengths, and a bent elbow drops below the line to the hand.
    EXPECT_NEAR(Distance(figure.Find("Arm")->Position(), elbow.Position()), 0.3f, 1e-4f);
    EXPECT_NEAR(Distance(elbow.Position(), hand.Position()), 0.3f, 1e-4f);
    // A straight arm has no elbow offset to measure, so goals at or close to full reach are left
    // out.
    if (each.weight > 0 && Length(each.goal) < 0.59f) {
      const Vec3 line = Normalized(hand.Position());
      // The shoulder is at the origin, so removing the part along the line leaves the elbow's
      // distance from it. For the goal at 0.4 the elbow sits 0.2 along the line and drops by the
      // root of 0.09 - 0.04, about 0.22.
      const Vec3 off = elbow.Position() - line * glm::dot(elbow.Position(), line);
      EXPECT_LT(off.y, -0.05f);
      // The hand takes over the target's direction as well as its place; the target is turned a
      // quarter about Y.
      EXPECT_NEAR(Distance(hand.Forward(), target.Forward()), 0, 1e-3f);
    }
  }
}

// ---- Repeatable runs

TEST_F(AnimatorTest, TwoRunsOfOneSeedEndInTheSameState) {
  auto play = [&] {
    AddFile("Animations/Test/Loop.xml", R"(
<Controller>
  <Parameter name="Next" type="trigger" />
  <Layer name="Base">
    <State name="A"><Clip length="0.3" loop="true"><Rotation path="Hips/Arm" keys="0: 0, 0.15: 0 40 0, 0.3: 0" />
      <Event time="0.2" call="Mark" int="1" /></Clip>
      <Transition to="B" when="Next" duration="0.5" /></State>
    <State name="B"><Clip length="0.4"><Position path="Hips" keys="0: 0, 0.4: 1" /><Event time="0.4" call="Mark" int="2" /></Clip>
      <Transition to="A" exitTime="1" duration="0.2" /></State>
  </Layer>
</Controller>)");
    Object& figure = Figure("Animations/Test/Loop");
    auto& animator = figure.Require<Animator>();
    figure.Require<EventLog>().onEvent = [&](EventLog&, const std::string& line) {
      // The event sets the trigger that leaves its own state, and B returns to A by exit time, so
      // the run keeps going round through fades and events.
      if (line == "Mark(1)") animator.SetTrigger("Next");
    };
    // Every seventh frame, the first included, is a long one. The uneven times make frames cut
    // clips and fades at changing places, in the same pattern in both runs.
    for (int frame = 0; frame < 300; ++frame) Step(1, frame % 7 == 0 ? 0.09f : 1 / 60.f);
    // fmt prints a float with as many digits as it takes to read back the same value, so equal
    // texts mean equal floats, not merely close ones.
    return fmt::format("{} {} {} {} {}", animator.CurrentState().name, animator.CurrentState().normalizedTime,
                       figure.Find("Hips")->LocalPosition().x, figure.Find("Hips/Arm")->LocalEuler().y,
                       Seen(figure).size());
  };
  const std::string first = play();
  // What `play` returned is plain text, so nothing of the first run's figure is needed after the
  // restart.
  Restart();
  EXPECT_EQ(play(), first);
}

}  // namespace
}  // namespace Engine
