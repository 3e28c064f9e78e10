/*
 * Reads three texts from the JSON object of a sign-in result.
 */
#include "game/publisher/PlayGameUserInfo.h"

#include "engine/content/JsonValue.h"

std::optional<PlayGameUserInfo> PlayGameUserInfo::Parse(std::string_view data) {
  const std::optional<Engine::Json::Value> json = Engine::Json::Parse(data);
  if (!json || !json->IsObject()) return std::nullopt;
  auto member = [&](std::string_view key) {
    const Engine::Json::Value* value = json->Find(key);
    return value ? value->AsText() : std::string();
  };
  // Filled by position, so the order must follow the struct's field declarations.
  return PlayGameUserInfo{member("displayName"), member("playerId"), member("name")};
}
