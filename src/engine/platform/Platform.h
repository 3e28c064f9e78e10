#pragma once

#include <filesystem>

#include "engine/platform/Device.h"

// What the program asks of the machine around the simulation. `PumpEvents` is declared with `Input`.
namespace Engine::Platform {

// This game's folder among the user's data, made if it was missing. Empty, with a logged reason, when the
// system gives none.
std::filesystem::path UserDataFolder();
// The folder that holds the running program. Empty, with a logged reason, when the system cannot tell.
std::filesystem::path ProgramFolder();
// The machine's language and memory; the screen size is left as it is.
DeviceInfo DescribeMachine();
// Keeps the screen from dimming or sleeping while the game asks for it.
void KeepScreenAwake(bool awake);

// An interrupt or a request to stop (Ctrl+C, a kill from the shell, a time limit) ends the program at once,
// as the system does, unless the program asks for the clean way: then the next `PumpEvents` raises
// `quitRequested`, and a second one ends it at once. Opening a window or the sound leaves this alone.
void QuitOnSignals();
// Before the media library starts: it must not take the stop signals over, since nothing may read them.
void KeepSignalsFromLibrary();

}  // namespace Engine::Platform
