#include "engine/ui/RectTransform.h"

#include "engine/platform/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

namespace Engine {
namespace {

uint64_t layoutGeneration = 1;

// A canvas at the top of an interface tree takes the screen as its rectangle.
Canvas* RootCanvasOn(const Object& object) {
  auto* canvas = object.Get<Canvas>();
  if (!canvas) return nullptr;
  const Object* parent = object.Parent();
  return parent && parent->Get<RectTransform>() ? nullptr : canvas;
}

}  // namespace

uint64_t LayoutGeneration() { return layoutGeneration; }
void InvalidateLayout() { ++layoutGeneration; }

REGISTER_COMPONENT(RectTransform);

void RectTransform::Reflect(Schema<RectTransform>& schema) {
  // The two shorthands for templates come first: a copy sets every field in this order, and the plain
  // fields after them then put back what the shorthands' stand-in values changed.
  schema
      // Anchors both at one point: "anchor="0 1"" pins to the top left.
      .Property(
          "anchor", [](RectTransform& rect) { return rect.anchorMin_; },
          [](RectTransform& rect, Vec2 anchor) { rect.SetAnchors(anchor, anchor); })
      // Stretch to the parent's edges less an inset: "stretch="8"".
      .Property(
          "stretch", [](RectTransform&) { return 0.f; },
          [](RectTransform& rect, float inset) { rect.Stretch(inset); })
      .Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
      .Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
      .Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
      .Property("size", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta)
      .Property("anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition)
      .Property("at", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition)
      .Shorthand();
}

Vec2 RectTransform::SizeDelta() const {
  Resolve();
  return sizeDelta_;
}

Vec2 RectTransform::AnchoredPosition() const {
  Resolve();
  return anchoredPosition_;
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
  anchorMin_ = anchor;
  Changed();
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
  anchorMax_ = anchor;
  Changed();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  Changed();
}

void RectTransform::SetPivot(Vec2 pivot) {
  pivot_ = pivot;
  Changed();
}

void RectTransform::SetSizeDelta(Vec2 size) {
  sizeDelta_ = size;
  Changed();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  anchoredPosition_ = position;
  Changed();
}

void RectTransform::Stretch(float inset) {
  anchorMin_ = Vec2(0);
  anchorMax_ = Vec2(1);
  sizeDelta_ = Vec2(-2 * inset);
  anchoredPosition_ = {};
  Changed();
}

void RectTransform::SetSize(Vec2 size) {
  const Rect parent = ParentRect();
  sizeDelta_ = size - parent.Size() * (anchorMax_ - anchorMin_);
  Changed();
}

void RectTransform::SetByLayout(Vec2 anchoredPosition, std::optional<Vec2> size) {
  anchoredPosition_ = anchoredPosition;
  if (size) sizeDelta_ = *size - ParentRect().Size() * (anchorMax_ - anchorMin_);
  // Placement by a group is the result of layout, not a change that asks for more of it.
}

Rect RectTransform::LocalRect() const {
  Resolve();
  if (const Canvas* canvas = RootCanvasOn(Owner())) {
    const Vec2 size = canvas->Size();
    return {-size.x / 2, -size.y / 2, size.x, size.y};
  }
  const Vec2 size = ParentRect().Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
  const Vec2 min = -pivot_ * size;
  return {min.x, min.y, size.x, size.y};
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
  const Rect local = LocalRect();
  const Mat4& toWorld = Owner().LocalToWorld();
  return {Engine::TransformPoint(toWorld, {local.x, local.y, 0}),
          Engine::TransformPoint(toWorld, {local.x, local.y + local.height, 0}),
          Engine::TransformPoint(toWorld, {local.x + local.width, local.y + local.height, 0}),
          Engine::TransformPoint(toWorld, {local.x + local.width, local.y, 0})};
}

Rect RectTransform::ScreenRect() const {
  Vec2 min(kInfinity), max(-kInfinity);
  for (const Vec3& corner : WorldCorners()) {
    min = glm::min(min, Vec2(corner));
    max = glm::max(max, Vec2(corner));
  }
  return Rect::FromCorners(min, max);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  const Rect local = LocalRect();
  const Vec2 point = ScreenToLocal(screen);
  return point.x >= local.x && point.x <= local.x + local.width && point.y >= local.y &&
         point.y <= local.y + local.height;
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
  // Interface objects face the viewer, so the point is taken on the object's own plane.
  const Mat4 toLocal = glm::inverse(Owner().LocalToWorld());
  const Vec3 a = Engine::TransformPoint(toLocal, {screen, 0});
  const Vec3 b = Engine::TransformPoint(toLocal, {screen, 1});
  const float dz = b.z - a.z;
  if (std::abs(dz) < 1e-6f) return Vec2(a);
  return Vec2(a + (b - a) * (-a.z / dz));
}

Canvas* RectTransform::GetCanvas() const { return Canvas::Of(Owner()); }

void RectTransform::OnAttach() { Owner().SetPositionDriver(this); }

void RectTransform::OnEnable() { InvalidateLayout(); }

void RectTransform::OnDisable() { InvalidateLayout(); }

void RectTransform::OnDestroy() { InvalidateLayout(); }

Vec3 RectTransform::DrivenPosition() const {
  Resolve();
  if (RootCanvasOn(Owner())) {
    const Vec2 screen = Device().screenSize;
    return {screen / 2.f, depth_};
  }
  const Rect parent = ParentRect();
  const Vec2 anchorMin = parent.Min() + parent.Size() * anchorMin_;
  const Vec2 anchorMax = parent.Min() + parent.Size() * anchorMax_;
  return {anchorMin + (anchorMax - anchorMin) * pivot_ + anchoredPosition_, depth_};
}

void RectTransform::SetDrivenPosition(Vec3 localPosition) {
  depth_ = localPosition.z;
  if (RootCanvasOn(Owner())) return;
  const Rect parent = ParentRect();
  const Vec2 anchorMin = parent.Min() + parent.Size() * anchorMin_;
  const Vec2 anchorMax = parent.Min() + parent.Size() * anchorMax_;
  anchoredPosition_ = Vec2(localPosition) - (anchorMin + (anchorMax - anchorMin) * pivot_);
  Changed();
}

// The top of a tree lies on the screen wherever its object hangs, so an overlay under a moving camera
// still covers the screen from edge to edge.
bool RectTransform::IgnoresParentPose() const { return RootCanvasOn(Owner()) != nullptr; }

void RectTransform::Resolve() const {
  if (Canvas* canvas = RootCanvasOn(Owner())) canvas->Sync();
  if (const Object* parent = Owner().Parent()) {
    if (auto* group = parent->Get<LayoutGroup>(); group && group->IsEnabled()) group->Arrange();
  }
  if (auto* fitter = Owner().Get<ContentSizeFitter>(); fitter && fitter->IsEnabled()) fitter->Fit();
}

Rect RectTransform::ParentRect() const {
  const Object* parent = Owner().Parent();
  const RectTransform* rect = parent ? parent->Get<RectTransform>() : nullptr;
  return rect ? rect->LocalRect() : Rect{};
}

void RectTransform::Changed() { InvalidateLayout(); }

}  // namespace Engine
