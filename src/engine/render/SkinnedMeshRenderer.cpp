#include "engine/render/SkinnedMeshRenderer.h"

#include <map>

#include "engine/core/RunState.h"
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

}  // namespace

void SkinnedMeshRenderer::Reflect(Schema<SkinnedMeshRenderer>& schema) {
  schema.Base<MeshRenderer>().Field("pieces", &SkinnedMeshRenderer::pieces);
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
  posed_->SetVertices(std::move(scratch_));
  scratch_.clear();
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
  // With nothing to draw into, nobody sees the pose.
  if (GpuContext::Current()) UpdatePose();
}

}  // namespace Engine
