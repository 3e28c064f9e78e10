/*
 * Turns a scene's colliders, marked meshes, volumes and links into a tiled Detour navigation mesh
 * and answers path, nearest-point and ray queries on it. Surfaces queue themselves when enabled;
 * BuildIfDue picks one and runs Build, which calls Gather to copy the scene into plain triangles,
 * volumes and links, then BuildTile for each cell of the grid. The Navigation functions flush that
 * queue before they query, so a query sees a mesh that was asked for earlier. Tiles store links by
 * their index in links_, so that list and the tiles holding its links must change together, as
 * Build and RebuildAround see to.
 */
#include <algorithm>
#include <cmath>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <Recast.h>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scenes.h"

namespace Engine {

REGISTER_COMPONENT(NavMeshVolume);
REGISTER_COMPONENT(NavMeshSource);
REGISTER_COMPONENT(NavMeshSurface);

namespace {

// Detour's tile builder refuses polygons with more corners than its own fixed limit, which is also
// 6, so raising this alone would make tiles fail to build.
constexpr int kMaxVertsPerPoly = 6;
// Caps how many nodes one search may open. A search that runs out ends at the best polygon found
// so far, which CalculatePath reports as partial.
constexpr int kMaxQueryNodes = 4096;
constexpr int kMaxPathPolys = 256;
constexpr int kMaxStraightPath = 128;
// Each link has an area of its own beyond those of surfaces, which prices it (the library's filter has a
// price per area, and no other), while its flag still says its public area for masks.
constexpr int kLinkAreas = DT_MAX_AREAS - NavArea::kCount;
// Link 0 is priced under area kCount, link 1 under kCount + 1, and so on. Once those run out, a
// link falls back to its surface area and shares that area's price. BuildTile and MakeFilter must
// both number links through this function, or costs land on the wrong link.
constexpr int LinkArea(size_t index, int area) {
  return index < static_cast<size_t>(kLinkAreas) ? NavArea::kCount + static_cast<int>(index) : area;
}
// Recast's area numbers: 0 is no surface, ours are one higher.
constexpr unsigned char ToRecastArea(int area) {
  return area == NavArea::kNotWalkable ? RC_NULL_AREA : static_cast<unsigned char>(area + 1);
}

// Recast objects come from the library's own allocators and must go back through the matching free
// call. With this deleter, the many early returns in BuildTile release whatever was made up to
// that point.
struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// Relies on x, y and z lying next to each other as floats. The pointer is good for as long as the
// vector it came from.
const float* Floats(const Vec3& v) { return &v.x; }
Vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }

NavigationWorld& World() { return RunState<NavigationWorld>(); }

// Box corners in the order that `AddBox` winds its faces.
void AddBox(Detail::SourceGeometry& out, const Mat4& matrix, Vec3 center, Vec3 half, float minUp) {
  Vec3 c[8];
  // The bits of i pick the side on x, y and z in turn: corner 5 is binary 101, so it sits at +x,
  // -y, +z. The table of faces below depends on this numbering.
  for (int i = 0; i < 8; ++i) {
    const Vec3 sign((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1);
    c[i] = TransformPoint(matrix, center + sign * half);
  }
  // Each face seen from outside, wound so that the top one faces up.
  static constexpr int kFaces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {0, 2, 3, 1},
                                       {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& f : kFaces) {
    // Box faces count from their outer side alone, so the underside faces down and does not become
    // floor, though it still blocks as an obstacle.
    out.AddTriangle(c[f[0]], c[f[1]], c[f[2]], true, false, minUp);
    out.AddTriangle(c[f[0]], c[f[2]], c[f[3]], true, false, minUp);
  }
}

// A rough round body: a stack of rings between two poles, from `bottom` to `top` with caps of `radius`.
void AddRound(Detail::SourceGeometry& out, const Mat4& matrix, Vec3 bottom, Vec3 top, Vec3 side1, Vec3 side2,
              float radius, float minUp) {
  constexpr int kSegments = 8;
  constexpr int kRings = 4;
  const Vec3 axis = Normalized(top - bottom);
  // A sphere passes the same point for bottom and top, which leaves no direction to normalize, so
  // straight up stands in.
  const Vec3 up = LengthSquared(axis) > 0 ? axis : Vec3(0, 1, 0);
  std::vector<std::vector<Vec3>> rings;
  for (int r = 0; r <= kRings * 2; ++r) {
    // Nine rings sweep from -90 to 90 degrees: ring 0 is the lower pole, ring 4 the widest at 0
    // degrees, ring 6 lies at 45 and ring 8 is the upper pole.
    const float angle = kPi * (static_cast<float>(r) / (kRings * 2) - 0.5f);
    // Rings 0 to 4 are centred on bottom and 5 to 8 on top, so the band between rings 4 and 5
    // stretches over the body's whole length. For a sphere both centres coincide.
    const Vec3 middle = (r <= kRings ? bottom : top) + up * (std::sin(angle) * radius);
    std::vector<Vec3> ring;
    for (int s = 0; s < kSegments; ++s) {
      const float around = 2 * kPi * static_cast<float>(s) / kSegments;
      ring.push_back(TransformPoint(matrix, middle + (side1 * std::cos(around) + side2 * std::sin(around)) *
                                                         (std::cos(angle) * radius)));
    }
    rings.push_back(std::move(ring));
  }
  // Either winding: round bodies are closed, so a surface facing down never lies under one facing up.
  for (size_t r = 0; r + 1 < rings.size(); ++r) {
    for (int s = 0; s < kSegments; ++s) {
      const int n = (s + 1) % kSegments;
      out.AddTriangle(rings[r][s], rings[r + 1][s], rings[r + 1][n], true, false, minUp);
      out.AddTriangle(rings[r][s], rings[r + 1][n], rings[r][n], true, false, minUp);
    }
  }
}

}  // namespace

// Appends a triangle with three vertices of its own, so vertices are not shared and the second
// triangle starts at index 3. It is stored even when it may not be walked on, because it must
// still block agents and cut head room. walkable gains exactly one entry per call, which BuildTile
// uses as the triangle count.
void Detail::SourceGeometry::AddTriangle(Vec3 a, Vec3 b, Vec3 c, bool canWalk, bool anySide, float minUp) {
  const Vec3 normal = Normalized(Cross(b - a, c - a));
  // The y of a unit normal is the cosine of the slope, so it compares directly with minUp. With
  // anySide a triangle wound downwards counts as if it faced up.
  const float up = anySide ? std::abs(normal.y) : normal.y;
  const int base = static_cast<int>(vertices.size() / 3);
  for (Vec3 v : {a, b, c}) {
    vertices.insert(vertices.end(), {v.x, v.y, v.z});
    bounds.Add(v);
  }
  triangles.insert(triangles.end(), {base, base + 1, base + 2});
  walkable.push_back(canWalk && up >= minUp ? ToRecastArea(NavArea::kWalkable) : RC_NULL_AREA);
}

void NavMeshVolume::Reflect(Schema<NavMeshVolume>& schema) {
  schema.Field("center", &NavMeshVolume::center)
      .Field("size", &NavMeshVolume::size)
      .Field("area", &NavMeshVolume::area);
}

void NavMeshSource::Reflect(Schema<NavMeshSource>& schema) {
  schema.Field("notWalkable", &NavMeshSource::notWalkable);
}

void NavMeshSurface::Reflect(Schema<NavMeshSurface>& schema) {
  // The settings sit in a nested struct, so they are exposed through getter and setter pairs where
  // buildOnLoad can use a member pointer. Changing one does not touch the current mesh, since
  // Build works from its own copy.
  schema.Field("buildOnLoad", &NavMeshSurface::buildOnLoad)
      .Property(
          "agentRadius", [](NavMeshSurface& s) { return s.settings.agentRadius; },
          [](NavMeshSurface& s, float v) { s.settings.agentRadius = v; })
      .Property(
          "agentHeight", [](NavMeshSurface& s) { return s.settings.agentHeight; },
          [](NavMeshSurface& s, float v) { s.settings.agentHeight = v; })
      .Property(
          "agentClimb", [](NavMeshSurface& s) { return s.settings.agentClimb; },
          [](NavMeshSurface& s, float v) { s.settings.agentClimb = v; })
      .Property(
          "maxSlope", [](NavMeshSurface& s) { return s.settings.maxSlope; },
          [](NavMeshSurface& s, float v) { s.settings.maxSlope = v; })
      .Property(
          "cellSize", [](NavMeshSurface& s) { return s.settings.cellSize; },
          [](NavMeshSurface& s, float v) { s.settings.cellSize = v; })
      .Property(
          "cellHeight", [](NavMeshSurface& s) { return s.settings.cellHeight; },
          [](NavMeshSurface& s, float v) { s.settings.cellHeight = v; })
      .Property(
          "tileSize", [](NavMeshSurface& s) { return s.settings.tileSize; },
          [](NavMeshSurface& s, float v) { s.settings.tileSize = v; })
      .Property(
          "layers", [](NavMeshSurface& s) { return s.settings.layers; },
          [](NavMeshSurface& s, LayerMask v) { s.settings.layers = v; });
}

void NavMeshSurface::Build() { World().Build(settings); }

// Queues the surface and leaves the building for later, so several surfaces enabled together cost
// one build and objects enabled after this one are still gathered.
void NavMeshSurface::OnEnable() {
  if (buildOnLoad) World().RequestBuild(*this);
}

NavigationWorld::NavigationWorld() : query_(std::make_unique<dtNavMeshQuery>()) {
  // A cost of 1 makes a path's price equal to its length until SetAreaCost changes it.
  std::fill(std::begin(areaCosts), std::end(areaCosts), 1.f);
}

// Defined here because the header just declares the Detour types, and the unique_ptr members need
// the complete types to delete them.
NavigationWorld::~NavigationWorld() = default;

void NavigationWorld::Start() {
  // Building comes before stepping, so agents move in the same frame on the mesh that was asked
  // for.
  During(Phase::Navigation).Subscribe(*this, [this] {
    BuildIfDue();
    Step(Time::Delta());
  });
  Scenes::Loaded().Subscribe(*this, [this](const std::string&) { BuildIfDue(); });
}

void NavigationWorld::RequestBuild(NavMeshSurface& surface) { pendingSurfaces_.emplace_back(&surface); }

void NavigationWorld::BuildIfDue() {
  if (pendingSurfaces_.empty()) return;
  // The queue is emptied before any building, so a request made while Build runs is kept for the
  // next call, and a nested call finds nothing to do.
  const auto pending = std::move(pendingSurfaces_);
  pendingSurfaces_.clear();
  // The last one asked for wins, as each build replaces the mesh.
  for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
    // Surfaces destroyed or switched off since they asked are passed over. If A and then B asked
    // and B has been disabled, A is built; if neither is running, the requests are dropped and the
    // mesh stays as it was.
    if (NavMeshSurface* surface = it->Get(); surface && surface->IsRunning()) {
      Build(surface->settings);
      return;
    }
  }
}

// Refills geometry_, volumes_ and links_ from the running components, using settings_ for the
// slope and the layers. The results are world-space snapshots, so objects that move afterwards do
// not change the mesh until the next gather.
void NavigationWorld::Gather() {
  geometry_ = {};
  volumes_.clear();
  links_.clear();
  // A maxSlope of 45 degrees gives about 0.707, and a triangle whose normal has a smaller y is too
  // steep to walk on.
  const float minUp = std::cos(glm::radians(settings_.maxSlope));
  for (Collider* collider : FindComponents<Collider>()) {
    if (!collider->IsRunning() || collider->IsTrigger()) continue;
    const Object& object = collider->Owner();
    // Colliders on an agent or beneath one are left out, or agents would carve holes in the mesh
    // where they happen to stand.
    if (!settings_.layers.Has(object.Layer()) || object.GetInParents<NavMeshAgent>()) continue;
    // Bodies moved by the physics would leave stale obstacles behind. Kinematic bodies and
    // colliders without a body are treated as part of the level.
    if (Rigidbody* body = collider->AttachedRigidbody(); body && !body->IsKinematic()) continue;
    const Mat4& matrix = object.LocalToWorld();
    if (auto* box = dynamic_cast<BoxCollider*>(collider)) {
      AddBox(geometry_, matrix, box->Center(), box->Size() / 2.f, minUp);
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(collider)) {
      const Vec3 scale = object.WorldScale();
      // A sphere stays round under uneven scale by taking the largest factor: radius 0.5 at scale
      // (1, 2, 1) becomes 1. The scale is thus already in the radius and centre, and the matrix
      // must leave it out or it would count twice.
      const float radius = sphere->Radius() * std::max({scale.x, scale.y, scale.z});
      const Mat4 unscaled = Compose(object.Position(), object.Rotation(), Vec3(1));
      const Vec3 center = sphere->Center() * scale;
      AddRound(geometry_, unscaled, center, center, {1, 0, 0}, {0, 0, 1}, radius, minUp);
    } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(collider)) {
      const Vec3 scale = object.WorldScale();
      const int axis = static_cast<int>(capsule->Direction());
      const Vec3 along(axis == 0, axis == 1, axis == 2);
      // For a capsule along y these give x and z. On all three axes Cross(side1, side2) is the
      // reverse of along, which is what keeps the triangles from AddRound wound outwards; swapping
      // the two would turn them inside out.
      const Vec3 side1(axis == 1, axis == 2, axis == 0);
      const Vec3 side2(axis == 2, axis == 0, axis == 1);
      const float radius = capsule->Radius() * std::max(glm::dot(scale, side1), glm::dot(scale, side2));
      // Height includes both caps, so it may not fall below the diameter. Height 2 with radius 0.5
      // puts the cap centres 0.5 either side of the middle, while a capsule too short for its
      // radius gets a reach of 0 and becomes a sphere.
      const float length = std::max(capsule->Height() * glm::dot(scale, along), 2 * radius);
      const Vec3 center = capsule->Center() * scale;
      const Vec3 reach = along * (length / 2 - radius);
      const Mat4 unscaled = Compose(object.Position(), object.Rotation(), Vec3(1));
      AddRound(geometry_, unscaled, center - reach, center + reach, side1, side2, radius, minUp);
    } else if (auto* meshCollider = dynamic_cast<MeshCollider*>(collider);
               meshCollider && meshCollider->Mesh()) {
      const TriangleMesh& mesh = *meshCollider->Mesh();
      // Stops before an incomplete last triple, and the checked at() throws on an index past the
      // vertices. Mesh colliders count from both sides, so their winding does not decide what is
      // floor.
      for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        geometry_.AddTriangle(TransformPoint(matrix, mesh.vertices.at(mesh.indices[i])),
                              TransformPoint(matrix, mesh.vertices.at(mesh.indices[i + 1])),
                              TransformPoint(matrix, mesh.vertices.at(mesh.indices[i + 2])), true, true,
                              minUp);
      }
    }
  }
  for (NavMeshSource* source : FindComponents<NavMeshSource>()) {
    if (!source->IsRunning()) continue;
    auto* renderer = source->Owner().Get<MeshRenderer>();
    if (!renderer || !renderer->mesh) continue;
    const Mat4& matrix = source->Owner().LocalToWorld();
    const auto& vertices = renderer->mesh->Vertices();
    const auto& indices = renderer->mesh->Indices();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      // Render meshes must be wound to face up to count as floor. Those marked notWalkable still
      // go in, as obstacles. The layer mask is not applied to sources, since the component itself
      // opts them in.
      geometry_.AddTriangle(TransformPoint(matrix, vertices.at(indices[i]).position),
                            TransformPoint(matrix, vertices.at(indices[i + 1]).position),
                            TransformPoint(matrix, vertices.at(indices[i + 2]).position),
                            !source->notWalkable, false, minUp);
    }
  }
  for (NavMeshVolume* volume : FindComponents<NavMeshVolume>()) {
    if (!volume->IsRunning()) continue;
    const Mat4& matrix = volume->Owner().LocalToWorld();
    // The area is clamped so that it stays a valid index into areaCosts and a valid flag bit.
    Volume marked{.area = std::clamp(volume->area, 0, NavArea::kCount - 1)};
    marked.minY = kInfinity;
    marked.maxY = -kInfinity;
    const Vec3 half = volume->size / 2.f;
    static constexpr float kSigns[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
      // The footprint is the box's middle slice, at local height 0, while the height range below
      // is taken over all eight corners. A tilted volume therefore marks an upright prism, not its
      // exact shape.
      marked.corners[i] = TransformPoint(matrix, volume->center + Vec3(kSigns[i][0], 0, kSigns[i][1]) * half);
      for (float y : {-1.f, 1.f}) {
        const float h = TransformPoint(matrix, volume->center + Vec3(kSigns[i][0], y, kSigns[i][1]) * half).y;
        marked.minY = std::min(marked.minY, h);
        marked.maxY = std::max(marked.maxY, h);
      }
    }
    // Seen from above, the footprint must run one way round.
    if (Cross(marked.corners[1] - marked.corners[0], marked.corners[2] - marked.corners[0]).y > 0) {
      std::swap(marked.corners[1], marked.corners[3]);
    }
    volumes_.push_back(marked);
  }
  for (OffMeshLink* link : FindComponents<OffMeshLink>()) {
    // A link needs both ends. A link that is running but not activated is still listed, so it
    // keeps an index and BuildTile can store it as closed.
    if (!link->IsRunning() || !link->startTransform || !link->endTransform) continue;
    links_.push_back({link->startTransform->Position(), link->endTransform->Position(), link->biDirectional,
                      std::clamp(link->area, 0, NavArea::kCount - 1), link});
  }
}

// Replaces the whole mesh and returns false when there is nothing to build from or Detour refuses
// the setup. The old mesh is gone in either case. True means the mesh exists, not that each tile
// has floor, as BuildTile leaves a tile empty when it fails.
bool NavigationWorld::Build(const NavMeshSettings& settings) {
  settings_ = settings;
  mesh_.reset();
  Gather();
  if (geometry_.triangles.empty()) {
    SnapAgents();
    return false;
  }
  origin_ = geometry_.bounds.min;
  const Vec3 size = geometry_.bounds.Size();
  // Keeps a tile at least 8 cells wide: with cells of 0.25 a requested size of 1 becomes 2. The
  // result is written back because BuildTile reads settings_.
  const float tile = std::max(settings_.tileSize, settings_.cellSize * 8);
  settings_.tileSize = tile;
  // A scene 25 wide with tiles of 10 gets 3 columns. The lower bound of 1 covers geometry with no
  // extent on an axis, such as a lone upright wall.
  tilesX_ = std::max(1, static_cast<int>(std::ceil(size.x / tile)));
  tilesZ_ = std::max(1, static_cast<int>(std::ceil(size.z / tile)));
  // Tile and polygon numbers share 22 bits of Detour's 32-bit reference, the rest serving to tell
  // stale references apart. A grid of 10 by 10 needs 7 bits, which allows 128 tiles of up to 32768
  // polygons; more tiles mean fewer polygons in each.
  const int tileBits = std::min(static_cast<int>(std::ceil(std::log2(tilesX_ * tilesZ_ + 1))), 14);

  dtNavMeshParams params{};
  std::copy_n(Floats(origin_), 3, params.orig);
  params.tileWidth = tile;
  params.tileHeight = tile;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (22 - tileBits);
  mesh_ = std::make_unique<dtNavMesh>();
  if (dtStatusFailed(mesh_->init(&params))) {
    Log::Error("the navigation mesh could not be set up");
    mesh_.reset();
    return false;
  }
  for (int z = 0; z < tilesZ_; ++z) {
    for (int x = 0; x < tilesX_; ++x) BuildTile(x, z);
  }
  // A link joins its start's tile to the tiles next to it, no further.
  for (const Link& link : links_) {
    const Vec3 span = Flat(link.end - link.start);
    if (std::max(std::abs(span.x), std::abs(span.z)) > tile) {
      Log::Warning("the link {} is longer than a navigation tile, so it may not join",
                   link.component->Owner().Path());
    }
  }
  if (links_.size() > static_cast<size_t>(kLinkAreas)) {
    Log::Warning("{} links: those past the first {} are priced as their areas", links_.size(), kLinkAreas);
  }
  // The query holds a plain pointer to the mesh, so it must be pointed at the new one before
  // anything queries again.
  query_->init(mesh_.get(), kMaxQueryNodes);
  SnapAgents();
  return true;
}

// Makes one tile through Recast's stages and adds it to mesh_. The old tile is removed first, so
// an early return leaves a hole there and not outdated floor. It reads geometry_, volumes_ and
// links_ as Gather left them.
void NavigationWorld::BuildTile(int tileX, int tileZ) {
  if (const dtTileRef old = mesh_->getTileRefAt(tileX, tileZ, 0)) mesh_->removeTile(old, nullptr, nullptr);
  const NavMeshSettings& s = settings_;
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // Each rounding errs towards caution: height and radius go up, climb goes down. With cells of
  // 0.2, a radius of 0.5 is 2.5 cells and becomes 3, while a climb of 0.5 at the same cell height
  // becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Both limits count cells, so they shrink with the cell size: at 0.25, 64 cells cover 4 square
  // units.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = kMaxVertsPerPoly;
  cfg.tileSize = static_cast<int>(std::ceil(s.tileSize / cfg.cs));
  // The tile is built with a margin of its neighbours' ground, so that erosion and regions at the
  // edge come out as if the floor went on. Without it each tile border would be eroded like a
  // wall. A radius of 3 cells gives a margin of 6.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  cfg.bmin[0] =
      origin_.x + static_cast<float>(tileX) * tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmin[1] = geometry_.bounds.min.y;
  cfg.bmin[2] =
      origin_.z + static_cast<float>(tileZ) * tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmax[0] = cfg.bmin[0] + static_cast<float>(cfg.width) * cfg.cs;
  cfg.bmax[1] = geometry_.bounds.max.y + s.agentHeight;
  cfg.bmax[2] = cfg.bmin[2] + static_cast<float>(cfg.height) * cfg.cs;

  rcContext context(false);
  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return;
  // Only the triangles that reach into this tile.
  std::vector<int> triangles;
  std::vector<unsigned char> areas;
  const auto& v = geometry_.vertices;
  for (size_t t = 0; t < geometry_.walkable.size(); ++t) {
    float lo[2] = {kInfinity, kInfinity}, hi[2] = {-kInfinity, -kInfinity};
    for (int k = 0; k < 3; ++k) {
      const int i = geometry_.triangles[t * 3 + k];
      lo[0] = std::min(lo[0], v[i * 3]), hi[0] = std::max(hi[0], v[i * 3]);
      lo[1] = std::min(lo[1], v[i * 3 + 2]), hi[1] = std::max(hi[1], v[i * 3 + 2]);
    }
    // Compares bounding rectangles on x and z against the tile with its margin, so a triangle may
    // be kept by several tiles, and one that just touches the edge is kept too.
    if (hi[0] < cfg.bmin[0] || lo[0] > cfg.bmax[0] || hi[1] < cfg.bmin[2] || lo[1] > cfg.bmax[2]) continue;
    triangles.insert(triangles.end(), &geometry_.triangles[t * 3], &geometry_.triangles[t * 3] + 3);
    areas.push_back(geometry_.walkable[t]);
  }
  if (triangles.empty()) return;
  rcRasterizeTriangles(&context, v.data(), static_cast<int>(v.size() / 3), triangles.data(), areas.data(),
                       static_cast<int>(areas.size()), *solid, cfg.walkableClimb);
  // This filter can make spans walkable again, such as kerbs and steps within the climb, while the
  // next two take spans away. Run last, it could bring back ledges and low gaps that they had
  // removed.
  rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
  if (!rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) return;
  solid.reset();
  // Erosion runs before the volumes are marked, so a volume that forbids walking blocks just its
  // own footprint, with no agent radius added around it.
  if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *compact)) return;
  for (const Volume& volume : volumes_) {
    float corners[12];
    for (int i = 0; i < 4; ++i) std::copy_n(Floats(volume.corners[i]), 3, corners + i * 3);
    // Marking skips cells that are already unwalkable, so a volume cannot create floor. Where
    // volumes overlap, the later one in the list wins unless an earlier one had made the cell
    // unwalkable.
    rcMarkConvexPolyArea(&context, corners, 4, volume.minY, volume.maxY, ToRecastArea(volume.area), *compact);
  }
  if (!rcBuildDistanceField(&context, *compact)) return;
  if (!rcBuildRegions(&context, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return;
  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!rcBuildContours(&context, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return;
  if (contours->nconts == 0) return;
  RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
  if (!rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *polys)) return;
  RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!rcBuildPolyMeshDetail(&context, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                             *detail)) {
    return;
  }
  if (polys->npolys == 0) return;
  for (int i = 0; i < polys->npolys; ++i) {
    // Undoes the shift made by ToRecastArea and gives the polygon the flag bit that masks test: a
    // walkable area 3 was held by Recast as 4, returns to 3 and gets flag 8.
    const int area = polys->areas[i] == RC_NULL_AREA ? NavArea::kNotWalkable : polys->areas[i] - 1;
    polys->areas[i] = static_cast<unsigned char>(area);
    polys->flags[i] = static_cast<unsigned short>(1u << area);
  }

  std::vector<float> linkVertices;
  std::vector<float> linkRadii;
  std::vector<unsigned char> linkDirections, linkAreas;
  std::vector<unsigned short> linkFlags;
  std::vector<unsigned int> linkIds;
  const float linkRadius = std::max(1.f, s.agentRadius * 2);
  // The full list goes to each tile, and Detour keeps the links that start inside it. Passing the
  // full list is what lets the loop index serve as the same id in all tiles.
  for (size_t i = 0; i < links_.size(); ++i) {
    const Link& link = links_[i];
    for (Vec3 end : {link.start, link.end}) linkVertices.insert(linkVertices.end(), {end.x, end.y, end.z});
    linkRadii.push_back(linkRadius);
    linkDirections.push_back(link.biDirectional ? DT_OFFMESH_CON_BIDIR : 0);
    linkAreas.push_back(static_cast<unsigned char>(LinkArea(i, link.area)));
    const bool open = link.component && link.component->IsActivated();
    // Flags of 0 match no mask, so a closed link stays in the mesh but the filter refuses to cross
    // it.
    linkFlags.push_back(open ? static_cast<unsigned short>(1u << link.area) : 0);
    linkIds.push_back(static_cast<unsigned int>(i));
  }

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.offMeshConVerts = linkVertices.data();
  params.offMeshConRad = linkRadii.data();
  params.offMeshConDir = linkDirections.data();
  params.offMeshConAreas = linkAreas.data();
  params.offMeshConFlags = linkFlags.data();
  params.offMeshConUserID = linkIds.data();
  params.offMeshConCount = static_cast<int>(links_.size());
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  params.tileX = tileX;
  params.tileY = tileZ;
  params.tileLayer = 0;
  std::copy_n(polys->bmin, 3, params.bmin);
  std::copy_n(polys->bmax, 3, params.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return;
  // DT_TILE_FREE_DATA hands the buffer to the mesh when adding succeeds, and on failure it is
  // still ours to free.
  if (dtStatusFailed(mesh_->addTile(data, dataSize, DT_TILE_FREE_DATA, 0, nullptr))) dtFree(data);
}

// Remakes the tiles around two points and around the ends of all links, old and new. The grid and
// origin stay those of the last Build, so tile coordinates keep their meaning, and a place outside
// that grid is skipped.
void NavigationWorld::RebuildAround(Vec3 a, Vec3 b) {
  if (!mesh_) return;
  // Links are kept by index in every tile, so the list is read afresh and the tiles of both ends, old and
  // new, are made again.
  std::vector<Vec3> places{a, b};
  // The old ends must be read before Gather replaces links_, or a link that moved or vanished
  // would linger in the tile it used to start in.
  for (const Link& link : links_) places.insert(places.end(), {link.start, link.end});
  const auto oldLinks = links_;
  const NavMeshSettings settings = settings_;
  Gather();
  settings_ = settings;
  for (const Link& link : links_) places.insert(places.end(), {link.start, link.end});
  std::vector<std::pair<int, int>> tiles;
  for (Vec3 place : places) {
    int x = 0, z = 0;
    mesh_->calcTileLoc(Floats(place), &x, &z);
    if (x < 0 || z < 0 || x >= tilesX_ || z >= tilesZ_) continue;
    // Links often share tiles, and building one twice would be wasted work.
    if (std::find(tiles.begin(), tiles.end(), std::pair{x, z}) == tiles.end()) tiles.emplace_back(x, z);
  }
  std::sort(tiles.begin(), tiles.end());
  for (auto [x, z] : tiles) BuildTile(x, z);
  SnapAgents();
}

// Requests still queued are not dropped, so the next BuildIfDue can bring a mesh back.
void NavigationWorld::Clear() {
  mesh_.reset();
  SnapAgents();
}

void NavigationWorld::MakeFilter(AreaMask mask, dtQueryFilter& filter) const {
  // Polygon flags are 16 bits wide, so higher bits of a mask have nothing to match.
  filter.setIncludeFlags(static_cast<unsigned short>(mask.bits & 0xffffu));
  filter.setExcludeFlags(0);
  for (int area = 0; area < NavArea::kCount; ++area) filter.setAreaCost(area, areaCosts[area]);
  // Prices are set by link index, so a filter fits just the links_ it was made from and must be
  // made after any pending build.
  for (size_t i = 0; i < links_.size() && i < static_cast<size_t>(kLinkAreas); ++i) {
    const OffMeshLink* link = links_[i].component.Get();
    // A negative override means that the link has no price of its own, and a link whose component
    // is gone is treated likewise. Zero counts as an override.
    const float own = link ? link->costOverride : -1;
    filter.setAreaCost(LinkArea(i, links_[i].area), own >= 0 ? own : areaCosts[links_[i].area]);
  }
}

// Turns a link's pricing area back into its public one: kCount + 2 is looked up as links_[2].area.
// Without a mesh, or with a stale reference, it answers kWalkable.
int NavigationWorld::AreaOf(dtPolyRef poly) const {
  unsigned char area = 0;
  if (!mesh_ || dtStatusFailed(mesh_->getPolyArea(poly, &area))) return NavArea::kWalkable;
  const int index = area - NavArea::kCount;
  return index >= 0 && index < static_cast<int>(links_.size()) ? links_[index].area : area;
}

Vec3 NavigationWorld::QueryExtents() const {
  // These are half sizes, so the search box reaches this far to each side: a radius of 0.25 gives
  // 1, a radius of 0.8 gives 1.6. BuildTile uses the same formula for how far a link's end may lie
  // from the floor.
  const float across = std::max(1.f, settings_.agentRadius * 2);
  return {across, settings_.agentHeight, across};
}

dtPolyRef NavigationWorld::Nearest(Vec3 position, Vec3 extents, const dtQueryFilter& filter,
                                   Vec3& nearest) const {
  // Must come before any use of query_, which may still point at a mesh that has been freed.
  if (!mesh_) return 0;
  dtPolyRef ref = 0;
  float point[3];
  if (dtStatusFailed(query_->findNearestPoly(Floats(position), Floats(extents), &filter, &ref, point)))
    return 0;
  // Finding no polygon in the box is a success for Detour, with a reference of 0. The caller's
  // nearest is then left unset, so the returned reference must be checked first.
  if (ref) nearest = ToVec(point);
  return ref;
}

OffMeshLink* NavigationWorld::LinkOf(dtPolyRef connection) const {
  const dtOffMeshConnection* found = mesh_ ? mesh_->getOffMeshConnectionByRef(connection) : nullptr;
  // The user id is the index that BuildTile stored. The result can also be null for a valid index,
  // when the component has since been destroyed.
  if (!found || found->userId >= links_.size()) return nullptr;
  return links_[found->userId].component.Get();
}

namespace Navigation {

bool Build(const NavMeshSettings& settings) { return World().Build(settings); }
void Clear() { World().Clear(); }
bool HasMesh() {
  // Flushes the queue first, so asking whether there is a mesh can itself build one.
  World().BuildIfDue();
  return World().Mesh() != nullptr;
}
const NavMeshSettings& Settings() { return World().Settings(); }

float AreaCost(int area) { return area >= 0 && area < NavArea::kCount ? World().areaCosts[area] : 1; }
void SetAreaCost(int area, float cost) {
  // Costs are raised to at least 1, so 0.25 is stored as 1. The search estimates what remains by
  // straight distance, and cheaper ground would make that estimate too high and the paths worse.
  // An unknown area is ignored.
  if (area >= 0 && area < NavArea::kCount) World().areaCosts[area] = std::max(cost, 1.f);
}

NavMeshPath CalculatePath(Vec3 from, Vec3 to, AreaMask mask) {
  NavigationWorld& world = World();
  // Comes before MakeFilter because a build replaces the links that the filter prices.
  world.BuildIfDue();
  NavMeshPath path;
  dtQueryFilter filter;
  world.MakeFilter(mask, filter);
  Vec3 start, end;
  const dtPolyRef startRef = world.Nearest(from, world.QueryExtents(), filter, start);
  const dtPolyRef endRef = world.Nearest(to, world.QueryExtents(), filter, end);
  if (!startRef || !endRef) return path;
  dtPolyRef polys[kMaxPathPolys];
  int count = 0;
  const dtStatus status = world.Query().findPath(startRef, endRef, Floats(start), Floats(end), &filter, polys,
                                                 &count, kMaxPathPolys);
  if (dtStatusFailed(status) || count == 0) return path;
  // The search succeeds even when the goal cannot be reached, returning the way to the nearest
  // polygon it found. A route longer than kMaxPathPolys is cut and also ends short. In both cases
  // the last polygon is not endRef.
  const bool reached = polys[count - 1] == endRef;
  if (!reached) {
    float closest[3];
    // The end is moved onto the last polygon reached, so that the corners do not run on towards a
    // goal the path does not get to.
    world.Query().closestPointOnPoly(polys[count - 1], Floats(end), closest, nullptr);
    end = ToVec(closest);
  }
  path.corners = Detail::StraightPath(world, start, end, polys, count);
  path.status = reached ? PathStatus::Complete : PathStatus::Partial;
  return path;
}

std::optional<NavMeshHit> SamplePosition(Vec3 position, float maxDistance, AreaMask mask) {
  NavigationWorld& world = World();
  world.BuildIfDue();
  // Written as a negation so that NaN is refused along with negative distances.
  if (!(maxDistance >= 0)) return std::nullopt;
  dtQueryFilter filter;
  world.MakeFilter(mask, filter);
  Vec3 nearest;
  // Keeps the search box finite when the caller passes an infinite distance.
  const float reach = std::min(maxDistance, 1e6f);
  const dtPolyRef ref = world.Nearest(position, Vec3(reach), filter, nearest);
  if (!ref) return std::nullopt;
  const float distance = Distance(position, nearest);
  // The search covers a box, whose corners lie beyond the distance asked for: within 2 units it
  // may find a point 1.9 away on both x and z, which is about 2.7 away and is refused.
  if (distance > maxDistance) return std::nullopt;
  unsigned char area = 0;
  world.Mesh()->getPolyArea(ref, &area);
  return NavMeshHit{.position = nearest, .distance = distance, .area = area};
}

// Walks the mesh from one point towards another. An empty result means the way is clear, and a hit
// says where it stopped. A start that is off the mesh counts as a hit at that very point, with no
// distance.
std::optional<NavMeshHit> Raycast(Vec3 from, Vec3 to, AreaMask mask) {
  NavigationWorld& world = World();
  world.BuildIfDue();
  dtQueryFilter filter;
  world.MakeFilter(mask, filter);
  Vec3 start;
  const dtPolyRef ref = world.Nearest(from, world.QueryExtents(), filter, start);
  if (!ref) return NavMeshHit{.position = from};
  float t = 0;
  float normal[3] = {0, 0, 0};
  dtPolyRef visited[kMaxPathPolys];
  int count = 0;
  if (dtStatusFailed(world.Query().raycast(ref, Floats(start), Floats(to), &filter, &t, normal, visited,
                                           &count, kMaxPathPolys))) {
    return NavMeshHit{.position = start};
  }
  // Detour reports a huge t when the ray meets no wall. Otherwise t is a fraction of the way: 0.25
  // on a ray of 10 units stops it at 2.5.
  if (t > 1) return std::nullopt;
  Vec3 stop = start + (to - start) * t;
  if (count > 0) {
    float height = stop.y;
    // The ray is followed in plan alone, so the interpolated height can float above the ground or
    // sink below it. If the lookup fails, the interpolated height stays.
    if (dtStatusSucceed(world.Query().getPolyHeight(visited[count - 1], Floats(stop), &height)))
      stop.y = height;
  }
  unsigned char area = 0;
  if (count > 0) world.Mesh()->getPolyArea(visited[count - 1], &area);
  return NavMeshHit{
      .position = stop, .normal = ToVec(normal), .distance = Distance(Flat(start), Flat(stop)), .area = area};
}

}  // namespace Navigation

// Runs the string-pulled path through `polys` and drops the points that lie on the line between their
// neighbours, as tile borders leave.
std::vector<Vec3> Detail::StraightPath(const NavigationWorld& world, Vec3 start, Vec3 end,
                                       const dtPolyRef* polys, int count) {
  float points[kMaxStraightPath * 3];
  unsigned char flags[kMaxStraightPath];
  dtPolyRef refs[kMaxStraightPath];
  int found = 0;
  world.Query().findStraightPath(Floats(start), Floats(end), polys, count, points, flags, refs, &found,
                                 kMaxStraightPath);
  std::vector<Vec3> corners;
  std::vector<bool> fixed;
  for (int i = 0; i < found; ++i) {
    corners.push_back(ToVec(points + i * 3));
    fixed.push_back((flags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) != 0);
  }
  // The result holds at least the start even when Detour returned no points, so callers may take
  // its first element.
  if (corners.empty()) corners.push_back(start);
  std::vector<Vec3> kept{corners.front()};
  for (size_t i = 1; i + 1 < corners.size(); ++i) {
    // Compares with the last kept corner, not the previous one, so a long gentle curve gathers its
    // bend until a corner is kept.
    const Vec3 a = kept.back(), b = corners[i], c = corners[i + 1];
    const Vec3 ab = Flat(b - a), bc = Flat(c - b);
    // Detour flags the point where a link begins, so a flag on the previous point marks this one
    // as the link's far end. Both must survive even on a straight line, since the path crosses the
    // link between them.
    const bool linkEnd = fixed[i] || fixed[i - 1];
    const float lengths = Length(ab) * Length(bc);
    // The cross product is the lengths times the sine of the turn, so turns up to about 0.6
    // degrees count as straight: for legs of 4 and 5 it may reach 0.2. The dot product keeps a
    // corner where the path doubles back, and the first test drops points that nearly coincide.
    const bool straight = lengths < 1e-8f || (Length(Cross(ab, bc)) <= 0.01f * lengths && Dot(ab, bc) > 0);
    if (linkEnd || !straight) kept.push_back(b);
  }
  if (corners.size() > 1) kept.push_back(corners.back());
  return kept;
}

}  // namespace Engine
