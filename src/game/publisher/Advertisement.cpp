/*
 * Finds the daily advert allowance of a place from a remote text keyed by the place's enum name,
 * falling back to the caller's default text.
 */
#include "game/publisher/Advertisement.h"

#include "game/foundation/GlobalData.h"
#include "game/publisher/VantorSDK.h"

namespace {

// "1_3": switched on, three a day. "0_..." switches the place off. None for any other form.
std::optional<int> ReadAllowance(std::string_view text) {
  const auto parts = Split(text, '_');
  if (parts.size() != 2) return std::nullopt;
  // The switch is tested before the count, so "0_x" gives 0 although "x" is no number.
  if (parts[0] == "0") return 0;
  const auto count = ParseInt(parts[1]);
  if (!count || *count < 0) return std::nullopt;
  return count;
}

}  // namespace

int GlobalData::ParseServerAdvertisementData(GAME_AD_POSITION position, std::string_view def) {
  const std::string key = EnumName(position);
  const std::string value = VantorSDK::GetServerParamS(key, def);
  if (const auto allowance = ReadAllowance(value)) return *allowance;
  Log::Warning("The advert allowance {} reads \"{}\", which is not \"on_count\"; using \"{}\"", key, value,
               def);
  // An unreadable default ends as 0.
  return ReadAllowance(def).value_or(0);
}
