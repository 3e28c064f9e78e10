#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

class Camera;

// A change to the whole picture that a camera has drawn, made after it has drawn and before the next camera.
// Put them on the camera's object; they apply in the order they were added. An effect is skipped while
// `Device().qualityLevel` is below its `minimumQuality`.
class ImageEffect : public Component {
 public:
  static void Reflect(Schema<ImageEffect>& schema);

  int minimumQuality = 1;

  // Whether it would change anything now.
  virtual bool IsActive() const;
};

// A soft Gaussian blur of the whole view.
//
//   <BlurEffect radius="4" />
class BlurEffect : public ImageEffect {
 public:
  static void Reflect(Schema<BlurEffect>& schema);
  bool IsActive() const override;

  // In pixels of the view.
  float radius = 3;
};

// Streaks out from a centre, as at great speed: the view is blurred towards `blurCenter` at a lower
// resolution, then blended over the sharp view by `lerpFactor`.
//
//   <RadialBlurEffect blurFactor="1" lerpFactor="0.5" downSampleFactor="2" blurCenter="0.5 0.5" />
class RadialBlurEffect : public ImageEffect {
 public:
  static void Reflect(Schema<RadialBlurEffect>& schema);
  bool IsActive() const override;

  float blurFactor = 1;
  float lerpFactor = 0.5f;
  // The blurred copy is this many halvings smaller than the view.
  int downSampleFactor = 2;
  // From 0 to 1 across the view, (0, 0) at the bottom left.
  Vec2 blurCenter{0.5f, 0.5f};
};

// Washes colour out of the view (0 is grey, 1 unchanged) or drives it up (above 1).
class SaturationEffect : public ImageEffect {
 public:
  static void Reflect(Schema<SaturationEffect>& schema);
  bool IsActive() const override;

  float saturation = 1;
};

// A glow around what is brighter than `threshold`.
class BloomEffect : public ImageEffect {
 public:
  static void Reflect(Schema<BloomEffect>& schema);
  bool IsActive() const override;

  float threshold = 0.75f;
  float intensity = 0.6f;
  // In pixels of the view.
  float radius = 12;

  BloomEffect() { minimumQuality = 2; }
};

// Drawing code only: applies the camera's effects to `pixels` of the framebuffer that is bound, which the
// camera has just drawn. Leaves that framebuffer bound.
void ApplyImageEffects(const Camera& camera, const Rect& pixels);

}  // namespace Engine
