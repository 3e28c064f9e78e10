/*
 * Keeps a run-wide list of the fallen bodies, oldest first. Creation destroys bodies from the
 * front until there is room, then appends the new one; destruction takes it out.
 */
#include "game/enemies/EnemyDeadBody.h"

#include <algorithm>
#include <vector>

namespace Kestrune {

REGISTER_COMPONENT(EnemyDeadBody);

namespace {
struct LyingBodies {
  std::vector<Ref<EnemyDeadBody>> bodies;
};
std::vector<Ref<EnemyDeadBody>>& Bodies() { return RunState<LyingBodies>().bodies; }
}  // namespace

int EnemyDeadBody::Count() {
  std::erase_if(Bodies(), [](const Ref<EnemyDeadBody>& body) { return !body; });
  return static_cast<int>(Bodies().size());
}

void EnemyDeadBody::OnCreate() {
  auto& bodies = Bodies();
  std::erase_if(bodies, [](const Ref<EnemyDeadBody>& body) { return !body; });
  // With 12 listed, one goes and the new body makes 12 again. Erasing the entry before `Destroy`
  // lets the loop end whenever `OnDestroy` runs.
  while (static_cast<int>(bodies.size()) >= kMaxBodies) {
    Ref<EnemyDeadBody> oldest = bodies.front();
    bodies.erase(bodies.begin());
    if (oldest) oldest->Owner().Destroy();
  }
  bodies.emplace_back(this);
  Ref<Object> self = &Owner();
  Delay(lifeTime, [self] {
    if (self) self->Destroy();
  });
}

void EnemyDeadBody::OnDestroy() {
  std::erase_if(Bodies(), [this](const Ref<EnemyDeadBody>& body) { return !body || body.Get() == this; });
}

}  // namespace Kestrune
