#include <csignal>
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/Mixer.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"

namespace Engine {
namespace {

bool Untouched(int number) {
  struct sigaction now {};
  sigaction(number, nullptr, &now);
  return now.sa_handler == SIG_DFL;
}

// A window and the sound leave the stop signals as the system has them, so that a time limit or Ctrl+C ends
// a run that never reads its events.
TEST(SignalsTest, AWindowAndTheSoundLeaveTheStopSignalsAlone) {
  ASSERT_TRUE(Untouched(SIGTERM) && Untouched(SIGINT));
  Mixer::Open();
  std::unique_ptr<Window> window = Window::Open({.size = {320, 240}, .resizable = false});
  Platform::PumpEvents();
  EXPECT_TRUE(Untouched(SIGTERM));
  EXPECT_TRUE(Untouched(SIGINT));
}

// Asked for, a stop signal ends the run the clean way, at the next reading of events, and a second one
// would end it at once.
TEST(SignalsTest, AStopSignalAskedForBecomesAQuitRequest) {
  for (int number : {SIGTERM, SIGINT}) {
    Device().quitRequested = false;
    Platform::QuitOnSignals();
    ASSERT_FALSE(Untouched(number));
    ASSERT_EQ(std::raise(number), 0);
    EXPECT_FALSE(Device().quitRequested) << "nothing happens inside the handler";
    Platform::PumpEvents();
    EXPECT_TRUE(Device().quitRequested);
    EXPECT_TRUE(Untouched(number)) << "the second is the system's";
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
  }
  Device().quitRequested = false;
}

}  // namespace
}  // namespace Engine
