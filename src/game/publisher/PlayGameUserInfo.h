#pragma once

#include <optional>
#include <string>
#include <string_view>

// Who signed in to the game services, from the sign-in result.
struct PlayGameUserInfo {
  std::string displayName;
  std::string playerId;
  std::string name;

  // None for a text that is not a JSON object; missing members read as empty.
  static std::optional<PlayGameUserInfo> Parse(std::string_view data);
};
