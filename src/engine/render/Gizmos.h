#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// Helper lines drawn over the world for developers: way-points, volumes, casts, the vertices of a mesh. Code
// asks for them every frame it wants them seen; they are kept only while the developer switch is on, drawn
// over the frame, and gone at the start of the next.
namespace Gizmos {

struct Segment {
  Vec3 from;
  Vec3 to;
  Color color;
};

// The developer switch. Off, every drawing call below does nothing.
bool Shown();
void Show(bool shown);

void Line(Vec3 from, Vec3 to, Color color);
// Three circles about the centre, one in each axis plane.
void WireSphere(Vec3 centre, float radius, Color color);
// The twelve edges of the box.
void WireBox(const Bounds& box, Color color);

// This frame's segments, in the order they were asked for.
const std::vector<Segment>& Queued();

}  // namespace Gizmos
}  // namespace Engine
