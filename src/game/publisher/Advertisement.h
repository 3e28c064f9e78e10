#pragma once

#include "engine/core/Names.h"

// The game's advert places. The value is handed to the publisher service; the member's name is also the
// remote parameter that holds the place's daily allowance.
enum class GAME_AD_POSITION {
  RESULT_PAGE = -11,
  EQUIPMENT_PAGE = -10,
  PUSH_AD = -9,
  LOTTERY_AD = -8,
  REVIVE_AD = -7,
  RECOVERY_ENERGY = -6,
  LOGON_PAGE = -5,
  STORE_PAGE = -4,
  OPEN_BOX_PAGE = -3,
  MAIN_PAGE = -1,
};

template <>
inline constexpr std::pair<int, int> Engine::kEnumRange<GAME_AD_POSITION>{-12, 0};
