/*
 * Holds a mesh's triangles and bounds, and copies them to GL buffers when drawing first needs
 * them. Changing the vertices or the geometry makes no upload itself: it marks the mesh dirty or
 * forgets the buffers, and the next `Bind` does the work. Buffers are tied to the context that
 * made them, so `Bind` makes new ones when another context is current.
 */
#include "engine/render/Mesh.h"

#include <GLES3/gl3.h>

#include "engine/render/GpuContext.h"

namespace Engine {

struct Mesh::Gpu {
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  uint32_t context = 0;
};

Mesh::Mesh() : gpu_(std::make_unique<Gpu>()) {}

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), gpu_(std::make_unique<Gpu>()) {
  // Drops a trailing incomplete triangle: 8 indices become 6. After the three steps the count is a
  // multiple of three and no index is past the last vertex.
  indices_.resize(indices_.size() / 3 * 3);
  std::erase_if(indices_, [&](uint32_t index) { return index >= vertices_.size(); });
  indices_.resize(indices_.size() / 3 * 3);
  for (const MeshVertex& vertex : vertices_) bounds_.Add(vertex.position);
}

Mesh::~Mesh() {
  // In another context these numbers could name someone else's buffers, so they are deleted only
  // in their own.
  if (gpu_->vertexArray && gpu_->context == GpuContext::Current()) {
    glDeleteVertexArrays(1, &gpu_->vertexArray);
    glDeleteBuffers(1, &gpu_->vertexBuffer);
    glDeleteBuffers(1, &gpu_->indexBuffer);
  }
}

void Mesh::SwapVertices(std::vector<MeshVertex>& vertices) {
  // The indices are not checked again, so the new vertices must reach as far as the old ones did.
  // Bounds are rebuilt from nothing, since they could have shrunk.
  vertices_.swap(vertices);
  bounds_ = {};
  for (const MeshVertex& vertex : vertices_) bounds_.Add(vertex.position);
  isDirty_ = true;
}

void Mesh::SetGeometry(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices) {
  indices_ = std::move(indices);
  // Goes before the filter below, which has to compare with the new vertex count.
  SwapVertices(vertices);
  std::erase_if(indices_, [&](uint32_t index) { return index >= vertices_.size(); });
  indices_.resize(indices_.size() / 3 * 3);
  // Bind uploads the whole mesh again when it finds no vertex array.
  if (gpu_->vertexArray && gpu_->context == GpuContext::Current()) {
    glDeleteVertexArrays(1, &gpu_->vertexArray);
    glDeleteBuffers(1, &gpu_->vertexBuffer);
    glDeleteBuffers(1, &gpu_->indexBuffer);
  }
  *gpu_ = Gpu{};
}

void Mesh::Bind() const {
  Gpu& gpu = *gpu_;
  if (gpu.context == GpuContext::Current() && gpu.vertexArray) {
    glBindVertexArray(gpu.vertexArray);
    // Only vertices can be dirty here, as `SetGeometry` drops the vertex array and so takes the
    // path below.
    if (isDirty_) {
      glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(MeshVertex)),
                   vertices_.data(), GL_DYNAMIC_DRAW);
      isDirty_ = false;
    }
    return;
  }
  isDirty_ = false;
  gpu = Gpu{.context = GpuContext::Current()};
  glGenVertexArrays(1, &gpu.vertexArray);
  glBindVertexArray(gpu.vertexArray);
  glGenBuffers(1, &gpu.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(MeshVertex)),
               vertices_.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &gpu.indexBuffer);
  // The vertex array must be bound by now, because it records this binding; later draws then need
  // only the array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)),
               indices_.data(), GL_STATIC_DRAW);
  const auto offset = [](size_t bytes) { return reinterpret_cast<const void*>(bytes); };
  constexpr GLsizei kStride = sizeof(MeshVertex);
  glEnableVertexAttribArray(0);
  // The attribute numbers 0 to 4 are position, normal, colour, uv and glow, and a vertex shader
  // has to declare its inputs at the same locations.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, offset(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, offset(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride, offset(offsetof(MeshVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, kStride, offset(offsetof(MeshVertex, uv)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, kStride, offset(offsetof(MeshVertex, glow)));
}

}  // namespace Engine
