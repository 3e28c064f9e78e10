#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace Engine {

struct Node;

// The bones of a figure as its template lays them out, "Figures/Human/Skeleton": an `<Object>` tree whose
// objects are the bones, each placed in its parent. Their poses there are the bind pose that skins are
// built on, in the space of the object that holds the skeleton's root.
class Skeleton {
 public:
  static std::shared_ptr<Skeleton> Load(std::string_view path);
  static std::shared_ptr<Skeleton> Read(const Node& root);

  const std::string& Path() const { return path_; }
  int BoneCount() const { return static_cast<int>(names_.size()); }
  // Parents come before their children. -1 for a name the skeleton has not.
  int BoneIndex(std::string_view name) const;
  const std::string& BoneName(int bone) const { return names_[bone]; }
  // -1 for the root.
  int Parent(int bone) const { return parents_[bone]; }
  // From the bone's space to the figure's, in the bind pose.
  const Mat4& BindPose(int bone) const { return bindPoses_[bone]; }
  const Mat4& InverseBindPose(int bone) const { return inverseBindPoses_[bone]; }

 private:
  std::string path_;
  std::vector<std::string> names_;
  std::vector<int> parents_;
  std::vector<Mat4> bindPoses_;
  std::vector<Mat4> inverseBindPoses_;
};

// A vertex's two bones and how much the first counts; the second takes the rest.
struct SkinInfluence {
  uint8_t first = 0;
  uint8_t second = 0;
  float weight = 1;
};

// One switchable piece of a figure (a body, a head, hair, a coat), "Figures/<name>.xml": shapes as in a
// model, grouped by the bone that carries them and placed in that bone's space.
//
//   <Skin skeleton="Figures/Human/Skeleton" blend="0.06">
//     <Bone name="LeftElbow" blend="0.08"> <Capsule radius="0.05" height="0.28" position="0 -0.13 0" />
//     </Bone>
//   </Skin>
//
// Near a joint, within its `blend` radius, the vertices of the bone on either side follow both bones half
// and half at the joint itself, so that an elbow bends without tearing; 0 keeps that joint rigid. A bone's
// `blend` is the radius of the joint where it meets its parent; the skin's is the default.
class SkinnedMesh {
 public:
  // Broken content is a `ContentError` naming file and line.
  static std::shared_ptr<SkinnedMesh> Load(std::string_view path);
  static std::shared_ptr<SkinnedMesh> Read(const Node& node);
  // The pieces as one, in the order given. They must share a skeleton; none is left out.
  static std::shared_ptr<SkinnedMesh> Combine(const std::vector<const SkinnedMesh*>& pieces);

  const Skeleton& GetSkeleton() const { return *skeleton_; }
  // In the bind pose, in the figure's space.
  const std::vector<MeshVertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  const std::vector<SkinInfluence>& Influences() const { return influences_; }
  int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }

  // The vertices moved by one matrix per skeleton bone, from the bind pose to the pose wanted.
  void Pose(const std::vector<Mat4>& skinning, std::vector<MeshVertex>& out) const;

 private:
  std::shared_ptr<const Skeleton> skeleton_;
  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<SkinInfluence> influences_;
};

}  // namespace Engine
