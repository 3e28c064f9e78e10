#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMesh.h"

namespace Engine {

// Draws a figure's pieces as one mesh in one draw, bent by the bone objects below its object that bear the
// skeleton's bone names (the animator's bones). The pose is taken after the frame's animation and aim, in
// `OnAfterFrame`, whenever there is a window to draw in; `UpdatePose` does it on demand.
//
//   <SkinnedMeshRenderer pieces="Figures/Zombie/Body, Figures/Zombie/Head, Figures/Zombie/Hair" />
//
// The combined mesh is made once per set of pieces and shared; each renderer keeps only its posed copy.
class SkinnedMeshRenderer : public MeshRenderer {
 public:
  static void Reflect(Schema<SkinnedMeshRenderer>& schema);

  // Body, head, hair, clothes, gear: any number, all on one skeleton.
  std::vector<Asset<SkinnedMesh>> pieces;

  // Switches one piece in or out of the figure; the mesh is combined again on the next pose.
  void SetPieceVisible(int piece, bool visible);
  bool IsPieceVisible(int piece) const;
  // Puts another piece in a slot, or none to leave it empty.
  void SetPiece(int piece, Asset<SkinnedMesh> skin);

  // The pieces that show, as one; none with no pieces.
  const SkinnedMesh* Skin();
  // The bone object bound to each of the skeleton's bones, none where the figure has no such object.
  const std::vector<Ref<Object>>& Bones();
  // Bends the mesh to the bones' present pose.
  void UpdatePose();

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnAfterFrame() override;
  void Combine();
  void Bind();

  std::vector<bool> hidden_;
  bool isCombined_ = false;
  std::shared_ptr<const SkinnedMesh> skin_;
  std::shared_ptr<Mesh> posed_;
  std::vector<Ref<Object>> bones_;
  std::vector<Mat4> skinning_;
  std::vector<MeshVertex> scratch_;
};

}  // namespace Engine
