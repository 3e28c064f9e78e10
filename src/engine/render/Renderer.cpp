/*
 * Draws a frame off screen, camera by camera, paints the overlays over it and copies the result to
 * the window. DrawFrame prepares the target, rebuilds the merged static meshes if they are out of
 * date, and hands them to DrawCamera for each camera. DrawCamera gathers items, sorts them, joins
 * small neighbours and passes them to Drawing::Draw, which sets the GL state and issues the call.
 * The target outlives the frame, so SaveScreenshot can read it later, as long as the same GL
 * context is current.
 */
#include "engine/render/Renderer.h"

#include <chrono>
#include <span>
#include <unordered_map>

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/CullDistance.h"
#include "engine/render/Drawing.h"
#include "engine/render/Gizmos.h"
#include "engine/render/GpuContext.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

// Static renderers are merged per material, layer and cell of this many metres, so that culling still
// leaves out what is far behind the camera.
constexpr float kBatchCell = 12;

// A steady clock does not jump when the system time is set, so shader animation keeps running
// forward.
const std::chrono::steady_clock::time_point kStart = std::chrono::steady_clock::now();

// The frame is drawn into this first, so that a screenshot can be read whenever it is asked for and the
// painter can copy what lies behind a blur.
struct FrameTarget {
  uint32_t context = 0;
  GLuint framebuffer = 0;
  GLuint color = 0;
  GLuint depth = 0;
  int width = 0;
  int height = 0;
  bool isDrawn = false;

  void Prepare(int newWidth, int newHeight) {
    // A new context means the old names are gone with the old one, so they are forgotten, not
    // deleted. This also clears isDrawn, and SaveScreenshot refuses until a frame is drawn again.
    if (context != GpuContext::Current()) *this = FrameTarget{.context = GpuContext::Current()};
    if (framebuffer && width == newWidth && height == newHeight) {
      glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
      return;
    }
    // Only a change of size within the same context gets here with a framebuffer, so these names
    // are still ours to delete.
    if (framebuffer) {
      glDeleteFramebuffers(1, &framebuffer);
      glDeleteRenderbuffers(1, &color);
      glDeleteRenderbuffers(1, &depth);
    }
    width = newWidth;
    height = newHeight;
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    // A failure is logged and the frame goes on; the same size is not tried again, because the
    // framebuffer name is already set.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Error("The frame's drawing surface of {}x{} could not be made", width, height);
    }
  }
};

FrameTarget frameTarget;
// Draw calls of the frame being drawn and of the last one finished.
int drawsCounted = 0;
int lastFrameDraws = 0;

// One merged mesh with its vertices in world space. `material` is what the draw uses, and
// `keepMaterial` shares ownership so that the pointer stays good while the batch is cached.
struct Batch {
  std::shared_ptr<const Mesh> mesh;
  const Material* material = nullptr;
  std::shared_ptr<const Material> keepMaterial;
  int layer = 0;
  int sortingOrder = 0;
  Bounds bounds;
};

// The static renderers of a run, merged. They are rebuilt when one joins or leaves, or changes its values.
struct StaticBatches {
  // Differs from the world's starting version of 0, so the first frame of a run builds the
  // batches.
  uint32_t version = ~0u;
  uint32_t overrideSum = 0;
  std::vector<Batch> batches;
  // Static renderers with values of their own, drawn one by one.
  std::vector<MeshRenderer*> loose;
};

// A point p is on the inner side when Dot(normal, p) + offset is zero or more. The normal has
// length 1, so that sum is a distance in world units.
struct Plane {
  Vec3 normal;
  float offset;
};

// Takes the six planes straight from the matrix. A point is inside the view when -w <= x <= w in
// clip space, and the same for y and z; w + x >= 0 is row 3 plus row 0 applied to the point, which
// gives the left plane. glm stores columns, hence the transpose to index by row.
std::array<Plane, 6> FrustumPlanes(const Mat4& viewProjection) {
  const Mat4 m = glm::transpose(viewProjection);
  const std::array<Vec4, 6> rows{m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                 m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  std::array<Plane, 6> planes;
  for (size_t i = 0; i < rows.size(); ++i) {
    const float length = Length(Vec3(rows[i]));
    planes[i] = {Vec3(rows[i]) / length, rows[i].w / length};
  }
  return planes;
}

// Tests a box against each plane and drops it once it lies wholly behind one. A box near a corner
// of the view can pass though it is outside, which costs a draw but never loses something visible.
bool IsVisible(const std::array<Plane, 6>& planes, const Bounds& bounds) {
  if (bounds.IsEmpty()) return false;
  const Vec3 centre = bounds.Center(), half = bounds.Size() / 2.f;
  for (const Plane& plane : planes) {
    // How far the box extends along the normal. A box of size 2 has half = (1, 1, 1), so for the
    // normal (1, 0, 0) reach is 1: a centre 0.5 behind the plane is kept, one 1.5 behind is
    // dropped.
    const float reach = Dot(glm::abs(plane.normal), half);
    if (Dot(plane.normal, centre) + plane.offset < -reach) return false;
  }
  return true;
}

// Adds `mesh` moved by `toWorld` to a mesh drawn untransformed; a mirroring transform's triangles are
// turned round, so that front faces still wind clockwise.
void AppendInWorld(const Mesh& mesh, const Mat4& toWorld, std::vector<MeshVertex>& vertices,
                   std::vector<uint32_t>& indices) {
  // The inverse transpose keeps normals at right angles to their surface under uneven scaling,
  // where the plain matrix would tilt them.
  const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(toWorld)));
  const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0;
  // The mesh's own indices count from 0, so they are moved past the vertices already there. With
  // first = 100, the triangle 0, 1, 2 becomes 100, 101, 102, or 100, 102, 101 when mirrored.
  const auto first = static_cast<uint32_t>(vertices.size());
  for (MeshVertex vertex : mesh.Vertices()) {
    vertex.position = TransformPoint(toWorld, vertex.position);
    vertex.normal = Normalized(normals * vertex.normal);
    vertices.push_back(vertex);
  }
  const auto& own = mesh.Indices();
  for (size_t i = 0; i + 2 < own.size(); i += 3) {
    indices.insert(indices.end(), {first + own[i], first + own[i + (mirrored ? 2 : 1)],
                                   first + own[i + (mirrored ? 1 : 2)]});
  }
}

// Sorts the static renderers into groups with equal keys and merges each group into one mesh.
// Positions are fixed at this moment: moving a static object afterwards does not show until
// something else causes a rebuild.
void RebuildBatches(RenderWorld& world, StaticBatches& cache) {
  cache.batches.clear();
  cache.loose.clear();
  struct Key {
    const Material* material;
    int layer;
    int sortingOrder;
    glm::ivec3 cell;
    bool operator==(const Key&) const = default;
  };
  struct Pending {
    Key key;
    std::shared_ptr<const Material> material;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
  };
  std::vector<Pending> pending;
  for (MeshRenderer* renderer : world.renderers) {
    if (!renderer->isStatic || !renderer->mesh) continue;
    // A batch is drawn with no overrides, so a renderer with values of its own has to stay out and
    // be drawn by itself.
    if (!renderer->Overrides().IsEmpty()) {
      cache.loose.push_back(renderer);
      continue;
    }
    const Bounds bounds = renderer->WorldBounds();
    // Floor, not a cast, picks the cell: a centre at x = -3 falls in cell -1 and one at x = 3 in
    // cell 0, where cutting off the fraction would put both in cell 0. The whole mesh goes to the
    // cell of its centre, even if it reaches over the edge.
    const Key key{&renderer->GetMaterial(), renderer->Owner().Layer(), renderer->sortingOrder,
                  glm::ivec3(glm::floor(bounds.Center() / kBatchCell))};
    // A search in a list, not a hash of pointers, keeps the batches in the order in which their
    // first renderers joined, so the order does not depend on addresses.
    auto found = std::find_if(pending.begin(), pending.end(), [&](const Pending& p) { return p.key == key; });
    if (found == pending.end()) {
      pending.push_back({key, renderer->material ? renderer->material : Material::Default(), {}, {}});
      found = pending.end() - 1;
    }
    AppendInWorld(*renderer->mesh, renderer->Owner().LocalToWorld(), found->vertices, found->indices);
  }
  for (Pending& p : pending) {
    auto mesh = std::make_shared<const Mesh>(std::move(p.vertices), std::move(p.indices));
    // Read before the mesh is moved into the batch. The vertices are in the world, so the local
    // bounds are world bounds too.
    const Bounds bounds = mesh->LocalBounds();
    cache.batches.push_back(
        {std::move(mesh), p.key.material, std::move(p.material), p.key.layer, p.key.sortingOrder, bounds});
  }
}

// One draw call to be, for one camera. It owns nothing: what the pointers refer to must live until
// DrawCamera has drawn it. `distance` is measured along the camera's forward direction, not in a
// straight line from the eye.
struct Item {
  const Mesh* mesh;
  const Material* material;
  const MaterialProperties* overrides;
  Mat4 model;
  Bounds bounds;
  int sortingOrder;
  int layer;
  float distance;
};

// Small meshes that come one after another in the drawing order with the same material and the same values
// are drawn as one: the soft shadows under every figure and prop, mostly. The merged vertices are in the
// world, so what is drawn is what the separate draws drew, in the same order.
constexpr size_t kSmallMeshVertices = 256;

bool IsSmall(const Item& item) { return item.mesh->Vertices().size() <= kSmallMeshVertices; }

// The size of `first` is not checked here; the caller does that once before it starts a run.
bool CanDrawTogether(const Item& first, const Item& next) {
  if (next.material != first.material || !IsSmall(next)) return false;
  // A shader that takes its vertices as they are (particles) can only be given them as they are.
  if (!first.material->GetShader().PlacesByModel() && (first.model != Mat4(1) || next.model != Mat4(1)))
    return false;
  // Either neither has overrides or both have equal ones, since one draw can pass just one set of
  // values.
  if (!first.overrides || !next.overrides) return !first.overrides && !next.overrides;
  return *first.overrides == *next.overrides;
}

// Compares exactly and in order, so the same lights ranked differently count as different. That
// can cost a merge but does not change the picture.
bool SameLights(const Drawing::Surroundings& a, const Drawing::Surroundings& b) {
  if (a.lightCount != b.lightCount) return false;
  for (int i = 0; i < a.lightCount; ++i) {
    if (a.lightPositions[i] != b.lightPositions[i] || a.lightColors[i] != b.lightColors[i]) return false;
  }
  return true;
}

std::shared_ptr<Mesh> MergedMesh(std::span<const Item> items) {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  for (const Item& item : items) {
    // Vertices that need no move are copied untouched. AppendInWorld would normalise their
    // normals, which shaders that take vertices as they are might read as something else.
    if (item.model == Mat4(1)) {
      const auto first = static_cast<uint32_t>(vertices.size());
      vertices.insert(vertices.end(), item.mesh->Vertices().begin(), item.mesh->Vertices().end());
      for (uint32_t index : item.mesh->Indices()) indices.push_back(first + index);
    } else {
      AppendInWorld(*item.mesh, item.model, vertices, indices);
    }
  }
  return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

// Collects the ambient light, fog and strongest lights for one item. Since the choice depends on
// the item's bounds, two items under the same camera can get different lights.
Drawing::Surroundings Surround(const std::vector<Light*>& lights, const SceneLighting* lighting, Vec3 eye,
                               const Item& item) {
  Drawing::Surroundings surroundings;
  surroundings.eye = eye;
  if (lighting) {
    surroundings.ambient = Vec3(lighting->ambient.r, lighting->ambient.g, lighting->ambient.b);
    surroundings.fogMode = static_cast<int>(lighting->fog);
    surroundings.fogColor = Vec3(lighting->fogColor.r, lighting->fogColor.g, lighting->fogColor.b);
    surroundings.fogParameters = {lighting->fogStart, lighting->fogEnd, lighting->fogDensity};
  }
  struct Candidate {
    float weight;
    Vec4 position;
    Vec4 color;
  };
  std::vector<Candidate> candidates;
  const Vec3 centre = item.bounds.Center();
  // Radius of the sphere round the item's box, so that a light is judged by its distance from the
  // item's edge and large meshes are not left dark.
  const float reach = Length(item.bounds.Size()) / 2;
  for (const Light* light : lights) {
    if (!light->cullingMask.Has(item.layer)) continue;
    // The fourth component carries the range, kept at 0.001 or more.
    const Vec4 color(light->color.r * light->intensity, light->color.g * light->intensity,
                     light->color.b * light->intensity, std::max(light->range, 1e-3f));
    if (light->kind == LightKind::Directional) {
      // For a directional light, w = 0 marks the vector as the direction towards the light. The
      // infinite weight ranks it before every point light of finite weight.
      candidates.push_back({kInfinity, Vec4(-light->Owner().Forward(), 0), color});
      continue;
    }
    const Vec3 position = light->Position();
    const float distance = Distance(position, centre) - reach;
    if (distance > light->range) continue;
    // The distance is negative when the light is within the sphere, and then counts as 0. With
    // intensity 2, a light 5 from the centre and a reach of 2, the distance is 3 and the weight 2
    // / (1 + 3) = 0.5.
    candidates.push_back({light->intensity / (1 + std::max(distance, 0.f)), Vec4(position, 1), color});
  }
  // Stable, so lights of equal weight keep the order in which they joined and do not trade places
  // from frame to frame when the cap cuts some off.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.weight > b.weight; });
  for (const Candidate& candidate : candidates) {
    if (surroundings.lightCount == Drawing::kMostLights) break;
    surroundings.lightPositions[surroundings.lightCount] = candidate.position;
    surroundings.lightColors[surroundings.lightCount] = candidate.color;
    ++surroundings.lightCount;
  }
  return surroundings;
}

// Quads turned towards the eye through `points`: one strip through them all, or separate segments of two
// points each. `width(i, t)` and `color(i, t)` give each point's, t running from 0 at the first point to 1 at
// the last.
template <class Width, class Tint>
std::shared_ptr<Mesh> StripMesh(const std::vector<Vec3>& points, bool segments, Vec3 eye, Width width,
                                Tint color) {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  const size_t count = points.size();
  for (size_t i = 0; i < count; ++i) {
    // Runs over the whole list even for separate segments: two segments have four points with t =
    // 0, 1/3, 2/3 and 1, so a fade spreads over both.
    const float t = count > 1 ? static_cast<float>(i) / (count - 1) : 0;
    // A separate segment runs only to its partner; a strip runs through its neighbours.
    const size_t next = segments ? (i % 2 == 0 ? std::min(i + 1, count - 1) : i) : std::min(i + 1, count - 1);
    // In segment mode both ends use the same pair, so the quad has parallel sides. In a strip, an
    // inner point takes the direction from the point before it to the one after, which lets
    // neighbouring quads share an edge without a gap.
    const size_t previous = segments ? (i % 2 == 0 ? i : i - 1) : (i > 0 ? i - 1 : 0);
    const Vec3 along = Normalized(points[next] - points[previous]);
    const Vec3 toEye = Normalized(eye - points[i]);
    Vec3 side = Normalized(Cross(along, toEye));
    // A line pointing straight at the eye, or two equal points, leaves no sideways direction; up
    // is used so that the quad keeps its width.
    if (LengthSquared(side) == 0) side = kUp;
    const float across = width(i, t);
    const Color tint = color(i, t);
    vertices.push_back({points[i] - side * (across / 2), toEye, tint, {t, 0}, 1});
    vertices.push_back({points[i] + side * (across / 2), toEye, tint, {t, 1}, 1});
    if (i + 1 < count && (!segments || i % 2 == 0)) {
      // Point i owns vertices 2i and 2i + 1. For i = 1 the quad is 2, 3, 5 and 2, 5, 4, joining it
      // to the vertices 4 and 5 of the next point.
      const uint32_t a = static_cast<uint32_t>(i * 2);
      indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
  }
  return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> LineMesh(const LineRenderer& line, Vec3 eye) {
  // A copy, so that moving the points into the world does not change the component. The mesh is
  // made anew for each camera, because its quads face that camera's eye.
  std::vector<Vec3> points = line.points;
  if (!line.useWorldSpace) {
    for (Vec3& point : points) point = line.Owner().TransformPoint(point);
  }
  return StripMesh(
      points, line.segments, eye,
      [&](size_t, float t) { return line.startWidth + (line.endWidth - line.startWidth) * t; },
      [&](size_t, float t) { return line.startColor + (line.endColor - line.startColor) * t; });
}

const Camera* GizmoView(const RenderWorld& world) {
  if (const Camera* main = Camera::Main()) return main;
  for (const Camera* camera : world.cameras)
    if (!camera->targetTexture && camera->IsRunning()) return camera;
  // With null no camera matches, and the helper lines are not drawn.
  return nullptr;
}

// The developers' helper lines, about two pixels wide at any distance.
std::shared_ptr<Mesh> GizmoMesh(const std::vector<Gizmos::Segment>& queued, Vec3 eye) {
  // Width grows with distance to cancel perspective: 0.03 at 10 units away, 0.3 at 100.
  constexpr float kWidthPerDistance = 0.003f;
  std::vector<Vec3> points;
  points.reserve(queued.size() * 2);
  for (const Gizmos::Segment& segment : queued) points.insert(points.end(), {segment.from, segment.to});
  return StripMesh(
      points, true, eye, [&](size_t i, float) { return Length(points[i] - eye) * kWidthPerDistance; },
      [&](size_t i, float) { return queued[i / 2].color; });
}

// Draws the world as one camera sees it, into its texture or the frame's target. It runs in a
// fixed order: bind and clear, gather what is in view, sort, draw, then apply image effects.
void DrawCamera(const Camera& camera, Vec2 frameSize, RenderWorld& world, StaticBatches& batches) {
  Vec2 targetSize = frameSize;
  if (camera.targetTexture) {
    camera.targetTexture->BindTarget();
    targetSize = {camera.targetTexture->Width(), camera.targetTexture->Height()};
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, frameTarget.framebuffer);
  }
  const Rect& v = camera.viewport;
  const int x = static_cast<int>(std::lround(Clamp01(v.x) * targetSize.x));
  const int y = static_cast<int>(std::lround(Clamp01(v.y) * targetSize.y));
  // The far edge is rounded by itself instead of adding a rounded width. On a target 101 pixels
  // wide, a left half ends at 51 and a right half starts at 51, with no gap or overlap.
  const int right = static_cast<int>(std::lround(Clamp01(v.x + v.width) * targetSize.x));
  const int top = static_cast<int>(std::lround(Clamp01(v.y + v.height) * targetSize.y));
  // Nothing to draw into; leaving here also keeps the aspect ratio below from dividing by zero.
  if (right <= x || top <= y) return;
  glViewport(x, y, right - x, top - y);
  glEnable(GL_SCISSOR_TEST);
  // glClear ignores the viewport but obeys the scissor, so without this one camera's clear would
  // wipe the areas of the others.
  glScissor(x, y, right - x, top - y);
  if (camera.clear == ClearMode::Color) {
    glClearColor(camera.background.r, camera.background.g, camera.background.b, camera.background.a);
    // A depth clear does nothing while depth writes are off, as a see-through draw leaves them.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.clear == ClearMode::Depth) {
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  const Mat4 viewProjection =
      camera.ProjectionMatrix(static_cast<float>(right - x) / static_cast<float>(top - y)) *
      camera.ViewMatrix();
  const auto planes = FrustumPlanes(viewProjection);
  const Vec3 eye = camera.Position();
  const Vec3 forward = camera.Owner().Forward();
  const LayerMask mask = camera.cullingMask;

  std::vector<Item> items;
  const auto add = [&](const Mesh* mesh, const Material* material, const MaterialProperties* overrides,
                       const Mat4& model, const Bounds& bounds, int order, int layer) {
    if (!mask.Has(layer) || !IsVisible(planes, bounds) || IsBeyondCullDistance(camera, layer, bounds)) return;
    // Swapped after culling but before sorting, so the order and the merging go by the
    // replacement. The item's own overrides still apply to it.
    if (camera.replacementMaterial) material = camera.replacementMaterial.get();
    items.push_back(
        {mesh, material, overrides, model, bounds, order, layer, Dot(bounds.Center() - eye, forward)});
  };
  for (const Batch& batch : batches.batches) {
    add(batch.mesh.get(), batch.material, nullptr, Mat4(1), batch.bounds, batch.sortingOrder, batch.layer);
  }
  for (MeshRenderer* renderer : world.renderers) {
    if (!renderer->mesh || !renderer->IsRunning()) continue;
    // Other static renderers are already in the batches and would be drawn twice.
    if (renderer->isStatic &&
        std::find(batches.loose.begin(), batches.loose.end(), renderer) == batches.loose.end())
      continue;
    const MaterialProperties* overrides = renderer->Overrides().IsEmpty() ? nullptr : &renderer->Overrides();
    add(renderer->mesh.get(), &renderer->GetMaterial(), overrides,
        Physics::DrawnLocalToWorld(renderer->Owner()), renderer->WorldBounds(), renderer->sortingOrder,
        renderer->Owner().Layer());
  }
  for (const FrameDraw& extra : world.frameDraws) {
    add(extra.mesh, extra.material, nullptr, Mat4(1), extra.bounds, extra.sortingOrder, extra.layer);
  }
  // Items hold bare pointers to these meshes, so the list keeps them alive until the drawing below
  // is done.
  std::vector<std::shared_ptr<Mesh>> lineMeshes;
  for (LineRenderer* line : world.lines) {
    if (line->points.size() < 2 || !line->IsRunning()) continue;
    auto mesh = LineMesh(*line, eye);
    const Material* material =
        line->material ? line->material.get() : LoadAsset<Material>("Materials/Line").get();
    add(mesh.get(), material, nullptr, Mat4(1), mesh->LocalBounds(), line->sortingOrder,
        line->Owner().Layer());
    lineMeshes.push_back(std::move(mesh));
  }
  // Helper lines come last in one view, whatever its layers: the main camera's, or with none tagged so, the
  // first that draws to the screen.
  if (Gizmos::Shown() && !Gizmos::Queued().empty() && &camera == GizmoView(world)) {
    constexpr int kOverEverything = 1 << 20;
    auto mesh = GizmoMesh(Gizmos::Queued(), eye);
    // Added without `add`, so neither culling nor a replacement material touches the helper lines.
    items.push_back({mesh.get(), LoadAsset<Material>("Materials/Line").get(), nullptr, Mat4(1),
                     mesh->LocalBounds(), kOverEverything, 0, 0});
    lineMeshes.push_back(std::move(mesh));
  }

  // Opaque first, grouped by shader and material; then see-through, far to near.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    const bool aClear = a.material->Blend() != BlendMode::Opaque,
               bClear = b.material->Blend() != BlendMode::Opaque;
    // True when only `b` is see-through, which puts `a` first. Blending needs the opaque picture
    // behind it to be there already.
    if (aClear != bClear) return bClear;
    // The sorting order outranks queue and distance, but not the split above: an opaque item with
    // order 5 still comes before a see-through one with order 0.
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.material->Queue() != b.material->Queue()) return a.material->Queue() < b.material->Queue();
    if (aClear) return a.distance > b.distance;
    if (a.material->Path() != b.material->Path()) return a.material->Path() < b.material->Path();
    // Near before far lets the depth test reject hidden pixels before they are shaded.
    return a.distance < b.distance;
  });

  const SceneLighting* lighting = SceneLighting::Current();
  const auto surround = [&](const Item& item) {
    Drawing::Surroundings surroundings = Surround(world.lights, lighting, eye, item);
    if (!camera.fog) surroundings.fogMode = 0;
    return surroundings;
  };
  std::vector<std::shared_ptr<Mesh>> mergedMeshes;
  // Takes runs of neighbours, each compared with the first of its run. For items A, A, A, B, where
  // the A's can be joined, `first` goes from 0 to 3: one merged draw, then B by itself. Only
  // neighbours are joined, since reaching further would change the order of blending.
  for (size_t first = 0; first < items.size();) {
    const Item& item = items[first];
    const Drawing::Surroundings surroundings = surround(item);
    size_t end = first + 1;
    if (IsSmall(item)) {
      // A merged draw has one set of lights, so lit items must agree on theirs. For a shader that
      // reads none, the costly comparison is skipped.
      const bool lit = item.material->GetShader().ReadsLights();
      while (end < items.size() && CanDrawTogether(item, items[end]) &&
             (!lit || SameLights(surroundings, surround(items[end]))))
        ++end;
    }
    if (end == first + 1) {
      Drawing::Draw({item.mesh, item.material, item.overrides, item.model, viewProjection}, surroundings);
    } else {
      mergedMeshes.push_back(MergedMesh(std::span(items).subspan(first, end - first)));
      // The vertices are already in the world, so the model matrix is the identity.
      Drawing::Draw({mergedMeshes.back().get(), item.material, item.overrides, Mat4(1), viewProjection},
                    surroundings);
    }
    first = end;
  }
  ApplyImageEffects(camera, Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(right - x),
                                 static_cast<float>(top - y)});
  // Otherwise the overlays and later clears would be cut to this camera's area.
  glDisable(GL_SCISSOR_TEST);
}

// Sets each input the shader declares, taking the value from the overrides first, then from the
// material, then from a fallback: white, 0, a zero offset or the white texture.
void ApplyInputs(const Shader& shader, const Material& material, const MaterialProperties* overrides) {
  const MaterialProperties& own = material.Properties();
  int unit = 0;
  for (const Shader::Input& input : shader.Inputs()) {
    // All returns of the lambda must have one type, so the fallback has to match the map's value
    // type exactly; hence 0.f and the spelled-out shared_ptr.
    const auto pick = [&](const auto& ownMap, const auto& overrideMap, auto fallback) {
      if (overrides) {
        if (auto found = (overrides->*overrideMap).find(input.name); found != (overrides->*overrideMap).end())
          return found->second;
      }
      if (auto found = (own.*ownMap).find(input.name); found != (own.*ownMap).end()) return found->second;
      return fallback;
    };
    switch (input.kind) {
      case Shader::Input::Color: {
        const Color color = pick(&MaterialProperties::colors, &MaterialProperties::colors, kWhite);
        glUniform4f(input.location, color.r, color.g, color.b, color.a);
        break;
      }
      case Shader::Input::Float:
        glUniform1f(input.location, pick(&MaterialProperties::floats, &MaterialProperties::floats, 0.f));
        break;
      case Shader::Input::Offset: {
        const Vec2 offset = pick(&MaterialProperties::offsets, &MaterialProperties::offsets, Vec2());
        glUniform2f(input.location, offset.x, offset.y);
        break;
      }
      case Shader::Input::Texture: {
        const auto texture = pick(&MaterialProperties::textures, &MaterialProperties::textures,
                                  std::shared_ptr<const Texture>());
        // The unit must be made active before Bind, which binds to whichever is active. A shader
        // with two textures gets units 0 and 1; other kinds of input use none.
        glActiveTexture(GL_TEXTURE0 + unit);
        (texture ? *texture : Drawing::White()).Bind();
        glUniform1i(input.location, unit);
        ++unit;
        break;
      }
    }
  }
  // Later code that binds a texture without choosing a unit expects unit 0.
  glActiveTexture(GL_TEXTURE0);
}

StaticBatches& Batches() {
  struct Holder {
    StaticBatches batches;
  };
  return RunState<Holder>().batches;
}

}  // namespace

namespace Drawing {

const Texture& White() {
  static const std::shared_ptr<Texture> kWhitePixel =
      Texture::FromPixels(1, 1, std::array<uint8_t, 4>{255, 255, 255, 255});
  return *kWhitePixel;
}

float Clock() { return std::chrono::duration<float>(std::chrono::steady_clock::now() - kStart).count(); }

// Sets the blend, depth and culling state on every call, so draws do not depend on what came
// before. The target, viewport and scissor must already be set by the caller.
void Draw(const MeshDraw& draw, const Surroundings& surroundings) {
  const Material& material = *draw.material;
  const Shader& shader = material.GetShader();
  if (!draw.mesh || draw.mesh->Indices().empty() || !shader.Use()) return;

  switch (material.Blend()) {
    case BlendMode::Opaque:
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      break;
    case BlendMode::Transparent:
      glEnable(GL_BLEND);
      // Alpha has its own factors so that coverage adds up properly: alpha 0.5 over an empty
      // target gives 0.5, where the colour factors would give 0.25.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // See-through surfaces are still tested against depth but do not write it, or they would
      // hide other see-through ones drawn after them.
      glDepthMask(GL_FALSE);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      glDepthMask(GL_FALSE);
      break;
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // A negative determinant means a mirror: scale (-1, 1, 1) gives -1. Two flipped axes give +1,
  // which is just a half turn and keeps the winding.
  const bool mirrored = glm::determinant(glm::mat3(draw.model)) < 0;
  if (draw.twoSided || material.Cull() == CullMode::None) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Left-handed space winds front faces clockwise; a mirroring transform turns them round.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
  }

  const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(draw.model)));
  glUniformMatrix4fv(shader.Uniform("u_Model"), 1, GL_FALSE, &draw.model[0][0]);
  glUniformMatrix4fv(shader.Uniform("u_ViewProjection"), 1, GL_FALSE, &draw.viewProjection[0][0]);
  glUniformMatrix3fv(shader.Uniform("u_NormalMatrix"), 1, GL_FALSE, &normals[0][0]);
  glUniform3fv(shader.Uniform("u_Eye"), 1, &surroundings.eye.x);
  glUniform3fv(shader.Uniform("u_Ambient"), 1, &surroundings.ambient.x);
  glUniform1i(shader.Uniform("u_LightCount"), surroundings.lightCount);
  if (surroundings.lightCount > 0) {
    glUniform4fv(shader.Uniform("u_LightPositions"), surroundings.lightCount,
                 &surroundings.lightPositions[0].x);
    glUniform4fv(shader.Uniform("u_LightColors"), surroundings.lightCount, &surroundings.lightColors[0].x);
  }
  glUniform1i(shader.Uniform("u_FogMode"), surroundings.fogMode);
  glUniform3fv(shader.Uniform("u_FogColor"), 1, &surroundings.fogColor.x);
  glUniform3fv(shader.Uniform("u_FogParameters"), 1, &surroundings.fogParameters.x);
  glUniform1f(shader.Uniform("u_Time"), Clock());
  ApplyInputs(shader, material, draw.overrides);

  draw.mesh->Bind();
  CountDraw();
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.mesh->Indices().size()), GL_UNSIGNED_INT, nullptr);
  // The element buffer binding belongs to the vertex array, so leaving it bound would let a later
  // buffer bind alter this mesh.
  glBindVertexArray(0);
}

void CountDraw() { ++drawsCounted; }

}  // namespace Drawing

void Renderer::DrawFrame(Vec2 targetSize) {
  // A size of zero, as a minimised window can have, still gets a target of one pixel.
  const int width = std::max(1, static_cast<int>(targetSize.x));
  const int height = std::max(1, static_cast<int>(targetSize.y));
  if (!GpuContext::Current()) {
    Log::Error("A frame was drawn with no window open");
    return;
  }
  drawsCounted = 0;
  frameTarget.Prepare(width, height);
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  // The last frame may have ended with depth writes off or a scissor set, and either would spoil
  // the clear.
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // With no world in the run, the frame is just black with the overlays on it.
  if (auto* world = FindRunState<RenderWorld>()) {
    StaticBatches& batches = Batches();
    uint32_t overrideSum = 0;
    for (MeshRenderer* renderer : world->renderers) {
      // The sum stands in for comparing each renderer's values. Wrapping round does no harm, as it
      // is only tested for being different.
      if (renderer->isStatic) overrideSum += renderer->OverrideVersion();
    }
    if (batches.version != world->staticVersion || batches.overrideSum != overrideSum) {
      batches.version = world->staticVersion;
      batches.overrideSum = overrideSum;
      RebuildBatches(*world, batches);
    }
    for (Camera* camera : Camera::All()) DrawCamera(*camera, {width, height}, *world, batches);
  }

  // The last camera may have left its own texture bound.
  glBindFramebuffer(GL_FRAMEBUFFER, frameTarget.framebuffer);
  glViewport(0, 0, width, height);
  // Overlays lie over one another by paint order, not by depth.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  Drawing::PaintOverlays({width, height});
  frameTarget.isDrawn = true;

  glBindFramebuffer(GL_READ_FRAMEBUFFER, frameTarget.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Both sides have the same size, so pixels are copied one to one and nearest filtering changes
  // nothing.
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Copied only when the frame is complete, so LastFrameDraws does not show a half-counted one.
  lastFrameDraws = drawsCounted;
}

int Renderer::LastFrameDraws() { return lastFrameDraws; }

void Renderer::Finish() {
  // Blocks until the GPU has carried out everything sent so far; does nothing without a context.
  if (GpuContext::Current()) glFinish();
}

// Reads the off-screen target, not the window, whose contents are undefined once its buffers have
// been swapped. It leaves the window's framebuffer bound.
bool Renderer::SaveScreenshot(const std::filesystem::path& file) {
  if (!frameTarget.isDrawn || frameTarget.context != GpuContext::Current() || !GpuContext::Current()) {
    Log::Error("No screenshot for {}: no frame has been drawn", file.string());
    return false;
  }
  const int width = frameTarget.width, height = frameTarget.height;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, frameTarget.framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // On a little-endian machine this format lies in memory as the bytes R, G, B, A, the order
  // glReadPixels wrote.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) {
    Log::Error("No screenshot for {}: {}", file.string(), SDL_GetError());
    return false;
  }
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  for (int row = 0; row < height; ++row) {
    // Rows are turned over, since GL starts at the bottom and a picture at the top. The surface
    // steps by its pitch, which may be larger than the bytes of a row.
    auto* target =
        static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(height - 1 - row) * surface->pitch;
    std::copy_n(pixels.data() + row * rowBytes, rowBytes, target);
    // The picture is opaque, whatever the blending left in alpha.
    for (size_t i = 3; i < rowBytes; i += 4) target[i] = 255;
  }
  // A folder that cannot be made is not reported here, as saving into it then fails and logs the
  // reason.
  std::error_code ignored;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  const bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
  if (!saved) Log::Error("No screenshot for {}: {}", file.string(), IMG_GetError());
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace Engine
