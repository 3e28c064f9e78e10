#pragma once

#include <array>

#include "game/Prelude.h"
#include "game/enemies/EnemyKinds.h"

namespace Kestrune {

// The dead bodies of the kinds, each template read on first use and kept.
class EnemyFactory {
 public:
  static EnemyFactory& GetInstance();

  // A new dead body of the kind, or none (logged) when its template is missing.
  Object* GetDeadBody(EnemyType type, Vec3 position, Quat rotation);
  // Reads the kind's dead body now, if it has one, so that the first of the kind to fall does not wait for
  // it.
  void PrepareDeadBody(EnemyType type);

 private:
  std::array<const Object*, static_cast<size_t>(EnemyType::ZOMBIE_NUM)> deadbody{};
};

}  // namespace Kestrune
