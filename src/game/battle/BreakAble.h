#pragma once

#include "game/Prelude.h"
#include "game/player/WeaponType.h"

namespace Kestrune {

// Things that explode when hit, such as oil drums. They add themselves to the level's list while they stand.
class BreakAble {
 public:
  virtual ~BreakAble() = default;
  virtual Object* GetTransform() = 0;
  virtual void OnHit(const DamageProperty& dp, WeaponType weaponType, Vec3 pos, Bone bone) = 0;
};

}  // namespace Kestrune
