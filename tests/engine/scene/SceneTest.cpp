/*
 * Loads scenes from XML written by the fixture and follows the life of their objects through one
 * shared event list. Markers log their own creation, enabling, first frame and destruction, and a
 * subscriber adds the moment a scene is reported as loaded. The direct load is finished when the
 * call returns, while asynchronous loads need frames to be stepped and report through a SceneLoad
 * object. The later tests cover a load that is held back, replaced by a newer one, or unable to
 * read its scene.
 */
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Scenes.h"
#include "support/RunTest.h"

namespace Engine {
namespace {

using testing::ElementsAre;

std::vector<std::string> events;

class Marker : public Component {
 public:
  static void Reflect(Schema<Marker>& schema) { schema.Field("label", &Marker::label); }

  std::string label;

 private:
  // The label is already in the message here, so fields read from the XML must be set before
  // OnCreate.
  void OnCreate() override { events.push_back(label + " created"); }
  void OnEnable() override { events.push_back(label + " enabled"); }
  void OnFirstFrame() override { events.push_back(label + " first frame"); }
  void OnDestroy() override { events.push_back(label + " destroyed"); }
};
REGISTER_COMPONENT(Marker);

class SceneTest : public Testing::RunTest {
 protected:
  SceneTest() {
    events.clear();
    AddFile("Scenes/Yard.xml", R"(
<Scene>
  <Object name="Gate"><Marker label="gate" /></Object>
  <Object name="Guard" tag="Enemy"><Marker label="guard" /><Lookout partner="@Gate" /></Object>
</Scene>)");
    AddFile("Scenes/Cellar.xml",
            R"(<Scene><Object name="Barrel"><Marker label="barrel" /></Object></Scene>)");
    Scenes::Loaded().Subscribe(*this, [](const std::string& name) { events.push_back("loaded " + name); });
  }
};

// Only here to show a reference from one top object of a scene to another.
class Lookout : public Component {
 public:
  static void Reflect(Schema<Lookout>& schema) { schema.Field("partner", &Lookout::partner); }
  Ref<Marker> partner;
};
REGISTER_COMPONENT(Lookout);

TEST_F(SceneTest, LoadingCreatesAndEnablesEverythingThenRaisesLoadedBeforeTheFirstFrame) {
  EXPECT_TRUE(Scenes::Exists("Yard"));
  EXPECT_FALSE(Scenes::Exists("Moon"));
  // Every object of the scene is created before the first is enabled, so an OnEnable can count on
  // the others being there.
  Scenes::Load("Yard");
  EXPECT_EQ(Scenes::ActiveName(), "Yard");
  EXPECT_THAT(events,
              ElementsAre("gate created", "guard created", "gate enabled", "guard enabled", "loaded Yard"));
  // "@Gate" names an object, but the field is a Ref<Marker>, so it leads to the Marker on that
  // object.
  EXPECT_EQ(FindObject("Guard")->Require<Lookout>().partner.Get(), &FindObject("Gate")->Require<Marker>());
  EXPECT_EQ(FindObjectWithTag("Enemy"), FindObject("Guard"));
  EXPECT_EQ(FindComponents<Marker>().size(), 2u);
  events.clear();
  Step();
  EXPECT_THAT(events, ElementsAre("gate first frame", "guard first frame"));
}

TEST_F(SceneTest, AnAsyncLoadReportsProgressAndWaitsForActivation) {
  Scenes::Load("Yard");
  FindObject("Gate")->KeepAcrossScenes();
  events.clear();
  std::shared_ptr<SceneLoad> load = Scenes::LoadAsync("Cellar");
  // Holds the load at progress 0.9 for as long as it is false. Meanwhile Yard stays active and its
  // objects get their first frames.
  load->allowActivation = false;
  Step(5);
  EXPECT_FALSE(load->isDone);
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_EQ(Scenes::ActiveName(), "Yard");
  EXPECT_THAT(events, ElementsAre("gate first frame", "guard first frame"));
  events.clear();
  load->allowActivation = true;
  // The whole switch fits in one frame: the old scene's guard goes, the barrel is created and
  // enabled, Loaded is raised, and the barrel gets its first frame. The gate was kept, so no "gate
  // destroyed" appears.
  Step();
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(load->progress, 1);
  EXPECT_EQ(Scenes::ActiveName(), "Cellar");
  EXPECT_THAT(events, ElementsAre("guard destroyed", "barrel created", "barrel enabled", "loaded Cellar",
                                  "barrel first frame"));
  EXPECT_NE(FindObject("Gate"), nullptr);
}

TEST_F(SceneTest, ANewerLoadTakesThePlaceOfOneUnderWay) {
  std::shared_ptr<SceneLoad> first = Scenes::LoadAsync("Yard");
  Step();
  std::shared_ptr<SceneLoad> second = Scenes::LoadAsync("Cellar");
  Step(3);
  // The replaced load is not marked as done, so code waiting for its isDone would go on waiting.
  EXPECT_FALSE(first->isDone);
  EXPECT_TRUE(second->isDone);
  EXPECT_EQ(Scenes::ActiveName(), "Cellar");
  EXPECT_EQ(FindObject("Gate"), nullptr);
}

// A scene that cannot be read ends its load with the reason; the scene in place goes on as if nothing
// happened.
TEST_F(SceneTest, AnAsyncLoadThatCannotReadItsSceneEndsWithTheReasonAndKeepsTheCurrentScene) {
  // Attic exists but leaves its tags unclosed, and Moon has no file at all; both must end the same
  // way.
  AddFile("Scenes/Attic.xml", "<Scene>\n<Object name=\"Trunk\"><Marker label=\"trunk\" />\n");
  for (const char* broken : {"Attic", "Moon"}) {
    SCOPED_TRACE(broken);
    // Loaded again in each round, because the round before ended in Cellar.
    Scenes::Load("Yard");
    events.clear();
    std::shared_ptr<SceneLoad> load = Scenes::LoadAsync(broken);
    Step(3);
    EXPECT_TRUE(load->isDone);
    EXPECT_THAT(load->error, testing::HasSubstr(fmt::format("Scenes/{}.xml", broken)));
    EXPECT_EQ(Scenes::ActiveName(), "Yard");
    EXPECT_NE(FindObject("Guard"), nullptr);
    EXPECT_THAT(events, ElementsAre("gate first frame", "guard first frame"));
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr(broken)));
    // The next load is not held up by the failed one.
    Scenes::LoadAsync("Cellar");
    Step(3);
    EXPECT_EQ(Scenes::ActiveName(), "Cellar");
  }
}

}  // namespace
}  // namespace Engine
