/*
 * Splits a collider name at its first '|': "E_7|Head" gives key "E_7" and Bone::Head, and a
 * missing or unknown zone gives Bone::None. The key points into the caller's text.
 */
#include "game/player/WeaponType.h"

namespace Kestrune {

std::optional<BoneColliderName> ParseBoneColliderName(std::string_view name) {
  if (!name.starts_with("E_")) return std::nullopt;
  size_t bar = name.find('|');
  if (bar == std::string_view::npos) return BoneColliderName{name, Bone::None};
  std::string_view boneName = name.substr(bar + 1);
  return BoneColliderName{name.substr(0, bar), ParseEnum<Bone>(boneName).value_or(Bone::None)};
}

}  // namespace Kestrune
