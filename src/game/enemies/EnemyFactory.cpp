/*
 * Loads a kind's ragdoll template once into a slot indexed by the kind and places copies of it.
 * `GetDeadBody` prepares the slot itself, so preparing beforehand only moves the loading earlier.
 */
#include "game/enemies/EnemyFactory.h"

#include "engine/core/RunState.h"

namespace Kestrune {

EnemyFactory& EnemyFactory::GetInstance() { return RunState<EnemyFactory>(); }

namespace {
std::string DeadBodyPath(EnemyType type) { return "Prefabs/DeadBody/" + EnumName(type) + "_RAGDOLL"; }
}  // namespace

void EnemyFactory::PrepareDeadBody(EnemyType type) {
  // The kind becomes an array index, so `E_NONE` (-1) and the codes from 114 must stop here.
  if (!IsConcreteKind(type)) return;
  const Object*& body = deadbody[static_cast<size_t>(type)];
  if (const std::string path = DeadBodyPath(type); !body && TemplateExists(path)) body = &LoadTemplate(path);
}

Object* EnemyFactory::GetDeadBody(EnemyType type, Vec3 position, Quat rotation) {
  if (!IsConcreteKind(type)) return nullptr;
  PrepareDeadBody(type);
  const Object* body = deadbody[static_cast<size_t>(type)];
  if (!body) {
    Log::Error("{} resource not loaded in", DeadBodyPath(type));
    return nullptr;
  }
  return &Instantiate(*body, position, rotation);
}

}  // namespace Kestrune
