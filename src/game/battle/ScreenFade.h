#pragma once

#include <string>

#include "game/Prelude.h"

namespace Kestrune {

// The level's use of the full-screen black overlay (`FadeAnimationScript`): covering it while the level
// builds, and the opening, the cannon switch and cut-scenes. `host` owns the wait, so the callback goes with
// it.
namespace ScreenFade {
void Cover(const std::string& title);
// Clears it at once, title and all.
void Uncover();
void ToBlack(Component& host, float seconds, Action done);
void FromBlack(Component& host, float seconds, Action done);
}  // namespace ScreenFade

}  // namespace Kestrune
