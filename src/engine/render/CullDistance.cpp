/*
 * Tests a box against its layer's cull distance, comparing squared lengths to avoid a square root.
 */
#include "engine/render/CullDistance.h"

#include "engine/render/Camera.h"

namespace Engine {

bool IsBeyondCullDistance(const Camera& camera, int layer, const Bounds& bounds) {
  if (layer < 0 || layer >= static_cast<int>(camera.layerCullDistances.size()) || bounds.IsEmpty())
    return false;
  const float distance = camera.layerCullDistances[layer];
  if (distance <= 0) return false;
  const Vec3 eye = camera.Position();
  // With the eye inside the box this is the eye itself, so the box is kept.
  const Vec3 nearest = glm::clamp(eye, bounds.min, bounds.max);
  return LengthSquared(nearest - eye) > distance * distance;
}

}  // namespace Engine
