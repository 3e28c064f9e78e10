#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"

// Walkable surfaces built from the world's solid colliders and marked meshes, and the queries over them.
namespace Engine {

// A set of navigation areas: bit n stands for area n. Meshes have areas 0 to 15; higher bits are ignored.
struct AreaMask {
  uint32_t bits = ~0u;

  static constexpr AreaMask Of(std::same_as<int> auto... areas) { return {(0u | ... | (1u << areas))}; }
  constexpr bool Has(int area) const { return area >= 0 && area < 32 && ((bits >> area) & 1u); }
  bool operator==(const AreaMask&) const = default;
};

namespace NavArea {
// Surfaces are walkable unless a volume says otherwise.
inline constexpr int kWalkable = 0;
// A volume of this area cuts its surface out of the mesh.
inline constexpr int kNotWalkable = 1;
inline constexpr int kCount = 16;
}  // namespace NavArea

// How a mesh is built, and the size of the agents that it is built for.
struct NavMeshSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2;
  // The highest step that an agent walks up.
  float agentClimb = 0.4f;
  // The steepest walkable slope, in degrees.
  float maxSlope = 45;
  // The grid that surfaces are sampled on; finer is slower to build and closer to the walls.
  float cellSize = 0.15f;
  float cellHeight = 0.1f;
  // Side of a square tile, in world units.
  float tileSize = 12;
  // Only colliders on these layers are walked on or walked round.
  LayerMask layers;
};

enum class PathStatus {
  // Reaches the target.
  Complete,
  // Ends at the reachable point nearest the target.
  Partial,
  // Either end is off the mesh, or there is no mesh.
  Invalid,
};

struct NavMeshPath {
  PathStatus status = PathStatus::Invalid;
  // From the start, on the mesh, to the end, one point per bend. Bends that are not bends (points along a
  // straight line) are left out, so two corners mean a straight line of sight.
  std::vector<Vec3> corners;
};

struct NavMeshHit {
  Vec3 position;
  // Along the mesh's surface, away from the edge that stopped a ray; zero for a sample.
  Vec3 normal;
  float distance = 0;
  int area = NavArea::kWalkable;
};

// Marks the space of a box on its object: surfaces inside it take its area when a mesh is built.
class NavMeshVolume : public Component {
 public:
  static void Reflect(Schema<NavMeshVolume>& schema);

  Vec3 center;
  Vec3 size{1};
  int area = NavArea::kNotWalkable;
};

// Adds the object's drawn mesh to the surfaces that a mesh is built from, besides the colliders.
class NavMeshSource : public Component {
 public:
  static void Reflect(Schema<NavMeshSource>& schema);
  // Whether its surfaces are left out, while its shape still blocks.
  bool notWalkable = false;
};

// A scene's navigation settings. With `buildOnLoad`, the mesh is built as soon as its scene has loaded.
class NavMeshSurface : public Component {
 public:
  static void Reflect(Schema<NavMeshSurface>& schema);

  // Builds from what is in the world now.
  void Build();

  NavMeshSettings settings;
  bool buildOnLoad = true;

 private:
  void OnEnable() override;
};

namespace Navigation {

// Replaces the mesh with one built from every running solid collider (triggers and colliders on moving
// bodies aside), every `NavMeshSource` and every `OffMeshLink`. False, and no mesh, when nothing is walkable.
// Agents keep their places and destinations and find their paths again.
bool Build(const NavMeshSettings& settings);
void Clear();
bool HasMesh();
const NavMeshSettings& Settings();

// The price of a unit of length in an area, for paths; 1 unless set, and never below 1.
float AreaCost(int area);
void SetAreaCost(int area, float cost);

// Between the points on the mesh nearest `from` and `to`, over the areas in `mask`.
NavMeshPath CalculatePath(Vec3 from, Vec3 to, AreaMask mask = {});
// The point of the mesh nearest `position` in the areas of `mask`, if one is within `maxDistance`.
std::optional<NavMeshHit> SamplePosition(Vec3 position, float maxDistance, AreaMask mask = {});
// Walks the mesh's surface from the point nearest `from` toward `to`, seen from above. A hit when an edge
// (or an area outside `mask`) stops it, with where it stopped; otherwise none, and `to` is in sight.
// `from` off the mesh is a hit where it stands.
std::optional<NavMeshHit> Raycast(Vec3 from, Vec3 to, AreaMask mask = {});

}  // namespace Navigation
}  // namespace Engine
