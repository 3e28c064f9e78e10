/*
 * Moves a content rectangle behind a view in response to drags, wheel steps and direct calls. The
 * pointer and wheel handlers work out a wanted position, Overshoot measures how far that lies past
 * an end, and MoveContent applies it and raises the event. Velocity is the state they share:
 * dragging measures it, OnFrame spends it on gliding or springing back, and the wheel and
 * SetNormalizedPosition clear it. OnFrame must run every frame, as nothing else returns stretched
 * content after a drag.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace Engine {

REGISTER_COMPONENT(ScrollRect);

void ScrollRect::Reflect(Schema<ScrollRect>& schema) {
  schema.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("wheelStep", &ScrollRect::wheelStep);
}

RectTransform& ScrollRect::View() const { return viewport ? *viewport : Owner().Require<RectTransform>(); }

// Pointer positions are in screen pixels while anchored positions are in canvas units. At a canvas
// scale of 2, a 10 pixel drag moves the content 5 units.
float ScrollRect::ScreenToCanvas() const {
  const Canvas* canvas = Canvas::Of(Owner());
  return canvas ? 1 / canvas->Scale() : 1;
}

Rect ScrollRect::ContentBounds(Vec2 contentPosition) const {
  // The content is taken as a child of the viewport, or as placed in the same space.
  const Rect local = content->LocalRect();
  // Shifts the present bounds by the difference, so callers can test a position before the content
  // takes it. Content must be set, which the callers check first.
  const Vec2 offset = contentPosition - content->AnchoredPosition();
  const Vec3 inView = View().Owner().InverseTransformPoint(content->Owner().Position());
  return {inView.x + offset.x + local.x, inView.y + offset.y + local.y, local.width, local.height};
}

// The result is signed so that position minus overshoot is the nearest resting place. A locked
// axis reports zero and so is never pulled back.
Vec2 ScrollRect::Overshoot(Vec2 contentPosition) const {
  const Rect view = View().LocalRect();
  const Rect bounds = ContentBounds(contentPosition);
  Vec2 overshoot;
  for (int axis = 0; axis < 2; ++axis) {
    const float viewMin = view.Min()[axis], viewMax = view.Max()[axis];
    float min = bounds.Min()[axis], max = bounds.Max()[axis];
    // Content smaller than the view stays at the top or left.
    if (max - min < viewMax - viewMin) {
      if (axis == 1) {
        overshoot[axis] = max - viewMax;
      } else {
        overshoot[axis] = min - viewMin;
      }
      continue;
    }
    // Content at least as large as the view cannot leave a gap at both ends, so no more than one
    // of these two applies.
    if (min > viewMin) overshoot[axis] = min - viewMin;
    if (max < viewMax) overshoot[axis] = max - viewMax;
  }
  if (!horizontal) overshoot.x = 0;
  if (!vertical) overshoot.y = 0;
  return overshoot;
}

Vec2 ScrollRect::NormalizedPosition() const {
  if (!content) return {};
  const Rect view = View().LocalRect();
  const Rect bounds = ContentBounds(content->AnchoredPosition());
  Vec2 position;
  for (int axis = 0; axis < 2; ++axis) {
    const float room = bounds.Size()[axis] - view.Size()[axis];
    // With a view from 0 to 100 and content from -50 to 250, room is 200 and the result is 50 /
    // 200 = 0.25. Without room to scroll it reports left and top, where small content rests.
    position[axis] = room <= 0 ? (axis == 1 ? 1.f : 0.f) : (view.Min()[axis] - bounds.Min()[axis]) / room;
  }
  return position;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
  if (!content) return;
  const Rect view = View().LocalRect();
  const Vec2 anchored = content->AnchoredPosition();
  const Rect bounds = ContentBounds(anchored);
  Vec2 moved = anchored;
  for (int axis = 0; axis < 2; ++axis) {
    const float room = bounds.Size()[axis] - view.Size()[axis];
    if (room <= 0) continue;
    // The inverse of NormalizedPosition: 0.25 with a room of 200 puts the content's lower edge 50
    // units below the view's.
    const float wantedMin = view.Min()[axis] - Clamp01(position[axis]) * room;
    moved[axis] += wantedMin - bounds.Min()[axis];
  }
  velocity_ = {};
  MoveContent(moved);
}

void ScrollRect::SetHorizontalPosition(float position) {
  SetNormalizedPosition({position, NormalizedPosition().y});
}

void ScrollRect::SetVerticalPosition(float position) {
  SetNormalizedPosition({NormalizedPosition().x, position});
}

void ScrollRect::MoveContent(Vec2 position) {
  if (!content) return;
  const Vec2 current = content->AnchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position == current) return;
  content->SetAnchoredPosition(position);
  // Raised after the position is set, so listeners that read the content see the new place; an
  // unchanged position has already returned without an event.
  changed.Raise(NormalizedPosition());
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
  if (!content) return;
  dragging_ = true;
  velocity_ = {};
  dragStartContent_ = content->AnchoredPosition();
  dragStartPointer_ = event.position;
  // Without this the first frame of the drag would measure its speed from wherever the previous
  // drag ended.
  lastPosition_ = dragStartContent_;
}

void ScrollRect::OnDrag(const PointerEvent& event) {
  if (!dragging_ || !content) return;
  // Measured from the start of the drag and not from the last event, so the resistance below is
  // not applied on top of itself.
  Vec2 wanted = dragStartContent_ + (event.position - dragStartPointer_) * ScreenToCanvas();
  // Past an end the content follows the finger ever more reluctantly.
  const Vec2 overshoot = Overshoot(wanted);
  const Vec2 viewSize = View().LocalRect().Size();
  for (int axis = 0; axis < 2; ++axis) {
    if (overshoot[axis] == 0 || viewSize[axis] <= 0) continue;
    // The stretch grows towards the view's size without reaching it. In a view of 200, pulling 100
    // past the end gives 1 - 1 / 1.275, about 0.216, so the content moves about 43.
    const float resisted =
        (1 - 1 / (std::abs(overshoot[axis]) * 0.55f / viewSize[axis] + 1)) * viewSize[axis];
    wanted[axis] -= overshoot[axis] - std::copysign(resisted, overshoot[axis]);
  }
  MoveContent(wanted);
}

// The velocity is kept, for OnFrame to glide on with.
void ScrollRect::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::OnScroll(float steps) {
  if (!content) return;
  Vec2 delta{0, -steps * wheelStep};
  if (!vertical) delta = {steps * wheelStep, 0};
  velocity_ = {};
  const Vec2 moved = content->AnchoredPosition() + delta;
  // Taking the overshoot off stops the wheel exactly at an end, with no stretch or spring.
  MoveContent(moved - Overshoot(moved));
}

void ScrollRect::OnEnable() { velocity_ = {}; }

void ScrollRect::OnFrame() {
  if (!content) return;
  // Scrolling is part of the interface, so it goes on while the game is paused.
  const float delta = Time::UnscaledDelta();
  if (delta <= 0) return;
  const Vec2 position = content->AnchoredPosition();
  if (dragging_) {
    // The speed of the last frames, for the flick when the finger lifts.
    const Vec2 frameVelocity = (position - lastPosition_) / delta;
    // A blend smooths out uneven pointer events: at 60 frames a second each frame counts for about
    // a sixth, and from a tenth of a second upwards the newest speed replaces the old.
    velocity_ = glm::mix(velocity_, frameVelocity, std::min(1.f, delta * 10));
    lastPosition_ = position;
    return;
  }
  const Vec2 overshoot = Overshoot(position);
  Vec2 next = position;
  for (int axis = 0; axis < 2; ++axis) {
    if (overshoot[axis] != 0) {
      float speed = velocity_[axis];
      const float target = position[axis] - overshoot[axis];
      // The spring starts from the current glide speed, so a flick that runs into an end turns
      // back smoothly.
      next[axis] = SmoothDamp(position[axis], target, speed, elasticity, delta);
      if (std::abs(next[axis] - target) < 0.5f) {
        next[axis] = target;
        speed = 0;
      }
      velocity_[axis] = speed;
    } else if (inertia) {
      // The power of the frame time makes the slowdown independent of frame rate: at 0.135, a
      // speed of 1000 is 135 after one second, however many frames it took.
      velocity_[axis] *= std::pow(decelerationRate, delta);
      if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
      next[axis] += velocity_[axis] * delta;
    } else {
      velocity_[axis] = 0;
    }
  }
  MoveContent(next);
}

}  // namespace Engine
