#include "game/enemies/EnemyFactory.h"

#include "engine/core/RunState.h"

namespace Kestrune {

EnemyFactory& EnemyFactory::GetInstance() { return RunState<EnemyFactory>(); }

Object* EnemyFactory::GetDeadBody(EnemyType type, Vec3 position, Quat rotation) {
  if (!IsConcreteKind(type)) return nullptr;
  const Object*& body = deadbody[static_cast<size_t>(type)];
  if (!body) {
    std::string path = "Prefabs/DeadBody/" + EnumName(type) + "_RAGDOLL";
    if (!TemplateExists(path)) {
      Log::Error("{} resource not loaded in", path);
      return nullptr;
    }
    body = &LoadTemplate(path);
  }
  return &Instantiate(*body, position, rotation);
}

}  // namespace Kestrune
