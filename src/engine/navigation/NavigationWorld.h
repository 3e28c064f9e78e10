#pragma once

#include <memory>
#include <vector>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/OffMeshLink.h"

// Only the navigation sources include this. The library's types are declared, never defined, here.
class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
class dtPathCorridor;
using dtPolyRef = unsigned int;

namespace Engine {

namespace Detail {

struct AgentState {
  AgentState();
  ~AgentState();

  std::unique_ptr<dtPathCorridor> corridor;
  // Whether the corridor starts on a polygon of the current mesh.
  bool onMesh = false;
  Vec3 position;
  Vec3 velocity;
  Vec3 desiredVelocity;
  Vec3 newVelocity;
  Vec3 push;
  // Where its object was put by the agent, to tell when something else moved it.
  Vec3 written;

  bool hasDestination = false;
  Vec3 destination;
  bool hasPath = false;
  PathStatus status = PathStatus::Invalid;
  bool stopped = false;

  bool onLink = false;
  // Drawn to the link's start until it stands on it.
  bool approaching = false;
  bool linkActivated = true;
  OffMeshLinkData link;
};

// Triangles gathered in world space for a build, each with whether it may be walked on.
struct SourceGeometry {
  std::vector<float> vertices;
  std::vector<int> triangles;
  std::vector<unsigned char> walkable;
  Bounds bounds;

  void AddTriangle(Vec3 a, Vec3 b, Vec3 c, bool canWalk, bool anySide, float minUp);
};

}  // namespace Detail

class NavigationWorld;
namespace Detail {
std::vector<Vec3> StraightPath(const NavigationWorld& world, Vec3 start, Vec3 end, const dtPolyRef* polys,
                               int count);
}

class NavigationWorld : public Referable {
 public:
  NavigationWorld();
  ~NavigationWorld() override;
  void Start();

  bool Build(const NavMeshSettings& settings);
  void Clear();
  // Builds what surfaces asked for, if any did.
  void BuildIfDue();
  void RequestBuild(NavMeshSurface& surface);
  void RebuildAround(Vec3 a, Vec3 b);

  dtNavMesh* Mesh() const { return mesh_.get(); }
  dtNavMeshQuery& Query() const { return *query_; }
  const NavMeshSettings& Settings() const { return settings_; }
  void MakeFilter(AreaMask mask, dtQueryFilter& filter) const;
  // The polygon nearest `position` within `extents`, and the point on it; 0 if none.
  dtPolyRef Nearest(Vec3 position, Vec3 extents, const dtQueryFilter& filter, Vec3& nearest) const;
  Vec3 QueryExtents() const;
  OffMeshLink* LinkOf(dtPolyRef connection) const;
  // A polygon's area as agents and masks know it: a link's own, not the one that prices it.
  int AreaOf(dtPolyRef poly) const;

  void Step(float deltaTime);
  void Adopt(NavMeshAgent& agent);

  std::vector<NavMeshAgent*> agents;
  float areaCosts[NavArea::kCount];

 private:
  void BuildTile(int x, int z);
  void Gather();
  void SnapAgents();

  std::unique_ptr<dtNavMesh> mesh_;
  std::unique_ptr<dtNavMeshQuery> query_;
  NavMeshSettings settings_;
  Detail::SourceGeometry geometry_;
  struct Volume {
    Vec3 corners[4];
    float minY, maxY;
    int area;
  };
  std::vector<Volume> volumes_;
  struct Link {
    Vec3 start, end;
    bool biDirectional;
    int area;
    Ref<OffMeshLink> component;
  };
  std::vector<Link> links_;
  Vec3 origin_;
  int tilesX_ = 0, tilesZ_ = 0;
  std::vector<Ref<NavMeshSurface>> pendingSurfaces_;
};

}  // namespace Engine
