#pragma once

#include <string_view>

// Two quiet logs: what goes through them is for a developer's eyes while tuning and is dropped in the game.
class Write {
 public:
  static void Log(std::string_view /*message*/) {}
  static void LogWarning(std::string_view /*message*/) {}
  static void LogError(std::string_view /*message*/) {}
};

class Print {
 public:
  static void Log(std::string_view /*message*/) {}
  static void LogWarning(std::string_view /*message*/) {}
  static void LogError(std::string_view /*message*/) {}
};
