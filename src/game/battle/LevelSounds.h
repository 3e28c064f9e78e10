#pragma once

#include <string_view>

#include "game/Prelude.h"

namespace Engine {
class AudioSource;
}

namespace Kestrune::LevelSounds {

// Plays the shared clip "Audio/<name>" once, heard the same everywhere. A missing clip is logged once.
void PlayEffect(std::string_view name);

}  // namespace Kestrune::LevelSounds
