#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Math.h"

namespace Engine {

// There is no display, or it cannot give an OpenGL ES 3.0 context. The message is one line for the player.
class DisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WindowSettings {
  std::string title = "Kestrune";
  // In pixels.
  Vec2 size{1280, 720};
  bool fullscreen = false;
  bool resizable = true;
};

// The game's one window and its OpenGL ES 3.0 context, current on the calling thread while the window lives.
// Under SDL_VIDEODRIVER=offscreen there is no display, and drawing and screenshots work all the same.
class Window {
 public:
  // Throws `DisplayError`.
  static std::unique_ptr<Window> Open(const WindowSettings& settings);
  virtual ~Window() = default;

  // The drawable size, which may differ from the window's size in screen units.
  virtual Vec2 PixelSize() const = 0;
  virtual void SetFullscreen(bool fullscreen) = 0;
  // Asks for a new size in pixels, as a player dragging the window's edge would. The drawable size and
  // `Device().screenSize` follow at once; the drawing, the interface's layout and the mapping of touches all
  // read the new size from the next frame on.
  virtual void Resize(Vec2 size) = 0;
  // Shows what was drawn since the last call.
  virtual void Present() = 0;
};

}  // namespace Engine
