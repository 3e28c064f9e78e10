#pragma once

#include "engine/scene/Component.h"

namespace Engine {

class Canvas;

// Places an interface object inside its parent's rectangle, in canvas units with y up.
//
// The anchors are fractions of the parent's rectangle: equal anchors pin a point, and apart they stretch the
// rectangle with the parent. `size` is then what is added to the anchored span, and `anchoredPosition` is the
// offset of the pivot from the anchors' own pivot point. Layout is worked out whenever a position or size is
// read, so code sees finished positions at once, on inactive objects too.
class RectTransform final : public Component, public PositionDriver {
 public:
  static void Reflect(Schema<RectTransform>& schema);

  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  // What is added to the anchored span; the whole size when both anchors are equal.
  Vec2 SizeDelta() const;
  Vec2 AnchoredPosition() const;
  void SetAnchorMin(Vec2 anchor);
  void SetAnchorMax(Vec2 anchor);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 pivot);
  void SetSizeDelta(Vec2 size);
  void SetAnchoredPosition(Vec2 position);
  // Fills the parent, less `inset` on every side.
  void Stretch(float inset = 0);

  // The finished size in canvas units, stretch included.
  Vec2 Size() const { return LocalRect().Size(); }
  // Keeps the anchors and changes `SizeDelta` so that the finished size is `size`.
  void SetSize(Vec2 size);
  void SetWidth(float width) { SetSize({width, Size().y}); }
  void SetHeight(float height) { SetSize({Size().x, height}); }
  // Relative to its own pivot.
  Rect LocalRect() const;
  // Corners in the world, which is screen pixels for interface objects: bottom left, top left, top right,
  // bottom right.
  std::array<Vec3, 4> WorldCorners() const;
  // The box around the world corners, in screen pixels.
  Rect ScreenRect() const;
  bool ContainsScreenPoint(Vec2 screen) const;
  // A screen point in this rectangle's own units, from its pivot.
  Vec2 ScreenToLocal(Vec2 screen) const;

  // The canvas that draws it, or none.
  Canvas* GetCanvas() const;

  // For layout groups: when the group places a child, the child's own fields are replaced.
  void SetByLayout(Vec2 anchoredPosition, std::optional<Vec2> size);

  static RectTransform* Of(const Object& object) { return object.Get<RectTransform>(); }

 private:
  void OnAttach() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  Vec3 DrivenPosition() const override;
  void SetDrivenPosition(Vec3 localPosition) override;
  bool IgnoresParentPose() const override;

  // Lets the parent's layout group and this object's size fitter run if anything changed.
  void Resolve() const;
  // The rectangle of the parent in its own units, relative to its pivot; a canvas without a parent gives
  // the screen.
  Rect ParentRect() const;
  void Changed();

  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 sizeDelta_{100};
  Vec2 anchoredPosition_;
  float depth_ = 0;
};

// Bumped by every change that can move interface layout, so that groups know when to run again.
uint64_t LayoutGeneration();
void InvalidateLayout();

}  // namespace Engine
