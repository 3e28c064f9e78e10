/*
 * Collects coloured line segments in a queue held in run state, for drawing over the frame. Shapes
 * are broken into segments as they are asked for, and the queue is emptied in each input phase, so
 * a helper must be asked for again every frame.
 */
#include "engine/render/Gizmos.h"

#include <cmath>
#include <numbers>

#include "engine/core/Frame.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"

namespace Engine::Gizmos {
namespace {

// Enough sides for a circle to read as round at the sizes helpers are drawn.
constexpr int kCircleSides = 24;

struct GizmoQueue : Referable {
  bool shown = false;
  std::vector<Segment> segments;

  void Start() {
    During(Phase::Input).Subscribe(*this, [this] { segments.clear(); });
  }
};

// Null while the switch is off, so the drawing calls stop before working out any geometry.
GizmoQueue* Active() {
  GizmoQueue& queue = RunState<GizmoQueue>();
  return queue.shown ? &queue : nullptr;
}

}  // namespace

bool Shown() { return RunState<GizmoQueue>().shown; }

void Show(bool shown) {
  GizmoQueue& queue = RunState<GizmoQueue>();
  queue.shown = shown;
  // Drops this frame's segments too, so hiding takes effect without waiting for the next input
  // phase.
  if (!shown) queue.segments.clear();
}

void Line(Vec3 from, Vec3 to, Color color) {
  if (GizmoQueue* queue = Active()) queue->segments.push_back({from, to, color});
}

void WireSphere(Vec3 centre, float radius, Color color) {
  GizmoQueue* queue = Active();
  if (!queue) return;
  const Vec3 axes[3][2] = {{kRight, kUp}, {kUp, kForward}, {kForward, kRight}};
  for (const auto& [first, second] : axes) {
    auto at = [&](int step) {
      // One step is 15 degrees. The last segment ends at step 24, a full turn, which closes the
      // circle.
      const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(step) / kCircleSides;
      return centre + (first * std::cos(angle) + second * std::sin(angle)) * radius;
    };
    for (int step = 0; step < kCircleSides; ++step)
      queue->segments.push_back({at(step), at(step + 1), color});
  }
}

void WireBox(const Bounds& box, Color color) {
  GizmoQueue* queue = Active();
  if (!queue || box.IsEmpty()) return;
  // Bits 1, 2 and 4 of the index pick the maximum on x, y and z: corner 5 is (max, min, max).
  // Starting edges only where the axis bit is clear yields each edge once, 8 x 3 / 2 = 12.
  auto corner = [&](int index) {
    return Vec3{index & 1 ? box.max.x : box.min.x, index & 2 ? box.max.y : box.min.y,
                index & 4 ? box.max.z : box.min.z};
  };
  // Each edge joins two corners that differ in one axis.
  for (int index = 0; index < 8; ++index)
    for (int axis : {1, 2, 4})
      if (!(index & axis)) queue->segments.push_back({corner(index), corner(index | axis), color});
}

const std::vector<Segment>& Queued() { return RunState<GizmoQueue>().segments; }

}  // namespace Engine::Gizmos
