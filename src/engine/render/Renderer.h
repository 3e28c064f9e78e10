#pragma once

#include <filesystem>

#include "engine/core/Math.h"

namespace Engine {

// Draws what the world holds: it reads objects, never changes them.
namespace Renderer {

// Every enabled camera by rising depth, then every overlay, into the current window's back buffer.
void DrawFrame(Vec2 targetSize);
// The last frame drawn, as a PNG. False, with a logged reason, when it could not be written.
bool SaveScreenshot(const std::filesystem::path& file);
// The draw calls that the last frame made.
int LastFrameDraws();
// Returns once the GPU has carried out everything sent to it, so that a frame can be timed whole.
void Finish();

}  // namespace Renderer
}  // namespace Engine
