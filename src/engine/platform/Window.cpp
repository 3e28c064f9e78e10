#include "engine/platform/Window.h"

#include <algorithm>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "engine/render/GpuContext.h"

namespace Engine {
namespace {

class SdlWindow final : public Window {
 public:
  SdlWindow(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {
    GpuContext::Begin();
  }

  ~SdlWindow() override {
    GpuContext::End();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  Vec2 PixelSize() const override {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {width, height};
  }

  void SetFullscreen(bool fullscreen) override {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      Log::Warning("The window could not change to {}: {}", fullscreen ? "full screen" : "a window",
                   SDL_GetError());
    }
  }

  void Resize(Vec2 size) override {
    SDL_SetWindowSize(window_, std::max(1, static_cast<int>(size.x)), std::max(1, static_cast<int>(size.y)));
    Device().screenSize = PixelSize();
  }

  void Present() override { SDL_GL_SwapWindow(window_); }

 private:
  SDL_Window* window_;
  SDL_GLContext context_;
};

// Once a window has drawn, the video system and its GL driver stay loaded until the process ends. Unloading
// the driver strands what it allocated for good, which the leak check then reports against a library that is
// gone; and a window opened again later starts quicker.
void KeepDriverLoaded() {
  static const bool kKept = [] {
    Platform::KeepSignalsFromLibrary();
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    return SDL_GL_LoadLibrary(nullptr) == 0;
  }();
  (void)kKept;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
  const bool driverNamed = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
  // The Wayland library complains aloud when it has nowhere to look, so it is left out then.
  if (!driverNamed && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("XDG_RUNTIME_DIR")) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM,offscreen");
  }
  Platform::KeepSignalsFromLibrary();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw DisplayError(fmt::format("No display to draw on ({}).", SDL_GetError()));
  }
  // With no display the system falls back to drawing nowhere, which only a windowless run asks for by name.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") && !driverNamed) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw DisplayError("No display to draw on: DISPLAY or WAYLAND_DISPLAY names none.");
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window =
      SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       static_cast<int>(settings.size.x), static_cast<int>(settings.size.y), flags);
  if (!window) {
    const std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw DisplayError(fmt::format("No window could be opened ({}).", reason));
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    const std::string reason = SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw DisplayError(fmt::format("This display cannot draw with OpenGL ES 3.0 ({}).", reason));
  }
  SDL_GL_MakeCurrent(window, context);
  KeepDriverLoaded();
  // Vertical sync where there is a display; the offscreen driver has none and ignores it.
  SDL_GL_SetSwapInterval(1);
  return std::make_unique<SdlWindow>(window, context);
}

}  // namespace Engine
