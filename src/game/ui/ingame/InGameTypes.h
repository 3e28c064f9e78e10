#pragma once

namespace Kestrune {

// The in-level tutorials, in the order a new player meets them.
enum class TeachType { MOVE = 0, SHOOT = 1, SHOULEI = 2, MEDIC = 3, PAOTAI = 4, WEAPON = 5 };

enum class MissionStateUI { NONE = 0, STARTED = 1 };

// The kinds of pick-up, numbered as the drops number them.
enum class PickUpKind { GOLD = 0, DNA = 1, BLOOD = 2, BULLET = 3, DEBRIS = 4, GRENADE = 5 };

// One queued pick-up label: what was taken and the amount shown.
struct PickUpData {
  PickUpKind dropItemType = PickUpKind::GOLD;
  int num = 0;
};

}  // namespace Kestrune
