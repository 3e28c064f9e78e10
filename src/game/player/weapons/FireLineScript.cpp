/*
 * Moves its object along the direction from beginPos to endPos and switches it off once it is
 * within kArrival of the end.
 */
#include "game/player/weapons/FireLineScript.h"

namespace Kestrune {

REGISTER_COMPONENT(FireLineScript);

void FireLineScript::Reflect(Schema<FireLineScript>& schema) {
  schema.Field("beginPos", &FireLineScript::beginPos)
      .Field("endPos", &FireLineScript::endPos)
      .Field("speed", &FireLineScript::speed);
}

void FireLineScript::OnFrame() {
  deltaTime += Time::Delta();
  if (deltaTime < kStep) return;
  const Vec3 along = endPos - beginPos;
  const float length = glm::length(along);
  // The step covers all the time gathered since the last one, so waiting for kStep loses no
  // distance. Equal ends give no direction and no move.
  if (length > 0) Owner().SetPosition(Owner().Position() + along / length * speed * deltaTime);
  deltaTime = 0;
  if (glm::length(endPos - Owner().Position()) < kArrival) Owner().SetActive(false);
}

}  // namespace Kestrune
