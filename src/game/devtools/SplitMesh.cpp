/*
 * Takes a mesh apart into new scene objects, working on an editable copy so that the renderer's
 * own mesh is left as it is. OnCreate makes the copy, and Test groups its triangles with
 * FindPieces, trims each group to the vertices it needs and converts it back with ToMesh for
 * drawing. SplitBySubMesh uses the same trimming step for the first sub-mesh alone. The groups
 * that Test keeps still index the full copy, which is how OnAfterFrame can mark their vertices.
 */
#include "game/devtools/SplitMesh.h"

#include <set>

#include "engine/physics/Collider.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

REGISTER_COMPONENT(SplitMesh);

// The sub-mesh boundaries are lost in the result; the indices need no shift, since the sub-meshes
// share one vertex list.
std::vector<int> EditableMesh::Triangles() const {
  std::vector<int> all;
  for (const auto& triangles : subMeshes) all.insert(all.end(), triangles.begin(), triangles.end());
  return all;
}

void SplitMesh::Reflect(Schema<SplitMesh>& schema) {
  schema.Field("meshFilter", &SplitMesh::meshFilter)
      .Field("gizmosColors", &SplitMesh::gizmosColors)
      .Field("splitOnStart", &SplitMesh::splitOnStart);
}

void SplitMesh::OnFirstFrame() {
  if (splitOnStart) Test();
}

void SplitMesh::OnAfterFrame() {
  constexpr float kVertexRadius = 0.01f;
  if (!Gizmos::Shown() || !mesh) return;
  const Object& frame = meshFilter ? meshFilter->Owner() : Owner();
  for (size_t piece = 0; piece < finalMeshTrians.size(); ++piece) {
    // A piece without a colour of its own is drawn white.
    const Color color = piece < gizmosColors.size() ? gizmosColors[piece] : kWhite;
    for (int index : finalMeshTrians[piece])
      if (index >= 0 && static_cast<size_t>(index) < mesh->vertices.size())
        Gizmos::WireSphere(frame.TransformPoint(mesh->vertices[static_cast<size_t>(index)]), kVertexRadius,
                           color);
  }
}

void SplitMesh::OnCreate() {
  if (MeshRenderer* renderer = meshFilter.Get(); renderer && renderer->mesh)
    mesh = std::make_shared<EditableMesh>(FromMesh(*renderer->mesh));
}

// All triangles go into a single sub-mesh, and `uv2` stays empty.
EditableMesh SplitMesh::FromMesh(const Mesh& source) {
  EditableMesh editable;
  for (const MeshVertex& vertex : source.Vertices()) {
    editable.vertices.push_back(vertex.position);
    editable.normals.push_back(vertex.normal);
    editable.uv.push_back(vertex.uv);
  }
  editable.subMeshes.emplace_back(source.Indices().begin(), source.Indices().end());
  return editable;
}

// Positions set the vertex count; a shorter normal or uv stream leaves the remaining vertices at
// their defaults. Sub-meshes are joined into one index list and `uv2` is not carried over.
std::shared_ptr<Mesh> SplitMesh::ToMesh(const EditableMesh& source) {
  std::vector<MeshVertex> vertices(source.vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    vertices[i].position = source.vertices[i];
    if (i < source.normals.size()) vertices[i].normal = source.normals[i];
    if (i < source.uv.size()) vertices[i].uv = source.uv[i];
    vertices[i].color = kWhite;
  }
  std::vector<uint32_t> indices;
  for (int index : source.Triangles()) indices.push_back(static_cast<uint32_t>(index));
  return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

// Returns one flat list per piece, three indices to a triangle, in which each index is the head of
// its weld group. Two triangles belong together when they share a head, directly or through other
// triangles. Every triangle index in the source must lie within its vertices, as it is used for
// lookup without a check.
std::vector<std::vector<int>> SplitMesh::FindPieces(const EditableMesh& source) {
  // Weld by position: each vertex joins the first group whose head lies on it.
  std::vector<int> heads;
  std::vector<int> headOf(source.vertices.size());
  for (int i = 0; i < static_cast<int>(source.vertices.size()); ++i) {
    int found = -1;
    for (int head : heads) {
      const Vec3 gap = source.vertices[static_cast<size_t>(head)] - source.vertices[static_cast<size_t>(i)];
      // Only heads are compared, so a vertex close to a group's later member but not to its head
      // starts a group of its own.
      if (glm::dot(gap, gap) < kWeldDistanceSquared) {
        found = head;
        break;
      }
    }
    if (found < 0) {
      heads.push_back(i);
      found = i;
    }
    headOf[static_cast<size_t>(i)] = found;
  }
  std::vector<int> triangles = source.Triangles();
  // After this, corners that were separate vertices at one position, as along a seam, carry the
  // same index and count as shared.
  for (int& index : triangles) index = headOf[static_cast<size_t>(index)];

  std::vector<std::vector<int>> pieces;
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const int corners[3] = {triangles[t], triangles[t + 1], triangles[t + 2]};
    // The pieces that hold any corner, corner by corner and within a corner in piece order.
    std::vector<size_t> touching;
    for (int corner : corners)
      for (size_t p = 0; p < pieces.size(); ++p)
        if (std::ranges::find(pieces[p], corner) != pieces[p].end() &&
            std::ranges::find(touching, p) == touching.end())
          touching.push_back(p);
    // No piece holds a corner yet, so the triangle starts a new one.
    if (touching.empty()) {
      pieces.push_back({corners[0], corners[1], corners[2]});
      continue;
    }
    // The first piece touched takes the triangle and then the contents of the others that it
    // joins. Whole triangles are appended, so the lists stay in threes.
    std::vector<int>& receiver = pieces[touching.front()];
    receiver.insert(receiver.end(), std::begin(corners), std::end(corners));
    std::vector<size_t> merged(touching.begin() + 1, touching.end());
    for (size_t other : merged) receiver.insert(receiver.end(), pieces[other].begin(), pieces[other].end());
    // Erasing from the highest position down keeps the lower positions valid.
    std::ranges::sort(merged, std::greater<>());
    const size_t receiverAt = touching.front();
    // Moved out before the erasing, which shifts the elements that follow and would leave the
    // `receiver` reference pointing at the wrong piece.
    std::vector<int> kept = std::move(pieces[receiverAt]);
    for (size_t other : merged) pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(other));
    // The receiver keeps its place among those that stay.
    const size_t shift =
        static_cast<size_t>(std::ranges::count_if(merged, [&](size_t m) { return m < receiverAt; }));
    // If the receiver was at 2 and piece 0 was merged into it, one erased piece lay before it, so
    // it goes back at 1.
    pieces[receiverAt - shift] = std::move(kept);
  }
  return pieces;
}

void SplitMesh::Test() {
  // Catches a renderer that got its mesh after OnCreate; a copy that exists already is not
  // renewed.
  if (MeshRenderer* renderer = meshFilter.Get(); renderer && renderer->mesh && !mesh)
    mesh = std::make_shared<EditableMesh>(FromMesh(*renderer->mesh));
  if (!mesh) return;
  finalMeshTrians = FindPieces(*mesh);
  gizmosColors.assign(finalMeshTrians.size(), kWhite);
  for (size_t i = 0; i < finalMeshTrians.size(); ++i) {
    const std::string name = fmt::format("SplitMesh_{}", i);
    Object& piece = Object::Create(name);
    EditableMesh pieceMesh;
    pieceMesh.name = name;
    // Renumbered in place by the next call, so a copy is handed over; `finalMeshTrians` must keep
    // indexing the full mesh for OnAfterFrame.
    std::vector<int> indices = finalMeshTrians[i];
    DeleteUnusedVertice(pieceMesh, mesh->vertices, indices, nullptr, nullptr, nullptr);
    const std::shared_ptr<Mesh> drawn = ToMesh(pieceMesh);
    piece.Add<MeshRenderer>().mesh = drawn;
    auto& box = piece.Add<BoxCollider>();
    box.SetIsTrigger(true);
    // The box is fitted to the piece's own bounds, in the same local space as its vertices.
    box.SetSize(drawn->LocalBounds().Size());
    box.SetCenter(drawn->LocalBounds().Center());
    // Sharing the owner's parent and local pose lays each piece over the original, as the vertices
    // were not moved.
    piece.SetParent(Owner().Parent(), Keep::LocalPose);
    piece.SetLocalPosition(Owner().LocalPosition());
    piece.SetLocalRotation(Owner().LocalRotation());
    piece.SetLocalScale(Owner().LocalScale());
  }
}

// The source streams must not be those of `target`, which are cleared before the sources are read.
// With five vertices and `trians` {0, 3, 4}, vertices 0, 3 and 4 are kept and `trians` becomes {0,
// 1, 2}.
void SplitMesh::DeleteUnusedVertice(EditableMesh& target, const std::vector<Vec3>& normalVert,
                                    std::vector<int>& trians, const std::vector<Vec3>* normals,
                                    const std::vector<Vec2>* uv, const std::vector<Vec2>* uv2) {
  std::vector<bool> used(normalVert.size(), false);
  // `at` throws on an index outside the vertices, negative ones included, before `target` is
  // touched.
  for (int index : trians) used.at(static_cast<size_t>(index)) = true;
  // Dropping an unused vertex lowers every later index by one; the kept ones keep their order.
  std::vector<int> newIndex(normalVert.size(), -1);
  target.vertices.clear();
  target.normals.clear();
  target.uv.clear();
  target.uv2.clear();
  for (size_t i = 0; i < normalVert.size(); ++i) {
    if (!used[i]) continue;
    newIndex[i] = static_cast<int>(target.vertices.size());
    target.vertices.push_back(normalVert[i]);
    if (normals && i < normals->size()) target.normals.push_back((*normals)[i]);
    if (uv && i < uv->size()) target.uv.push_back((*uv)[i]);
    if (uv2 && i < uv2->size()) target.uv2.push_back((*uv2)[i]);
  }
  for (int& index : trians) index = newIndex[static_cast<size_t>(index)];
  target.subMeshes = {trians};
}

void SplitMesh::SplitBySubMesh() {
  if (!mesh || mesh->subMeshes.size() < 2) return;
  const std::vector<int>& first = mesh->subMeshes[0];
  // The set counts each vertex once, however many triangles use it.
  Log::Info("Vertice num = {}", std::set<int>(first.begin(), first.end()).size());
  Object& split = Object::Create("Split");
  EditableMesh part;
  part.name = "Split";
  std::vector<int> triangles = first;
  // Only the streams that the source has are carried over.
  DeleteUnusedVertice(part, mesh->vertices, triangles, mesh->normals.empty() ? nullptr : &mesh->normals,
                      mesh->uv.empty() ? nullptr : &mesh->uv, mesh->uv2.empty() ? nullptr : &mesh->uv2);
  auto& renderer = split.Add<MeshRenderer>();
  renderer.mesh = ToMesh(part);
  if (MeshRenderer* source = meshFilter.Get()) renderer.material = source->material;
  split.SetLocalScale(Owner().LocalScale());
  // Moved only now, since ToMesh above still had to read it.
  lastSplit = std::move(part);
}
