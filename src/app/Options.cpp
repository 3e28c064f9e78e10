#include "app/Options.h"

#include <charconv>
#include <string_view>

#include <CLI/CLI.hpp>

#include "engine/net/Download.h"

namespace App {
namespace {

constexpr int kLargestSide = 16384;

// "1280x720" as a width and a height.
std::optional<Engine::Vec2> ParseSize(std::string_view text) {
  const size_t cross = text.find('x');
  if (cross == std::string_view::npos) return std::nullopt;
  int width = 0, height = 0;
  const std::string_view widthText = text.substr(0, cross), heightText = text.substr(cross + 1);
  auto [widthEnd, widthError] = std::from_chars(widthText.begin(), widthText.end(), width);
  auto [heightEnd, heightError] = std::from_chars(heightText.begin(), heightText.end(), height);
  if (widthError != std::errc{} || heightError != std::errc{} || widthEnd != widthText.end() ||
      heightEnd != heightText.end()) {
    return std::nullopt;
  }
  if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return std::nullopt;
  return Engine::Vec2(width, height);
}

}  // namespace

std::optional<Options> ParseOptions(int argc, char** argv, int& exitStatus) {
  Options options;
  CLI::App cli("Kestrune, a third-person zombie shooter.", "kestrune");
  cli.set_version_flag("--version", "Kestrune " KESTRUNE_VERSION);
  cli.add_option("--save-dir", options.saveFolder, "Folder for the saved game (default: your data folder)");
  std::string size;
  cli.add_option("--size", size, "Window size in pixels, as WxH (default: 1280x720)")
      ->check(
          [](const std::string& text) {
            return ParseSize(text) ? std::string() : "expected WxH, as in 1280x720";
          },
          "WxH");
  cli.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
  cli.add_option("--resource-server", options.resourceServer,
                 "Fetch content packages from this address: https, or http to this machine")
      ->check(
          [](const std::string& text) {
            return Engine::Net::IsAllowedAddress(text) ? std::string()
                                                       : "expected https://, or http:// to this machine";
          },
          "URL");
  cli.add_option("--scene", options.firstScene, "For developers: begin in this scene")->capture_default_str();
  cli.add_flag("--gizmos", options.gizmos, "For developers: draw the helper lines of the tools in a scene");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    exitStatus = cli.exit(error);
    return std::nullopt;
  }
  if (!size.empty()) options.windowSize = *ParseSize(size);
  return options;
}

}  // namespace App
