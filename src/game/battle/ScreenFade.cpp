#include "game/battle/ScreenFade.h"

namespace Kestrune::ScreenFade {

// The overlay itself is the foundation's; until it is drawn here the level keeps the fades' timing, so that
// everything that waits on a fade waits just as long.
void Cover(const std::string& title) { Log::Info("Level opens: {}", title); }

void ToBlack(Component& host, float seconds, Action done) { host.Delay(seconds, std::move(done)); }

void FromBlack(Component& host, float seconds, Action done) {
  host.Delay(seconds, [done = std::move(done)] {
    if (done) done();
  });
}

}  // namespace Kestrune::ScreenFade
