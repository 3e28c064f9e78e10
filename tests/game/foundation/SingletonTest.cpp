/*
 * Checks the life of a manager served by Singleton: made from a template on request, found in a
 * scene, destroyed, and asked for while the run ends. The fixture supplies a ProbeManager template
 * and two scenes, one of which holds a placed ProbeManager. The probe records what happens to it
 * in its own fields, while LastWord leaves its findings in statics, because the object itself is
 * gone when they are checked.
 */
#include "engine/scene/Scenes.h"
#include "game/foundation/Singleton.h"
#include "support/RunTest.h"

namespace {

// Asks for itself while its template is being copied, as a manager whose creation reaches code that uses it.
class ProbeManager : public Singleton<ProbeManager> {
 public:
  ProbeManager* seenWhileCreated = nullptr;
  int inits = 0;
  void Init() override { ++inits; }

 private:
  void OnCreate() override { seenWhileCreated = Instance(); }
};
REGISTER_COMPONENT(ProbeManager);

// Asks for the probe as the run is torn down.
class LastWord : public Component {
 public:
  static inline bool asked = false;
  // Starts as a pointer that is neither null nor real and is only ever compared, so a null at the
  // end proves that OnDestroy stored it.
  static inline ProbeManager* answer = reinterpret_cast<ProbeManager*>(1);

 private:
  void OnDestroy() override {
    asked = true;
    answer = ProbeManager::Instance();
  }
};
REGISTER_COMPONENT(LastWord);

// Registered like the probe, but the fixture adds no NoTemplateManager.xml, so a request has
// nothing to copy.
class NoTemplateManager : public Singleton<NoTemplateManager> {};
REGISTER_COMPONENT(NoTemplateManager);

class SingletonTest : public Testing::RunTest {
 protected:
  SingletonTest() {
    AddFile("ProbeManager.xml", R"(<Object name="ProbeManager"><ProbeManager /></Object>)");
    AddFile("Scenes/Empty.xml", "<Scene />");
    AddFile("Scenes/WithProbe.xml", R"(<Scene><Object name="Placed"><ProbeManager /></Object></Scene>)");
  }
};

TEST_F(SingletonTest, IsMadeOnceFromItsTemplateAndKeptAcrossScenes) {
  ProbeManager* first = ProbeManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Owner().Name(), "(singleton) ProbeManager");
  EXPECT_EQ(first->inits, 1);
  Engine::Scenes::Load("Empty");
  Step();
  EXPECT_EQ(ProbeManager::Instance(), first);
  EXPECT_EQ(Engine::FindComponents<ProbeManager>().size(), 1u);
}

TEST_F(SingletonTest, CreationThatAsksForItselfGetsTheHalfMadeOne) {
  ProbeManager* made = ProbeManager::Instance();
  ASSERT_NE(made, nullptr);
  // OnCreate runs inside the outer Instance() call. A nested request that began creation again
  // would copy the template without end, or leave a second probe for the count below to find.
  EXPECT_EQ(made->seenWhileCreated, made);
  EXPECT_EQ(made->inits, 1);
  EXPECT_EQ(Engine::FindComponents<ProbeManager>().size(), 1u);
}

TEST_F(SingletonTest, DestroyingItLetsTheNextRequestMakeAnother) {
  ProbeManager* first = ProbeManager::Instance();
  ProbeManager::DestorySingleton();
  ProbeManager* second = ProbeManager::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(Engine::Ref<ProbeManager>(first).Get(), second);
  Step();
  EXPECT_EQ(Engine::FindComponents<ProbeManager>().size(), 1u);
}

TEST_F(SingletonTest, OneFoundInTheSceneIsTakenAndGoesWithIt) {
  Engine::Scenes::Load("WithProbe");
  ProbeManager* placed = ProbeManager::Instance();
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->Owner().Name(), "Placed");
  // A placed manager is adopted without Init, whereas one made from the template has had it once.
  EXPECT_EQ(placed->inits, 0);
  Engine::Scenes::Load("Empty");
  Step();
  // The template is still there, yet no replacement is made: losing an adopted manager with its
  // scene differs from DestorySingleton, after which the next request makes another.
  EXPECT_EQ(ProbeManager::Instance(), nullptr);
  EXPECT_TRUE(Engine::FindComponents<ProbeManager>().empty());
}

TEST_F(SingletonTest, AnswersNoneAsTheRunEnds) {
  ASSERT_NE(ProbeManager::Instance(), nullptr);
  Make(R"(<Object name="Witness"><LastWord /></Object>)").KeepAcrossScenes();
  LastWord::asked = false;
  Restart();
  EXPECT_TRUE(LastWord::asked);
  EXPECT_EQ(LastWord::answer, nullptr);
  // The new run starts afresh.
  EXPECT_NE(ProbeManager::Instance(), nullptr);
}

TEST_F(SingletonTest, AMissingTemplateFailsEveryRequestWithoutHanging) {
  EXPECT_ANY_THROW(NoTemplateManager::Instance());
  // Asked twice because a first failure that left creation marked as under way would only show on
  // the next request.
  EXPECT_ANY_THROW(NoTemplateManager::Instance());
  TakeErrors();
}

}  // namespace
