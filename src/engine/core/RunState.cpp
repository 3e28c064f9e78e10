#include "engine/core/RunState.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Engine::Detail {
namespace {

// Constant-initialised, so states may be asked for even while other files' statics are being built.
std::vector<void (*)()> tearDowns;

// States whose destructors keep making each other anew would never finish.
constexpr size_t kMostRemadeDuringTeardown = 10000;

}  // namespace

void OnRunEnd(void (*tearDown)()) { tearDowns.push_back(tearDown); }

void EndRunState() {
  const size_t limit = tearDowns.size() + kMostRemadeDuringTeardown;
  for (size_t done = 0; !tearDowns.empty(); ++done) {
    if (done == limit) {
      std::fputs("Run state keeps being made again while it is destroyed.\n", stderr);
      std::abort();
    }
    const auto tearDown = tearDowns.back();
    tearDowns.pop_back();
    tearDown();
  }
}

}  // namespace Engine::Detail
