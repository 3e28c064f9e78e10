#include "engine/render/SkinnedMeshRenderer.h"

#include <map>

#include "engine/core/RunState.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuContext.h"
#include "engine/render/RenderWorld.h"

namespace Engine {

REGISTER_COMPONENT(SkinnedMeshRenderer);

namespace {

// Combined pieces by the set that made them, so that figures of one kind share one.
struct CombinedSkins {
  std::map<std::vector<const SkinnedMesh*>, std::weak_ptr<const SkinnedMesh>> byPieces;
};

// Depth first, so that a bone nearer the root wins over a deeper one of the same name.
Object* FindBone(Object& root, std::string_view name) {
  if (root.Name() == name) return &root;
  for (Object* child : root.Children()) {
    if (child->Name() == name) return child;
  }
  for (Object* child : root.Children()) {
    if (Object* found = FindBone(*child, name)) return found;
  }
  return nullptr;
}

// How far a figure may move in a frame beyond the box of its last pose and still be posed when it comes
// into view.
constexpr float kMotionAllowance = 1;

// Whether any part of the box may show in the camera: it is not wholly beyond one side of the view.
bool MayShow(const Camera& camera, const Bounds& box) {
  const Mat4 toClip = camera.ProjectionMatrix() * camera.ViewMatrix();
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.f, 1.f}) {
      bool allOutside = true;
      for (int corner = 0; corner < 8 && allOutside; ++corner) {
        const Vec3 point((corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                         (corner & 4) ? box.max.z : box.min.z);
        const Vec4 clip = toClip * Vec4(point, 1);
        allOutside = side * clip[axis] > clip.w;
      }
      if (allOutside) return false;
    }
  }
  return true;
}

}  // namespace

void SkinnedMeshRenderer::Reflect(Schema<SkinnedMeshRenderer>& schema) {
  // Not the base's fields as they stand: the mesh is made from the pieces, and `mesh=` on an object stays the
  // plain renderer's shorthand.
  schema.Field("material", &SkinnedMeshRenderer::material)
      .Field("sortingOrder", &SkinnedMeshRenderer::sortingOrder)
      .Field("pieces", &SkinnedMeshRenderer::pieces);
}

void SkinnedMeshRenderer::SetPieceVisible(int piece, bool visible) {
  if (piece < 0 || piece >= static_cast<int>(pieces.size())) return;
  if (hidden_.size() < pieces.size()) hidden_.resize(pieces.size(), false);
  if (hidden_[piece] == !visible) return;
  hidden_[piece] = !visible;
  isCombined_ = false;
}

bool SkinnedMeshRenderer::IsPieceVisible(int piece) const {
  if (piece < 0 || piece >= static_cast<int>(pieces.size())) return false;
  return piece >= static_cast<int>(hidden_.size()) || !hidden_[piece];
}

void SkinnedMeshRenderer::SetPiece(int piece, Asset<SkinnedMesh> skin) {
  if (piece < 0) return;
  if (piece >= static_cast<int>(pieces.size())) pieces.resize(piece + 1);
  pieces[piece] = std::move(skin);
  isCombined_ = false;
}

const SkinnedMesh* SkinnedMeshRenderer::Skin() {
  if (!isCombined_) Combine();
  return skin_.get();
}

void SkinnedMeshRenderer::Combine() {
  isCombined_ = true;
  std::vector<const SkinnedMesh*> shown;
  int onlyPiece = -1;
  for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
    if (pieces[i] && IsPieceVisible(i)) {
      shown.push_back(pieces[i].get());
      onlyPiece = i;
    }
  }
  const Skeleton* before = skin_ ? &skin_->GetSkeleton() : nullptr;
  if (shown.empty()) {
    skin_.reset();
  } else if (shown.size() == 1) {
    skin_ = pieces[onlyPiece];
  } else {
    auto& cache = RunState<CombinedSkins>().byPieces[shown];
    skin_ = cache.lock();
    if (!skin_) {
      skin_ = SkinnedMesh::Combine(shown);
      cache = skin_;
    }
  }
  if (!skin_) {
    mesh.reset();
    posed_.reset();
    return;
  }
  if (&skin_->GetSkeleton() != before) bones_.clear();
  posed_ = std::make_shared<Mesh>(skin_->Vertices(), skin_->Indices());
  mesh = posed_;
  scratch_ = skin_->Vertices();
}

const std::vector<Ref<Object>>& SkinnedMeshRenderer::Bones() {
  if (!isCombined_) Combine();
  if (skin_ && bones_.empty()) Bind();
  return bones_;
}

void SkinnedMeshRenderer::Bind() {
  const Skeleton& skeleton = skin_->GetSkeleton();
  bones_.assign(skeleton.BoneCount(), nullptr);
  for (int bone = 0; bone < skeleton.BoneCount(); ++bone) {
    bones_[bone] = FindBone(Owner(), skeleton.BoneName(bone));
  }
}

void SkinnedMeshRenderer::UpdatePose() {
  const auto& bones = Bones();
  if (!skin_ || !posed_) return;
  const Skeleton& skeleton = skin_->GetSkeleton();
  const Mat4 toFigure = glm::inverse(Owner().LocalToWorld());
  skinning_.resize(skeleton.BoneCount());
  for (int bone = 0; bone < skeleton.BoneCount(); ++bone) {
    // A bone the figure lacks follows its parent, or stays in the bind pose.
    if (Object* object = bones[bone]) {
      skinning_[bone] = toFigure * object->LocalToWorld() * skeleton.InverseBindPose(bone);
    } else {
      const int parent = skeleton.Parent(bone);
      skinning_[bone] = parent >= 0 ? skinning_[parent] : Mat4(1);
    }
  }
  skin_->Pose(skinning_, scratch_);
  posed_->SwapVertices(scratch_);
}

void SkinnedMeshRenderer::OnEnable() {
  Combine();
  RenderWorld::Join(RunState<RenderWorld>().renderers, static_cast<MeshRenderer*>(this));
  UpdatePose();
}

void SkinnedMeshRenderer::OnDisable() {
  if (auto* world = FindRunState<RenderWorld>())
    RenderWorld::Leave(world->renderers, static_cast<MeshRenderer*>(this));
}

void SkinnedMeshRenderer::OnAfterFrame() {
  // With nothing to draw into, or no camera that could see the figure, nobody sees the pose.
  if (!GpuContext::Current() || !posed_) return;
  Bounds near = WorldBounds();
  near.min -= Vec3(kMotionAllowance);
  near.max += Vec3(kMotionAllowance);
  for (const Camera* camera : Camera::All()) {
    if (camera->cullingMask.Has(Owner().Layer()) && MayShow(*camera, near)) {
      UpdatePose();
      return;
    }
  }
}

}  // namespace Engine
