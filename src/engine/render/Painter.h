#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Math.h"

namespace Engine {

class Texture;
class MeshRenderer;

struct Vertex2D {
  // In pixels from the bottom left of the target.
  Vec2 position;
  Vec2 uv;
  Color color;
};

// Draws flat shapes over the world, in the order they are given: what an interface canvas paints with.
class Painter {
 public:
  // A null texture is plain white.
  virtual void Triangles(const Texture* texture, std::span<const Vertex2D> vertices,
                         std::span<const uint16_t> indices) = 0;
  // `uv` is in [0, 1] over the texture, (0, 0) at its bottom left.
  void Quad(const Texture* texture, const Rect& pixels, const Rect& uv, Color color);

  // Drawing is cut to the intersection of the clips pushed.
  virtual void PushClip(const Rect& pixels) = 0;
  virtual void PopClip() = 0;

  // What has been drawn under `pixels` so far, blurred by `radius` in pixels (0 leaves it sharp), tinted.
  virtual void BlurBehind(const Rect& pixels, float radius, Color tint) = 0;

  // A lit model inside a page: `toPixels` takes the renderer's object space to target pixels, with z towards
  // the viewer. It is depth-tested only against other models in the same call to `Overlay::Paint`.
  virtual void Model(const MeshRenderer& renderer, const Mat4& toPixels) = 0;

 protected:
  ~Painter() = default;
};

// Something drawn after the cameras, such as an interface canvas. Overlays paint by rising `OverlayOrder`,
// those of one order in the order they were added.
class Overlay {
 public:
  virtual int OverlayOrder() const = 0;
  virtual void Paint(Painter& painter, Vec2 targetSize) = 0;

 protected:
  ~Overlay() = default;
};

// An overlay is drawn from `AddOverlay` until `RemoveOverlay`, which its destructor must call.
void AddOverlay(Overlay& overlay);
void RemoveOverlay(Overlay& overlay);

}  // namespace Engine
