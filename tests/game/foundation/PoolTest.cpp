/*
 * Checks the object pools and the small clocks of the game. ObjectPool is filled ahead with copies
 * of a template and takes them back when AutoDestruct finds their life over, while AsyncPool has
 * to wait for its template and so answers through a callback. The clocks are moved on by stepping
 * frames or by handing them slices of time, which makes the moment they fire predictable.
 */
#include "game/foundation/AsyncPool.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/Timers.h"
#include "support/RunTest.h"

namespace {

class PoolTest : public Testing::RunTest {
 protected:
  PoolTest() { AddFile("Tests/Spark.xml", R"(<Object name="Spark" />)"); }
};

TEST_F(PoolTest, CopiesGoOutAndComeBackAfterTheirLife) {
  ObjectPool pool;
  pool.Init("Sparks", Engine::LoadTemplate("Tests/Spark"), 2, 0.5f);
  ASSERT_EQ(pool.Count(), 2);
  Engine::Object* first = pool.ShowObject(Vec3(1, 0, 0), Quat());
  Engine::Object* second = pool.ShowObject(Vec3(2, 0, 0), Quat());
  ASSERT_TRUE(first && second);
  // With both copies out, ShowObject gives nullptr and leaves the pool as it is; CreateObject
  // below adds a third copy instead.
  EXPECT_EQ(pool.ShowObject(Vec3(), Quat()), nullptr);
  EXPECT_EQ(pool.Count(), 2);

  Engine::Object& third = pool.CreateObject(Vec3(3, 0, 0), Quat());
  EXPECT_EQ(pool.Count(), 3);
  EXPECT_EQ(third.Name(), first->Name());
  EXPECT_EQ(third.Parent(), pool.Folder());

  // The life is 0.5 s: at 0.45 s the sweep must leave the copies alone, at 0.55 s it takes them
  // back.
  StepFor(0.45f);
  pool.AutoDestruct();
  EXPECT_TRUE(first->IsActiveSelf());
  StepFor(0.1f);
  pool.AutoDestruct();
  EXPECT_FALSE(first->IsActiveSelf());
  EXPECT_FALSE(third.IsActiveSelf());
  EXPECT_EQ(pool.ShowObject(Vec3(), Quat()), first);
}

TEST_F(PoolTest, AsyncPoolAnswersLaterUntilItsTemplateIsThereThenAtOnce) {
  AsyncPool& pool = AsyncPool::Init("Zombies", "Tests/Spark");
  std::vector<Engine::Object*> answers;
  auto collect = [&](Engine::Object& object) { answers.push_back(&object); };
  pool.CreateObject(Vec3(1, 0, 0), Quat(), collect);
  pool.CreateObject(Vec3(2, 0, 0), Quat(), collect);
  EXPECT_TRUE(answers.empty());
  Step(2);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_NE(answers[0], answers[1]);
  EXPECT_EQ(answers[1]->Position(), Vec3(2, 0, 0));

  pool.CreateObject(Vec3(), Quat(), collect);
  ASSERT_EQ(answers.size(), 3u);
  // An inactive copy counts as free, so the fourth request reuses it and the pool stays at 3.
  answers[0]->SetActive(false);
  pool.CreateObject(Vec3(4, 0, 0), Quat(), collect);
  EXPECT_EQ(answers.back(), answers[0]);
  EXPECT_EQ(pool.Count(), 3);
}

TEST_F(PoolTest, TimerGatesOpenAfterTheirInterval) {
  Timer early, late, never;
  // The flag decides whether the gate is open from the start or only after the first interval.
  early.SetTimer(1, true);
  late.SetTimer(1, false);
  EXPECT_TRUE(early.Ready());
  EXPECT_FALSE(late.Ready());
  EXPECT_FALSE(never.Ready());
  StepFor(1.05f);
  EXPECT_TRUE(late.Ready());
  late.Do();
  EXPECT_FALSE(late.Ready());

  TimerManager::GetInstance().SetTimer(1, 2, false);
  EXPECT_FALSE(TimerManager::GetInstance().Ready(1));
  // An id that was never set is an error, not a timer that is not ready.
  EXPECT_ANY_THROW(TimerManager::GetInstance().Ready(5));
}

TEST_F(PoolTest, SchedulerPausesWhileItsConditionFails) {
  bool allowed = false;
  int fired = 0;
  TimeScheduler scheduler(
      2, [&] { ++fired; }, [&] { return allowed; });
  // These 5 s pass while the condition fails and must not count. Once it holds, three slices make
  // 1.5 s and the fourth reaches the interval of 2 s; four more fire it again.
  for (int i = 0; i < 10; ++i) scheduler.DoUpdate(0.5f);
  EXPECT_EQ(fired, 0);
  allowed = true;
  for (int i = 0; i < 3; ++i) scheduler.DoUpdate(0.5f);
  EXPECT_EQ(fired, 0);
  scheduler.DoUpdate(0.5f);
  EXPECT_EQ(fired, 1);
  for (int i = 0; i < 4; ++i) scheduler.DoUpdate(0.5f);
  EXPECT_EQ(fired, 2);
}

TEST_F(PoolTest, LerpWaitsOutItsDelayAndCallsBackOnceAtTheEnd) {
  LerpClass lerp(0);
  int done = 0;
  lerp.Start(10, 1, 0.5f, [&] { ++done; });
  for (int i = 0; i < 20; ++i) {
    Step();
    lerp.DoLerp();
  }
  EXPECT_EQ(lerp.curValue, 0);
  for (int i = 0; i < 70; ++i) {
    Step();
    lerp.DoLerp();
  }
  EXPECT_EQ(lerp.curValue, 10);
  // Frames go on after the end value is reached, so a callback repeated on each of them would show
  // here.
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(lerp.canStart);
}

}  // namespace
