#pragma once

#include <array>
#include <memory>

#include "engine/content/Asset.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

class Material;
class RenderTexture;

enum class ClearMode {
  Color,  // the background colour and depth
  Depth,  // depth only, drawing over the cameras below
  None,   // nothing
};

// Looks along its object's forward axis and draws the renderers on the layers of its mask, into its target
// texture or else into the frame. Enabled cameras draw by rising `depth`.
class Camera : public Component {
 public:
  static void Reflect(Schema<Camera>& schema);

  // The vertical angle in degrees, when perspective.
  float fieldOfView = 60;
  float nearClip = 0.3f;
  float farClip = 1000;
  bool orthographic = false;
  // Half the view's height in world units, when orthographic.
  float orthographicSize = 5;
  float depth = 0;
  ClearMode clear = ClearMode::Color;
  Color background = Color::Bytes(14, 18, 22);
  LayerMask cullingMask;
  // The part of the target it draws to, from 0 to 1 with (0, 0) at the bottom left.
  Rect viewport{0, 0, 1, 1};
  // None draws into the frame.
  std::shared_ptr<RenderTexture> targetTexture;
  // Draws everything it sees with this one material in place of each renderer's own, as a plain map of the
  // scene; none keeps their own.
  Asset<Material> replacementMaterial;
  // Whether it sees the scene's fog: a map seen from above has no air to see through.
  bool fog = true;
  // Per layer, how far from the camera things on it are still drawn; 0 leaves it to `farClip`.
  std::array<float, 32> layerCullDistances{};

  // The enabled camera tagged "MainCamera", else none.
  static Camera* Main();
  // The enabled cameras by rising depth, in the order they were enabled where depths are equal.
  static std::vector<Camera*> All();

  // The target's size in pixels: the texture's, or the screen's (`Device().screenSize`).
  Vec2 TargetSize() const;
  // `viewport` in the target's pixels.
  Rect PixelRect() const;
  float Aspect() const;
  Mat4 ViewMatrix() const;
  // To clip space, for left-handed camera space looking along +z.
  Mat4 ProjectionMatrix() const { return ProjectionMatrix(Aspect()); }
  Mat4 ProjectionMatrix(float aspect) const;

  // Pixels from the bottom left of the target, and in z the distance in front of the camera. Behind the
  // camera z is negative and x and y come out mirrored through the centre of the view.
  Vec3 WorldToScreen(Vec3 world) const;
  // From the near plane through a point in pixels.
  Ray ScreenToRay(Vec2 screen) const;
  // The point at `screen.z` in front of the camera, for a point in pixels.
  Vec3 ScreenToWorld(Vec3 screen) const;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
