#pragma once

#include "engine/core/Math.h"

namespace Engine {

class Camera;

// Whether a box on `layer` lies beyond the camera's cull distance for that layer: its nearest point is
// further from the eye than the distance. Layers with no distance of their own are never culled here.
bool IsBeyondCullDistance(const Camera& camera, int layer, const Bounds& bounds);

}  // namespace Engine
