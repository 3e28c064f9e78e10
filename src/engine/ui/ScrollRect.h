#pragma once

#include "engine/ui/Events.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// A view onto content larger than itself, moved by dragging or the wheel. It glides on after a flick and
// springs back when pulled past an end. A drag that begins on a button inside it scrolls and cancels the
// button's click.
class ScrollRect final : public Component, public DragHandler, public ScrollHandler {
 public:
  static void Reflect(Schema<ScrollRect>& schema);

  // 0 at the left or bottom end, 1 at the right or top end, on each axis.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  float HorizontalPosition() const { return NormalizedPosition().x; }
  float VerticalPosition() const { return NormalizedPosition().y; }
  void SetHorizontalPosition(float position);
  void SetVerticalPosition(float position);
  Vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }

  // What moves; it may be swapped at any time.
  Ref<RectTransform> content;
  // What clips; its own rectangle when none.
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  // How much of the speed is left after a second.
  float decelerationRate = 0.135f;
  // About how long the spring back takes, in seconds.
  float elasticity = 0.1f;
  // Canvas units per wheel step.
  float wheelStep = 40;
  // Raised with the normalised position whenever the content moves.
  Event<Vec2> changed;

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnScroll(float steps) override;

 private:
  void OnEnable() override;
  void OnFrame() override;

  RectTransform& View() const;
  // How far the content lies past the ends, in canvas units; zero when within.
  Vec2 Overshoot(Vec2 contentPosition) const;
  // Content rectangle in the viewport's units.
  Rect ContentBounds(Vec2 contentPosition) const;
  void MoveContent(Vec2 position);
  float ScreenToCanvas() const;

  Vec2 velocity_;
  Vec2 dragStartContent_;
  Vec2 dragStartPointer_;
  Vec2 lastPosition_;
  bool dragging_ = false;
};

}  // namespace Engine
