#pragma once

#include <deque>

#include "game/Prelude.h"

namespace Kestrune {

// A fallen enemy's body: it lies for `lifeTime` seconds and then removes itself. Only the newest
// `kMaxBodies` lie at once; a new one removes the oldest.
class EnemyDeadBody : public Component {
 public:
  static constexpr int kMaxBodies = 12;
  static void Reflect(Schema<EnemyDeadBody>& schema) { schema.Field("lifeTime", &EnemyDeadBody::lifeTime); }

  float lifeTime = 8;

  // The bodies lying now, the oldest first.
  static int Count();

 private:
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace Kestrune
