#pragma once

#include "engine/navigation/NavMesh.h"

namespace Engine {

// A way between two places that the mesh does not join (a ledge to climb, a gap to jump), which paths may
// take. Agents stop on it and leave the crossing to their owner: see `NavMeshAgent::IsOnOffMeshLink`.
// Its ends are read when a mesh is built; call `UpdatePositions` after moving them. It may be no longer than
// a tile (`NavMeshSettings::tileSize`).
//
// One agent at a time stands at each start: the next waits short of it, a body's width away, until the one
// before has left the start.
class OffMeshLink : public Component {
 public:
  static void Reflect(Schema<OffMeshLink>& schema);

  // Rebuilds the parts of the mesh round its ends as they are now.
  void UpdatePositions();

  Ref<Object> startTransform;
  Ref<Object> endTransform;
  bool biDirectional = true;
  int area = NavArea::kWalkable;
  // The price of a unit of length across it, in place of its area's (`Navigation::AreaCost`) while not
  // below 0. It is read by every path query, with no rebuild; more than 48 links in a mesh share their
  // areas' prices.
  float costOverride = -1;
  // While false, paths do not take it.
  bool IsActivated() const { return activated_; }
  void SetActivated(bool activated);

 private:
  bool activated_ = true;
};

}  // namespace Engine
