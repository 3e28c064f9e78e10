/*
 * Keeps one object per type for the length of a run, made on first use and destroyed by
 * EndRunState, newest first. The frame's events and the game clock follow the same rule, so ending
 * the run drops subscriptions and resets time. Destructors note themselves in `ended`, which is
 * how the tests see the order.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/Frame.h"
#include "engine/core/RunState.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

using testing::ElementsAre;

std::vector<std::string> ended;

struct Inventory {
  ~Inventory() { ended.push_back("inventory"); }
  int coins = 0;
};

// Reaches for the inventory while it starts and again while it is destroyed.
struct Shop {
  // Makes the inventory if there is none yet, so one state can be created while another is still
  // starting.
  void Start() { RunState<Inventory>().coins += 5; }
  ~Shop() {
    ++RunState<Inventory>().coins;
    ended.push_back("shop");
  }
};

// Reaches for itself while it starts, as a manager that calls its own getters does.
struct Ledger {
  void Start() { self = &RunState<Ledger>(); }
  Ledger* self = nullptr;
};

class RunStateTest : public testing::Test {
 protected:
  ~RunStateTest() override {
    // Ends the run before clearing, since the destructors it runs write to `ended`.
    Detail::EndRunState();
    ended.clear();
  }
};

TEST_F(RunStateTest, IsMadeOnFirstUseAndEndsNewestFirst) {
  EXPECT_EQ(FindRunState<Inventory>(), nullptr);
  RunState<Inventory>().coins = 3;
  EXPECT_EQ(&RunState<Inventory>(), FindRunState<Inventory>());
  RunState<Shop>();
  // 3 set above plus 5 from the shop's Start.
  EXPECT_EQ(RunState<Inventory>().coins, 8);

  Detail::EndRunState();
  // The shop is newer and goes first, so its destructor still finds the inventory.
  EXPECT_THAT(ended, ElementsAre("shop", "inventory"));
  EXPECT_EQ(FindRunState<Inventory>(), nullptr);
  EXPECT_EQ(RunState<Inventory>().coins, 0);  // The next run starts clean.
}

TEST_F(RunStateTest, ToleratesStatesAskedForDuringTeardown) {
  // Made in the other order, the inventory is gone when the shop asks for it, and is made again.
  RunState<Inventory>();
  RunState<Shop>();
  ended.clear();
  Detail::EndRunState();
  EXPECT_THAT(ended, ElementsAre("shop", "inventory"));

  // Now the shop's own Start makes the inventory. If its destructor then makes another, teardown
  // has to end that one as well, or it would leak into the next run.
  RunState<Shop>();
  Detail::EndRunState();
  EXPECT_EQ(FindRunState<Inventory>(), nullptr);
}

// Asking for the state inside its own Start must return the object being started, not make a
// second one or recurse.
TEST_F(RunStateTest, IsReachableWhileItStarts) { EXPECT_EQ(RunState<Ledger>().self, &RunState<Ledger>()); }

TEST_F(RunStateTest, EachPhaseOfTheFrameHasItsOwnEvent) {
  struct Owner : Referable {
  } owner;
  std::vector<Phase> heard;
  for (Phase phase : {Phase::Input, Phase::Frame, Phase::Commit}) {
    // `phase` is captured by value because the loop variable changes and is gone when the event is
    // raised.
    During(phase).Subscribe(owner, [&heard, phase] { heard.push_back(phase); });
  }
  During(Phase::Commit).Raise();
  // Has no subscriber, so it adds nothing to `heard`.
  During(Phase::Physics).Raise();
  During(Phase::Input).Raise();
  EXPECT_THAT(heard, ElementsAre(Phase::Commit, Phase::Input));

  Detail::EndRunState();
  // The owner is still alive, but the events ended with the run, so nobody hears this one.
  During(Phase::Input).Raise();
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(RunStateTest, TimeReadsTheRunsClock) {
  GameClock& clock = RunState<GameClock>();
  clock.now = 12.5;
  clock.delta = 0.25f;
  clock.unscaledDelta = 0.5f;
  clock.sinceFixedStep = 0.01;
  clock.frameCount = 7;
  EXPECT_EQ(Time::Now(), 12.5f);
  EXPECT_EQ(Time::Delta(), 0.25f);
  EXPECT_EQ(Time::UnscaledDelta(), 0.5f);
  EXPECT_EQ(Time::FrameCount(), 7);
  // 0.01 into a step reads as half, so a fixed step lasts 0.02.
  EXPECT_FLOAT_EQ(Time::FixedStepFraction(), 0.5f);
  // Inside a fixed step Delta gives the step's length and no longer the frame's 0.25.
  clock.inFixedStep = true;
  EXPECT_EQ(Time::Delta(), Time::kFixedStep);

  Time::SetScale(0.5f);
  EXPECT_EQ(Time::Scale(), 0.5f);
  // A negative scale becomes 0 so that time never runs backwards, and NaN ends as 0 too.
  Time::SetScale(-2);
  EXPECT_EQ(Time::Scale(), 0);
  Time::SetScale(std::nanf(""));
  EXPECT_EQ(Time::Scale(), 0);

  // Destroys the clock, so `clock` must not be used from here on; the reads below make a new one.
  Detail::EndRunState();
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_EQ(Time::Now(), 0);
}

}  // namespace
}  // namespace Engine
