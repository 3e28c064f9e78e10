#pragma once

#include <memory>
#include <vector>

#include "engine/navigation/NavMesh.h"

namespace Engine {

class OffMeshLink;
namespace Detail {
struct AgentState;
}

// An off-mesh link as an agent meets it, ends in the order of travel.
struct OffMeshLinkData {
  Vec3 startPosition;
  Vec3 endPosition;
  int area = NavArea::kWalkable;
  // None when the link's component has gone.
  Ref<OffMeshLink> link;
};

// Keeps its object on the mesh and walks it along paths, round other agents. Agents move at
// `Phase::Navigation`, in the order they were created.
//
// Every call on an agent that is not running does nothing and reads as nothing: no path, no velocity.
// Running again puts it on the mesh where its object stands.
class NavMeshAgent : public Component {
 public:
  static void Reflect(Schema<NavMeshAgent>& schema);
  NavMeshAgent();
  ~NavMeshAgent() override;

  // Highest speed along a path, in units a second.
  float speed = 3.5f;
  float acceleration = 8;
  // Degrees a second, when it turns its object.
  float angularSpeed = 120;
  // It stops this far from its destination.
  float stoppingDistance = 0;
  float radius = 0.5f;
  float height = 2;
  // While false, it works out `NextPosition` and leaves its object where it is.
  bool updatePosition = true;
  // Whether it turns its object to face where it goes.
  bool updateRotation = true;
  // The areas its paths may cross, changeable at any time.
  AreaMask areaMask;
  // Lower wins: other agents give way to it. Kept within 0 to 99.
  int AvoidancePriority() const { return priority_; }
  void SetAvoidancePriority(int priority);

  // Puts it at the mesh's nearest point to `position`, dropping its path and any link. False when no point
  // of the mesh is near; it stays where it was.
  bool Warp(Vec3 position);
  // Finds a path there at once. False when either end is off the mesh; a partial path counts as a path. On a
  // link, the new path starts where the link is completed.
  bool SetDestination(Vec3 target);
  // A path from where it stands to `target` over its areas, as `SetDestination` would find it, leaving its
  // own path alone. Invalid while it is not running, is off the mesh or is on a link.
  NavMeshPath CalculatePath(Vec3 target) const;
  void ResetPath();
  Vec3 Destination() const;
  bool HasPath() const;
  PathStatus GetPathStatus() const;
  // While stopped it keeps its path but does not follow it. Others still push it aside.
  bool IsStopped() const;
  void SetIsStopped(bool stopped);

  // Slides by `offset` along the mesh, stopping at its edges, and stands on its surface. On a link it moves
  // freely. Not affected by `IsStopped`.
  void Move(Vec3 offset);

  // Its place on the mesh, where its object is unless `updatePosition` is false.
  Vec3 NextPosition() const;
  Vec3 Velocity() const;
  // The velocity its path asks for, before other agents and acceleration have their say.
  Vec3 DesiredVelocity() const;
  // The next corner of its path, or where it stands.
  Vec3 SteeringTarget() const;
  // Its path from where it stands (corner 0) to its end, as it is now.
  std::vector<Vec3> PathCorners() const;
  // Along the path; infinite while it has none.
  float RemainingDistance() const;
  // Within 0.1 (or the stopping distance) of the end of its path.
  bool HasArrived() const;

  // An agent that reaches a link stops at its start and waits there, with the link as its current one,
  // until its owner has brought it across (writing its object's position, or by `Move`) and completes it.
  bool IsOnOffMeshLink() const;
  // None unless on a link.
  const OffMeshLinkData* CurrentOffMeshLink() const;
  // Leaves the link where the agent now stands, on the mesh's nearest point, and goes on to its destination.
  void CompleteOffMeshLink();
  // A hold on crossing the current link, for this agent alone; agents never cross one by themselves, so it
  // only records the owner's choice.
  void ActivateCurrentOffMeshLink(bool activated);

 private:
  friend class NavigationWorld;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  int priority_ = 50;
  std::unique_ptr<Detail::AgentState> state_;
};

}  // namespace Engine
