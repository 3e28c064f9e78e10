// Skins: model shapes bound to the bones of a shared skeleton, with blended weights at the joints.
#include "engine/render/SkinnedMesh.h"

#include "engine/content/Asset.h"
#include "engine/content/Codec.h"
#include "engine/content/Document.h"

namespace Engine {
namespace {

constexpr int kMostBones = 255;
constexpr float kDefaultBlend = 0.05f;
// Baked shade towards the floor, as models have it, reckoned in the figure's space after binding.
constexpr float kFloorShade = 0.3f;
constexpr float kFloorHeight = 1.2f;

// Where a bone meets its parent, and the way the bone runs from there: towards its first child, or on from
// its parent when it has none.
struct Joint {
  Vec3 position;
  Vec3 axis;
  float radius;
  int parent;
  int child;
};

// Blending reaches this many times the joint's radius sideways from the bone, and no further, so that a
// chest is not bent by its neck.
constexpr float kJointReach = 3;

Joint JointOf(const Skeleton& skeleton, int bone, float radius) {
  const Vec3 position = skeleton.BindPose(bone)[3];
  const int parent = skeleton.Parent(bone);
  Vec3 axis = position - Vec3(skeleton.BindPose(parent)[3]);
  for (int child = bone + 1; child < skeleton.BoneCount(); ++child) {
    if (skeleton.Parent(child) == bone) {
      axis = Vec3(skeleton.BindPose(child)[3]) - position;
      break;
    }
  }
  if (LengthSquared(axis) < 1e-10f) axis = Vec3(skeleton.BindPose(bone) * Vec4(0, -1, 0, 0));
  return {position, Normalized(axis), radius, parent, bone};
}

void ReadBones(const Node& node, int parent, const Mat4& parentPose, Skeleton& skeleton,
               std::vector<std::string>& names, std::vector<int>& parents, std::vector<Mat4>& poses) {
  if (static_cast<int>(names.size()) >= kMostBones) node.Fail("a skeleton has 255 bones at most");
  const std::string name(node.Text("name"));
  if (name.empty()) node.Fail("a bone needs a name");
  if (std::find(names.begin(), names.end(), name) != names.end()) {
    node.Fail(fmt::format("two bones are named '{}'", name));
  }
  const Mat4 pose =
      parentPose * Compose(AttributeOr(node, "position", Vec3()),
                           Euler(AttributeOr(node, "rotation", Vec3())), AttributeOr(node, "scale", Vec3(1)));
  const int index = static_cast<int>(names.size());
  names.push_back(name);
  parents.push_back(parent);
  poses.push_back(pose);
  for (const Node& child : node.children) {
    if (child.name == "Object") ReadBones(child, index, pose, skeleton, names, parents, poses);
  }
}

}  // namespace

std::shared_ptr<Skeleton> Skeleton::Load(std::string_view path) {
  auto skeleton = Read(LoadDocument(path));
  skeleton->path_ = std::string(path);
  return skeleton;
}

std::shared_ptr<Skeleton> Skeleton::Read(const Node& root) {
  if (root.name != "Object") root.Fail(fmt::format("a skeleton's root is an <Object>, not <{}>", root.name));
  auto skeleton = std::make_shared<Skeleton>();
  ReadBones(root, -1, Mat4(1), *skeleton, skeleton->names_, skeleton->parents_, skeleton->bindPoses_);
  for (const Mat4& pose : skeleton->bindPoses_) skeleton->inverseBindPoses_.push_back(glm::inverse(pose));
  return skeleton;
}

int Skeleton::BoneIndex(std::string_view name) const {
  const auto found = std::find(names_.begin(), names_.end(), name);
  return found == names_.end() ? -1 : static_cast<int>(found - names_.begin());
}

std::shared_ptr<SkinnedMesh> SkinnedMesh::Load(std::string_view path) {
  const Node root = LoadDocument(path);
  if (root.name != "Skin") root.Fail(fmt::format("a skin's root is <Skin>, not <{}>", root.name));
  return Read(root);
}

std::shared_ptr<SkinnedMesh> SkinnedMesh::Read(const Node& node) {
  node.AllowOnly({"skeleton", "blend", "occlusion"});
  const Attribute& skeletonPath = node.Require("skeleton");
  auto skin = std::make_shared<SkinnedMesh>();
  try {
    skin->skeleton_ = LoadAsset<Skeleton>(skeletonPath.value);
  } catch (const ContentError& error) {
    FailAttribute(skeletonPath, error.what());
  }
  const Skeleton& skeleton = *skin->skeleton_;
  const float defaultBlend = std::max(AttributeOr(node, "blend", kDefaultBlend), 0.f);
  const std::string occlusion(node.Text("occlusion", "0.5"));

  // The joint radius of every bone, where it meets its parent.
  std::vector<float> blend(skeleton.BoneCount(), defaultBlend);
  for (const Node& group : node.children) {
    if (group.name != "Bone") group.Fail(fmt::format("a skin holds <Bone> groups, not <{}>", group.name));
    group.AllowOnly({"name", "blend"});
    const Attribute& name = group.Require("name");
    const int bone = skeleton.BoneIndex(name.value);
    if (bone < 0) FailAttribute(name, fmt::format("{} has no bone '{}'", skeleton.Path(), name.value));
    blend[bone] = std::max(AttributeOr(group, "blend", defaultBlend), 0.f);
  }

  for (const Node& group : node.children) {
    const int bone = skeleton.BoneIndex(group.Text("name"));
    Node model{.name = "Model", .children = group.children, .location = group.location};
    model.Set({"occlusion", occlusion, group.location});
    model.Set({"floorHeight", "0", group.location});
    const auto shapes = Mesh::Read(model);
    const Mat4& toFigure = skeleton.BindPose(bone);
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(toFigure)));
    // The joints this bone's vertices may be blended across: its own with its parent, and its children's.
    std::vector<Joint> joints;
    if (skeleton.Parent(bone) >= 0 && blend[bone] > 0) joints.push_back(JointOf(skeleton, bone, blend[bone]));
    for (int child = 0; child < skeleton.BoneCount(); ++child) {
      if (skeleton.Parent(child) == bone && blend[child] > 0) {
        joints.push_back(JointOf(skeleton, child, blend[child]));
      }
    }
    const uint32_t first = static_cast<uint32_t>(skin->vertices_.size());
    for (MeshVertex vertex : shapes->Vertices()) {
      vertex.position = TransformPoint(toFigure, vertex.position);
      vertex.normal = Normalized(normals * vertex.normal);
      const float rise = Clamp01(vertex.position.y / kFloorHeight);
      const float nearFloor = 1 - kFloorShade * (1 - rise * rise * (3 - 2 * rise));
      const float light = Lerp(nearFloor, 1.f, std::max(vertex.normal.y, 0.f));
      if (vertex.glow == 0) {
        vertex.color = {vertex.color.r * light, vertex.color.g * light, vertex.color.b * light,
                        vertex.color.a};
      }
      SkinInfluence influence{static_cast<uint8_t>(bone), static_cast<uint8_t>(bone), 1};
      float nearest = kInfinity;
      for (const Joint& joint : joints) {
        const Vec3 offset = vertex.position - joint.position;
        const float along = Dot(offset, joint.axis);
        const float across = Length(offset - joint.axis * along);
        if (std::abs(along) >= joint.radius || across >= joint.radius * kJointReach ||
            std::abs(along) >= nearest) {
          continue;
        }
        nearest = std::abs(along);
        // The same weights on either side of the joint, whichever bone's shape the vertex belongs to, so
        // that shapes meeting or overlapping there bend together.
        const float t = (along / joint.radius + 1) / 2;
        const float towardsChild = t * t * (3 - 2 * t);
        const bool isChild = joint.child == bone;
        influence.second = static_cast<uint8_t>(isChild ? joint.parent : joint.child);
        influence.weight = isChild ? towardsChild : 1 - towardsChild;
      }
      skin->vertices_.push_back(vertex);
      skin->influences_.push_back(influence);
    }
    for (uint32_t index : shapes->Indices()) skin->indices_.push_back(first + index);
  }
  return skin;
}

std::shared_ptr<SkinnedMesh> SkinnedMesh::Combine(const std::vector<const SkinnedMesh*>& pieces) {
  auto combined = std::make_shared<SkinnedMesh>();
  for (const SkinnedMesh* piece : pieces) {
    if (!combined->skeleton_) combined->skeleton_ = piece->skeleton_;
    if (piece->skeleton_ != combined->skeleton_) {
      throw ValueError(fmt::format("pieces of one figure need one skeleton, not {} and {}",
                                   combined->skeleton_->Path(), piece->skeleton_->Path()));
    }
    const uint32_t first = static_cast<uint32_t>(combined->vertices_.size());
    combined->vertices_.insert(combined->vertices_.end(), piece->vertices_.begin(), piece->vertices_.end());
    combined->influences_.insert(combined->influences_.end(), piece->influences_.begin(),
                                 piece->influences_.end());
    for (uint32_t index : piece->indices_) combined->indices_.push_back(first + index);
  }
  return combined;
}

void SkinnedMesh::Pose(const std::vector<Mat4>& skinning, std::vector<MeshVertex>& out) const {
  // What skinning leaves alone (colour, uv, glow) is copied only when `out` does not hold it already.
  if (out.size() != vertices_.size()) out = vertices_;
  if (skinning.size() < static_cast<size_t>(skeleton_ ? skeleton_->BoneCount() : 0)) {
    out = vertices_;
    return;
  }
  // Normals come out a little short where bones blend; the shaders normalise them.
  for (size_t i = 0; i < vertices_.size(); ++i) {
    const SkinInfluence& influence = influences_[i];
    const MeshVertex& source = vertices_[i];
    MeshVertex& target = out[i];
    const Mat4& a = skinning[influence.first];
    if (influence.weight >= 1) {
      target.position = Vec3(a * Vec4(source.position, 1));
      target.normal = Vec3(a * Vec4(source.normal, 0));
      continue;
    }
    const Mat4 blended = a * influence.weight + skinning[influence.second] * (1 - influence.weight);
    target.position = Vec3(blended * Vec4(source.position, 1));
    target.normal = Vec3(blended * Vec4(source.normal, 0));
  }
}

}  // namespace Engine
