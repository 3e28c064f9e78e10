#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

struct Node;

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  // Vertex colour with the baked light and shade already in it.
  Color color;
  Vec2 uv;
  // How much of the colour shows whatever the light, from 0 to 1: lamps, screens, signs.
  float glow = 0;
};

// Triangles with vertex colours, shared read-only between renderers. Front faces wind clockwise as seen from
// the front, as suits left-handed space.
class Mesh {
 public:
  Mesh();
  Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;
  ~Mesh();

  // A model from "Models/<name>.xml": shapes and parts merged into one mesh, shaded at load
  // (docs/content.md). Broken content is a `ContentError` naming file and line.
  static std::shared_ptr<Mesh> Load(std::string_view path);
  // The same written in place, as the children of `node`.
  static std::shared_ptr<Mesh> Read(const Node& node);

  const std::vector<MeshVertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }
  const Bounds& LocalBounds() const { return bounds_; }

  // Moves the vertices of a mesh that changes every frame (a skinned figure). The indices stay; the new
  // vertices are uploaded at the next `Bind`. The caller gets the old ones back, to fill for the next frame.
  void SwapVertices(std::vector<MeshVertex>& vertices);
  // Replaces vertices and indices, for meshes whose size changes (particles).
  void SetGeometry(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);

  // Drawing code only, with a context current: binds the vertex array, uploading it first if need be.
  void Bind() const;

 private:
  struct Gpu;
  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
  Bounds bounds_;
  std::unique_ptr<Gpu> gpu_;
  mutable bool isDirty_ = false;
};

}  // namespace Engine
