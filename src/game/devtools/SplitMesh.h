#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Prelude.h"

namespace Engine {
class Mesh;
class MeshRenderer;
}  // namespace Engine

// A mesh as the splitting tool edits it: vertex streams that may be missing, and triangle lists by
// sub-mesh.
struct EditableMesh {
  std::string name;
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;
  std::vector<Vec2> uv;
  std::vector<Vec2> uv2;
  std::vector<std::vector<int>> subMeshes;

  // Every sub-mesh's triangles, one after another.
  std::vector<int> Triangles() const;
};

// Cuts the mesh of its object into its connected pieces, one object each, or takes out its first
// sub-mesh. Run by hand from the developer tools; nothing in the game calls it.
class SplitMesh : public Component {
 public:
  static void Reflect(Schema<SplitMesh>& schema);
  static constexpr float kWeldDistanceSquared = 1e-10f;

  Ref<MeshRenderer> meshFilter;
  std::vector<Color> gizmosColors;
  // The mesh being worked on: the renderer's own when the tool is created.
  std::shared_ptr<EditableMesh> mesh;
  std::vector<std::vector<int>> finalMeshTrians;
  std::vector<Vec3> test{Vec3{0}, Vec3{1}, Vec3{2}, Vec3{3}, Vec3{4}};
  std::vector<int> testTrain{0, 1, 2, 1, 2, 4};
  // Cuts the mesh as soon as the tool is placed, for trying it from a scene.
  bool splitOnStart = false;
  // What `SplitBySubMesh` last made.
  std::optional<EditableMesh> lastSplit;

  // The connected pieces, welded by position; makes an object "SplitMesh_<i>" for each.
  void Test();
  // A copy of sub-mesh 0 alone as the object "Split"; nothing when the mesh has fewer than two.
  void SplitBySubMesh();
  // Keeps the vertices that `trians` uses, in order, renumbers `trians` to match and stores the result in
  // `target`. Streams that are not given stay empty.
  static void DeleteUnusedVertice(EditableMesh& target, const std::vector<Vec3>& normalVert,
                                  std::vector<int>& trians, const std::vector<Vec3>* normals,
                                  const std::vector<Vec2>* uv, const std::vector<Vec2>* uv2);
  void Testaa() const { [[maybe_unused]] std::vector<int> copy(testTrain); }
  void ChangeCollider() {}

  // The groups of indices that `Test` found, without making objects.
  static std::vector<std::vector<int>> FindPieces(const EditableMesh& source);
  // An engine mesh of the editable one, white, for drawing.
  static std::shared_ptr<Mesh> ToMesh(const EditableMesh& source);
  static EditableMesh FromMesh(const Mesh& source);

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  // Each piece's vertices as small spheres in its colour.
  void OnAfterFrame() override;
};
