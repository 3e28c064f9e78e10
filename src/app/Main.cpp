#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <random>
#include <thread>

#include <fmt/core.h>

#include "app/Options.h"
#include "app/desktop/DesktopControls.h"
#include "app/publisher/LocalPublisher.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scenes.h"
#include "game/foundation/AssetBundleManager.h"

namespace App {
namespace {

using Clock = std::chrono::steady_clock;

uint64_t FreshSeed() {
  std::random_device device;
  return (uint64_t{device()} << 32) | device();
}

// Waits out what is left of the frame that the game asks for; a rate of 0 or less leaves it to the display.
class FramePacer {
 public:
  void Wait(int framesPerSecond) {
    if (framesPerSecond <= 0) return;
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
    const auto now = Clock::now();
    // After a stall, start counting again instead of rushing to catch up.
    if (next_ + period < now) next_ = now;
    next_ += period;
    std::this_thread::sleep_until(next_);
  }

 private:
  Clock::time_point next_ = Clock::now();
};

// An installed game keeps its content at a fixed place beside its program; a build plays the checkout's.
std::filesystem::path ContentFolder() {
  const std::filesystem::path installed =
      Engine::Platform::ProgramFolder() / KESTRUNE_INSTALLED_CONTENT_FOLDER;
  std::error_code error;
  if (std::filesystem::is_directory(installed, error)) return installed.lexically_normal();
  return KESTRUNE_CONTENT_FOLDER;
}

int Play(const Options& options) {
  Engine::RuntimeSettings settings;
  settings.contentFolder = ContentFolder();
  settings.saveFolder = options.saveFolder.empty() ? Engine::Platform::UserDataFolder() : options.saveFolder;
  settings.seed = FreshSeed();
  settings.device = Engine::Platform::DescribeMachine();
  settings.device.screenSize = options.windowSize;
  AssetBundleManager::SetResourceServer(options.resourceServer);

  // The save is opened first, so that a second copy refuses before it shows a window.
  Engine::Runtime runtime(settings);
  // The publisher's service, offline, before anything in the game asks for it.
  JavaBridge::Install(std::make_unique<LocalPublisher>(settings.saveFolder));
  auto window = Engine::Window::Open({.size = options.windowSize, .fullscreen = options.fullscreen});
  Engine::Device().screenSize = window->PixelSize();
  Engine::Device().appVersion = KESTRUNE_VERSION;
  if (!Engine::Scenes::Exists(options.firstScene)) {
    fmt::print(stderr, "kestrune: there is no scene named \"{}\"\n", options.firstScene);
    return 1;
  }
  Engine::Gizmos::Show(options.gizmos);
  Engine::Scenes::Load(options.firstScene);

  // Ctrl+C or a kill from the shell closes the game as the window's close button does.
  Engine::Platform::QuitOnSignals();
  DesktopControls desktop;
  FramePacer pacer;
  auto last = Clock::now();
  while (!Engine::Device().quitRequested) {
    Engine::Platform::PumpEvents();
    desktop.Update();
    const auto now = Clock::now();
    runtime.Step(std::chrono::duration<float>(now - last).count());
    last = now;
    Engine::Platform::KeepScreenAwake(Engine::Device().keepScreenAwake);
    Engine::Renderer::DrawFrame(window->PixelSize());
    window->Present();
    pacer.Wait(Engine::Device().targetFrameRate);
  }
  return 0;
}

}  // namespace
}  // namespace App

int main(int argc, char** argv) {
  int exitStatus = 0;
  const auto options = App::ParseOptions(argc, argv, exitStatus);
  if (!options) return exitStatus;
  try {
    return App::Play(*options);
  } catch (const std::exception& error) {
    // No display, a save that another copy holds, broken content: the player gets one line.
    fmt::print(stderr, "kestrune: {}\n", error.what());
  }
  return 1;
}
