/*
 * Pins down the order in which the engine calls a component's hooks as objects are created,
 * switched on and off, stepped, destroyed and kept through a scene load. Recording components
 * append their calls to one shared list; a test typically builds objects from markup, acts on
 * them, then drains the list and compares it with the exact sequence expected. Callbacks on the
 * recorders let a test destroy, switch off or create objects in the middle of a call.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scenes.h"
#include "support/RunTest.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// One list for all recorders, so that calls on different objects keep their order relative to each
// other.
std::vector<std::string> journal;

// Writes each call it gets into the journal as "label.call", and lets a test act from inside any call.
class Recorder : public Component {
 public:
  static void Reflect(Schema<Recorder>& schema) {
    schema.Field("label", &Recorder::label).Handler("Ping", &Recorder::Ping);
  }

  std::string label;
  // These are absent from the schema, so tests set them in code on the finished copy. An empty one
  // is skipped.
  std::function<void(Recorder&)> onEnable, onFrame, onDisable, onPing;

  // The entry is written before the callback runs, here and in the hooks below, so whatever the
  // callback sets off appears after the call that caused it.
  void Ping() {
    Note("ping");
    if (onPing) onPing(*this);
  }

 private:
  // The label is read at the time of the call: a recorder that has not been given one yet writes
  // ".create".
  void Note(std::string_view call) { journal.push_back(fmt::format("{}.{}", label, call)); }
  // Fields are not set yet, so it has no label.
  void OnAttach() override { journal.push_back("attach"); }
  void OnCreate() override { Note("create"); }
  void OnEnable() override {
    Note("enable");
    if (onEnable) onEnable(*this);
  }
  void OnFirstFrame() override { Note("first"); }
  void OnFixedStep() override { Note("fixed"); }
  void OnFrame() override {
    Note("frame");
    if (onFrame) onFrame(*this);
  }
  void OnAfterFrame() override { Note("after"); }
  void OnDisable() override {
    Note("disable");
    if (onDisable) onDisable(*this);
  }
  void OnDestroy() override { Note("destroy"); }
};
REGISTER_COMPONENT(Recorder);

// Overrides no repeating call at all.
class Quiet : public Component {};
REGISTER_COMPONENT(Quiet);

class LifeCycleTest : public Testing::RunTest {
 protected:
  // The list outlives a single test, so entries left by the previous one are dropped here.
  LifeCycleTest() { journal.clear(); }

  // Returns the entries and leaves the list empty, so a check sees just what happened since the
  // last call. Tests also call it and ignore the result to discard the entries of their setup.
  std::vector<std::string> Journal() { return std::exchange(journal, {}); }

  // One fixed step to the frame.
  void Tick(int frames = 1) { Step(frames, Time::kFixedStep); }

  static Recorder& RecorderOf(Object& object) { return object.Require<Recorder>(); }
};

constexpr std::string_view kPair = R"(
<Object name="Parent">
  <Recorder label="parent" />
  <Object name="Child"><Recorder label="child" /></Object>
</Object>)";

TEST_F(LifeCycleTest, EverythingActivatedTogetherIsCreatedParentsFirstBeforeAnyIsEnabled) {
  Object& parent = Make(kPair);
  // The template's components were attached when it was read, and once more for the copy.
  EXPECT_THAT(Journal(), ElementsAre("attach", "attach", "attach", "attach", "parent.create", "child.create",
                                     "parent.enable", "child.enable"));
  // Each phase runs through the whole tree before the next begins: both first-frame calls, then
  // both fixed steps, both frames and both after-frames.
  Tick();
  EXPECT_THAT(Journal(), ElementsAre("parent.first", "child.first", "parent.fixed", "child.fixed",
                                     "parent.frame", "child.frame", "parent.after", "child.after"));
  // Destruction has two passes as well: the child is disabled before the parent is told of its
  // destruction.
  parent.DestroyNow();
  EXPECT_THAT(Journal(), ElementsAre("parent.disable", "child.disable", "parent.destroy", "child.destroy"));
}

TEST_F(LifeCycleTest, CreationWaitsForTheFirstActivationAndHooksFireOnlyOnARealChange) {
  Object& parent = Make(R"(
<Object name="Parent" active="false">
  <Recorder label="parent" />
  <Object name="Child" active="false"><Recorder label="child" /></Object>
</Object>)");
  Object& child = *parent.Find("Child");
  Journal();
  child.SetActive(true);  // Its parent is still off.
  EXPECT_THAT(Journal(), IsEmpty());
  parent.SetActive(true);
  EXPECT_THAT(Journal(), ElementsAre("parent.create", "child.create", "parent.enable", "child.enable"));
  // Both objects are already active, so setting the flag again must call nothing.
  parent.SetActive(true);
  child.SetActive(true);
  EXPECT_THAT(Journal(), IsEmpty());
  parent.SetActive(false);
  EXPECT_THAT(Journal(), ElementsAre("parent.disable", "child.disable"));
  // The child stopped running when its parent went off, so clearing its own flag calls nothing
  // now. The flag still counts: when the parent comes back on, the child stays off. Neither is
  // created a second time.
  child.SetActive(false);
  EXPECT_THAT(Journal(), IsEmpty());
  parent.SetActive(true);
  EXPECT_THAT(Journal(), ElementsAre("parent.enable"));
}

TEST_F(LifeCycleTest, ADisabledComponentIsCreatedButNotEnabledAndFirstFrameComesOnce) {
  Object& object = Make(R"(<Object name="Box"><Recorder label="box" enabled="false" /></Object>)");
  Recorder& recorder = RecorderOf(object);
  EXPECT_THAT(Journal(), ElementsAre("attach", "attach", "box.create"));
  Tick();
  EXPECT_THAT(Journal(), IsEmpty());
  // Enabling calls the enable hook, while the first-frame call comes with the next tick, ahead of
  // that tick's fixed step.
  recorder.SetEnabled(true);
  Tick();
  EXPECT_THAT(Journal(), ElementsAre("box.enable", "box.first", "box.fixed", "box.frame", "box.after"));
  // Going off and on between two frames gives one disable and one enable, but no second
  // first-frame call.
  recorder.SetEnabled(false);
  recorder.SetEnabled(true);
  Tick();
  EXPECT_THAT(Journal(), ElementsAre("box.disable", "box.enable", "box.fixed", "box.frame", "box.after"));
}

TEST_F(LifeCycleTest, OnlyCreatedComponentsAreToldOfTheirDestruction) {
  Object& object = Make(R"(<Object name="Box" active="false"><Recorder label="box" /></Object>)");
  Journal();
  Ref<Object> ref = &object;
  Ref<Recorder> recorder = &RecorderOf(object);
  // The object was never active, so its recorder was attached but not created. It therefore goes
  // without a disable or destroy call, and both refs still turn empty.
  object.DestroyNow();
  EXPECT_THAT(Journal(), IsEmpty());
  EXPECT_FALSE(ref);
  EXPECT_FALSE(recorder);
}

TEST_F(LifeCycleTest, DestroyWaitsForTheEndOfTheFrameAndStaleRefsReadAsNone) {
  Object& object = Make(kPair);
  Ref<Object> child = object.Find("Child");
  // The request comes in the middle of the frame phase, yet the child still gets its frame call
  // and both get their after-frame call before the tree is taken down.
  RecorderOf(object).onFrame = [](Recorder& self) { self.Owner().Destroy(); };
  Journal();
  Tick();
  EXPECT_THAT(Journal(), ElementsAre("parent.first", "child.first", "parent.fixed", "child.fixed",
                                     "parent.frame", "child.frame", "parent.after", "child.after",
                                     "parent.disable", "child.disable", "parent.destroy", "child.destroy"));
  EXPECT_FALSE(child);
  EXPECT_EQ(Stage().ChildCount(), 0);
}

TEST_F(LifeCycleTest, AHandlerMayDestroyItsOwnObjectAndCarryOn) {
  Object& page = Make(R"(
<Object name="Page">
  <Recorder label="page" />
  <Object name="Button"><Recorder label="button" /></Object>
</Object>)");
  Recorder& button = RecorderOf(*page.Find("Button"));
  button.onPing = [this, &page](Recorder& self) {
    // Destroys the button's parent, and so the button whose handler is running. The disable and
    // destroy calls for both happen inside this line, ahead of the entry written next.
    page.DestroyNow();
    // Still readable until the frame ends.
    journal.push_back(self.label + " carries on under " + self.Owner().Name());
    Make(R"(<Object name="Next"><Recorder label="next" /></Object>)");
  };
  Journal();
  // Send still reports that a handler was found, although the object it was sent to is destroyed
  // by the time it returns.
  EXPECT_TRUE(page.Find("Button")->Send("Ping"));
  EXPECT_THAT(Journal(), ElementsAre("button.ping", "page.disable", "button.disable", "page.destroy",
                                     "button.destroy", "button carries on under Button", "attach", "attach",
                                     "next.create", "next.enable"));
  // Once this frame has ended, the references to the page and its button must not be used any
  // more; just the object made inside the handler is left.
  Tick();
  EXPECT_EQ(Stage().ChildCount(), 1);
  EXPECT_EQ(Stage().Child(0).Name(), "Next");
}

TEST_F(LifeCycleTest, HandlersMayChangeTheTreeWhileItIsWalked) {
  Object& first = Make(R"(<Object name="First"><Recorder label="first" /></Object>)");
  Object& second = Make(R"(<Object name="Second"><Recorder label="second" /></Object>)");
  Object& third = Make(R"(<Object name="Third"><Recorder label="third" /></Object>)");
  // Uses up the three first-frame calls, so that they don't show in the sequences below.
  Tick();
  // The first destroys the second at once, switches off the third and adds a new object; none of it is
  // called again this frame except what is still running.
  RecorderOf(first).onFrame = [&](Recorder&) {
    second.DestroyNow();
    third.SetActive(false);
    Make(R"(<Object name="Fourth"><Recorder label="fourth" /></Object>)");
    RecorderOf(first).onFrame = nullptr;
  };
  Journal();
  Tick();
  // The second and third have their fixed step because that phase was over before the first's
  // frame call changed the tree. After that they get no frame or after-frame call, and the fourth,
  // though created and enabled at once, gets none until the next tick.
  EXPECT_THAT(Journal(), ElementsAre("first.fixed", "second.fixed", "third.fixed", "first.frame",
                                     "second.disable", "second.destroy", "third.disable", "attach", "attach",
                                     "fourth.create", "fourth.enable", "first.after"));
  Tick();
  // The newcomer's first-frame call precedes every fixed step, even that of the older object; from
  // then on it takes its turn after the first.
  EXPECT_THAT(Journal(), ElementsAre("fourth.first", "first.fixed", "fourth.fixed", "first.frame",
                                     "fourth.frame", "first.after", "fourth.after"));
}

TEST_F(LifeCycleTest, AComponentThatSwitchesItsObjectOffWhileBeingEnabledEndsDisabled) {
  Object& object = Make(R"(<Object name="Box" active="false"><Recorder label="box" /></Object>)");
  // Switches the object off from within its own enable call. The disable must follow that enable,
  // and the component must not be left running once the outer activation returns.
  RecorderOf(object).onEnable = [](Recorder& self) { self.Owner().SetActive(false); };
  Journal();
  object.SetActive(true);
  EXPECT_THAT(Journal(), ElementsAre("box.create", "box.enable", "box.disable"));
  EXPECT_FALSE(RecorderOf(object).IsRunning());
}

TEST_F(LifeCycleTest, ComponentsAddedAndRemovedByCodeRunTheirCallsAtOnce) {
  Object& object = Object::Create("Box");
  // The object is already active, so attach, create and enable all run inside Add. The label is
  // assigned a line later, which is why those entries have an empty one.
  Recorder& recorder = object.Add<Recorder>();
  recorder.label = "late";
  object.Add<Quiet>();
  EXPECT_THAT(Journal(), ElementsAre("attach", ".create", ".enable"));
  Tick();
  EXPECT_THAT(Journal(), ElementsAre("late.first", "late.fixed", "late.frame", "late.after"));
  // Removal disables and destroys the component at once, without waiting for the frame to end, and
  // leaves the object and its other component in place.
  recorder.Remove();
  EXPECT_THAT(Journal(), ElementsAre("late.disable", "late.destroy"));
  EXPECT_EQ(object.Get<Recorder>(), nullptr);
  Tick(3);
  EXPECT_THAT(Journal(), IsEmpty());
  EXPECT_NE(object.Get<Quiet>(), nullptr);
}

// A run-long manager asks for itself while its template is being copied, before anyone could rename it.
class SelfFinder : public Component {
 public:
  bool foundItself = false;
  std::string nameWhenCreated;

 private:
  // Both results are taken during creation and kept in fields, because a lookup made by the test
  // afterwards would not show whether the component could be found this early.
  void OnCreate() override {
    foundItself = FindComponent<SelfFinder>() == this;
    nameWhenCreated = Owner().Name();
  }
};
REGISTER_COMPONENT(SelfFinder);

TEST_F(LifeCycleTest, AComponentBeingCreatedIsAlreadyFoundInTheWorld) {
  AddFile("Tests/Manager.xml", R"(<Object name="Manager"><SelfFinder /></Object>)");
  Object& manager = Instantiate("Tests/Manager");
  // The new name comes after Instantiate has returned, by which time creation has run, so the name
  // recorded is still the template's.
  manager.SetName("(singleton) Manager");
  EXPECT_TRUE(manager.Require<SelfFinder>().foundItself);
  EXPECT_EQ(manager.Require<SelfFinder>().nameWhenCreated, "Manager");
}

TEST_F(LifeCycleTest, ObjectsKeptAcrossScenesSurviveALoadAndOthersAreDestroyed) {
  AddFile("Scenes/Empty.xml", "<Scene />");
  Object& kept = Make(R"(<Object name="Kept"><Recorder label="kept" /></Object>)");
  Object& lost = Make(R"(<Object name="Lost"><Recorder label="lost" /></Object>)");
  // The plain reference is of no use after the load, so the ref is what shows that the object is
  // gone.
  Ref<Object> lostRef = &lost;
  kept.KeepAcrossScenes();
  Journal();
  Scenes::Load("Empty");
  // The kept object has no entries at all: it is not disabled and enabled again on the way. The
  // address compared below shows that it is the same object and not a copy.
  EXPECT_THAT(Journal(), ElementsAre("lost.disable", "lost.destroy"));
  EXPECT_FALSE(lostRef);
  EXPECT_EQ(FindObject("Kept"), &kept);
}

}  // namespace
}  // namespace Engine
