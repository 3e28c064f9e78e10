/*
 * Turns changes to a link's ends or its switch into rebuilds of the mesh around both ends.
 * `activated` is reflected through its setter, so setting it by reflection can rebuild too.
 */
#include "engine/navigation/OffMeshLink.h"

#include "engine/core/RunState.h"
#include "engine/navigation/NavigationWorld.h"

namespace Engine {

REGISTER_COMPONENT(OffMeshLink);

void OffMeshLink::Reflect(Schema<OffMeshLink>& schema) {
  schema.Field("startTransform", &OffMeshLink::startTransform)
      .Field("endTransform", &OffMeshLink::endTransform)
      .Field("biDirectional", &OffMeshLink::biDirectional)
      .Field("area", &OffMeshLink::area)
      .Field("costOverride", &OffMeshLink::costOverride)
      .Property("activated", &OffMeshLink::IsActivated, &OffMeshLink::SetActivated);
}

void OffMeshLink::UpdatePositions() {
  if (!startTransform || !endTransform) return;
  RunState<NavigationWorld>().RebuildAround(startTransform->Position(), endTransform->Position());
}

void OffMeshLink::SetActivated(bool activated) {
  if (activated_ == activated) return;
  // Stored before the rebuild, so that the rebuild meets the new value. A link that is not running
  // only keeps the flag.
  activated_ = activated;
  if (IsRunning()) UpdatePositions();
}

}  // namespace Engine
