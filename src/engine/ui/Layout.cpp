/*
 * Computes the sizes that groups, texts and single elements ask for, and writes the resulting
 * positions into the children's RectTransforms. Reading a position or size there calls Arrange on
 * the parent's group and Fit on the object's own fitter, so layout runs on demand. Arrange passes
 * the padded area and the children to Place, which picks top left corners and hands each to
 * PlaceAt. One generation counter is shared by all groups: a change bumps it, and a group whose
 * stored value differs runs again.
 */
#include "engine/ui/Layout.h"

#include <numeric>

#include "engine/ui/Text.h"

namespace Engine {

REGISTER_COMPONENT(LayoutElement);
REGISTER_COMPONENT(HorizontalLayout);
REGISTER_COMPONENT(VerticalLayout);
REGISTER_COMPONENT(GridLayout);
REGISTER_COMPONENT(ContentSizeFitter);

void LayoutElement::Reflect(Schema<LayoutElement>& schema) {
  schema.Field("preferredSize", &LayoutElement::preferredSize)
      .Field("ignoreLayout", &LayoutElement::ignoreLayout);
}

// HorizontalLayout and VerticalLayout declare no Reflect of their own, so they use this one.
void LayoutGroup::Reflect(Schema<LayoutGroup>& schema) {
  schema.Field("padding", &LayoutGroup::padding)
      .Field("spacing", &LayoutGroup::spacing)
      .Field("childAlignment", &LayoutGroup::childAlignment)
      .Field("controlChildWidth", &LayoutGroup::controlChildWidth)
      .Field("controlChildHeight", &LayoutGroup::controlChildHeight)
      .Field("expandChildren", &LayoutGroup::expandChildren);
}

void GridLayout::Reflect(Schema<GridLayout>& schema) {
  schema.Base<LayoutGroup>()
      .Field("cellSize", &GridLayout::cellSize)
      .Field("cellSpacing", &GridLayout::cellSpacing)
      .Field("columns", &GridLayout::columns);
}

void ContentSizeFitter::Reflect(Schema<ContentSizeFitter>& schema) {
  schema.Field("fitWidth", &ContentSizeFitter::fitWidth).Field("fitHeight", &ContentSizeFitter::fitHeight);
}

// Switching a group also changes what PreferredSizeOf reports for its object, so the groups above
// it have to run again as well.
void LayoutGroup::OnEnable() { InvalidateLayout(); }

void LayoutGroup::OnDisable() { InvalidateLayout(); }

void LayoutGroup::Arrange() {
  // Placing a child reads its size, which leads back here through RectTransform::Resolve;
  // arranging_ ends that loop. The counter starts at 1 and arrangedAt_ at 0, so a new group runs
  // at its first read.
  if (arranging_ || arrangedAt_ == LayoutGeneration() || !IsEnabled()) return;
  auto* rect = Owner().Get<RectTransform>();
  if (!rect) return;
  arranging_ = true;
  // This read first lets the group around this object place it, so outer groups settle before
  // inner ones.
  const Rect own = rect->LocalRect();
  const Rect area{own.x + padding.x, own.y + padding.y, own.width - padding.x - padding.z,
                  own.height - padding.y - padding.w};
  Place(LaidOutChildren(), area);
  arranging_ = false;
  // The counter is read after Place because a child's fitter may bump it on the way. An earlier
  // value would leave this group stale from its own pass.
  arrangedAt_ = LayoutGeneration();
}

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
  std::vector<RectTransform*> children;
  for (Object* child : Owner().Children()) {
    if (!child->IsActiveSelf()) continue;
    auto* rect = child->Get<RectTransform>();
    const auto* element = child->Get<LayoutElement>();
    if (rect && !(element && element->ignoreLayout)) children.push_back(rect);
  }
  return children;
}

Vec2 LayoutGroup::PreferredSizeOf(RectTransform& child) {
  // Size() runs the child's own fitter first, so a fitted text reports its fitted size. An enabled
  // group then replaces both axes, and a LayoutElement replaces each axis it sets: (80, -1) over
  // 100 by 30 gives 80 by 30.
  Vec2 size = child.Size();
  if (auto* group = child.Owner().Get<LayoutGroup>(); group && group->IsEnabled())
    size = group->PreferredSize();
  if (const auto* element = child.Owner().Get<LayoutElement>()) {
    if (element->preferredSize.x >= 0) size.x = element->preferredSize.x;
    if (element->preferredSize.y >= 0) size.y = element->preferredSize.y;
  }
  return size;
}

// Returns the top left corner, with y up. For a 100 by 40 block in a 200 by 100 area at the
// origin, alignment 4 is column 1, row 1 and gives (50, 70). A block larger than the area gets a
// negative share, so a centred one sticks out equally on both sides.
Vec2 LayoutGroup::Align(Vec2 size, Rect area) const {
  const int column = static_cast<int>(childAlignment) % 3;
  const int row = static_cast<int>(childAlignment) / 3;
  return {area.x + (area.width - size.x) * column * 0.5f,
          area.y + area.height - (area.height - size.y) * row * 0.5f};
}

void LayoutGroup::PlaceAt(RectTransform& child, Vec2 topLeft, std::optional<Vec2> size) {
  const Object* parent = child.Owner().Parent();
  const Rect area = parent ? parent->Require<RectTransform>().LocalRect() : Rect{};
  const Vec2 finalSize = size ? *size : child.Size();
  const Vec2 pivot = child.Pivot();
  // The pivot is measured from the bottom, so from the top edge it lies (1 - pivot.y) of the
  // height down.
  const Vec2 pivotAt{topLeft.x + pivot.x * finalSize.x, topLeft.y - (1 - pivot.y) * finalSize.y};
  const Vec2 anchorMin = area.Min() + area.Size() * child.AnchorMin();
  const Vec2 anchorMax = area.Min() + area.Size() * child.AnchorMax();
  // Subtracting the anchors' pivot point reverses the sum in RectTransform::DrivenPosition, so a
  // child lands in the same place whatever its anchors are. They are fractions of the parent's
  // whole rectangle, which is why `area` leaves out the padding.
  child.SetByLayout(pivotAt - (anchorMin + (anchorMax - anchorMin) * pivot), size);
}

namespace {

// Sizes along the flow (`axis`), with what is left shared out when the group expands its children.
std::vector<Vec2> FlowSizes(const std::vector<RectTransform*>& children, int axis, float room, float spacing,
                            bool expand, bool controlAlong) {
  std::vector<Vec2> sizes;
  float total = 0;
  for (RectTransform* child : children) {
    sizes.push_back(LayoutGroup::PreferredSizeOf(*child));
    total += sizes.back()[axis];
  }
  // The size is unsigned, so raising it to at least 1 keeps an empty list from wrapping around
  // when 1 is taken off.
  total += spacing * static_cast<float>(std::max<size_t>(children.size(), 1) - 1);
  if (!controlAlong || children.empty()) return sizes;
  if (expand && room > total) {
    // With room 300, children of 50 and 100 and spacing 10, the total is 160 and each child gains
    // 70, whatever its own size.
    const float extra = (room - total) / static_cast<float>(children.size());
    for (Vec2& size : sizes) size[axis] += extra;
  } else if (room < total) {
    // Children that the group sizes give way in proportion, so that none is pushed out of it.
    const float gaps = total - std::accumulate(sizes.begin(), sizes.end(), 0.f,
                                               [axis](float sum, Vec2 size) { return sum + size[axis]; });
    // Gaps keep their width and the children alone shrink: 60 and 120 with a gap of 10 in a room
    // of 100 scale by 90 / 180 to 30 and 60. If the gaps exceed the room the sizes become 0, and a
    // wanted size of 0 avoids the division.
    const float wanted = total - gaps;
    const float scale = wanted > 0 ? std::max(0.f, room - gaps) / wanted : 0;
    for (Vec2& size : sizes) size[axis] *= scale;
  }
  return sizes;
}

}  // namespace

Vec2 HorizontalLayout::PreferredSize() {
  Vec2 size{0, 0};
  const auto children = LaidOutChildren();
  for (RectTransform* child : children) {
    const Vec2 preferred = PreferredSizeOf(*child);
    size.x += preferred.x;
    size.y = std::max(size.y, preferred.y);
  }
  size.x += spacing * static_cast<float>(std::max<size_t>(children.size(), 1) - 1);
  return size + Vec2(padding.x + padding.z, padding.y + padding.w);
}

void HorizontalLayout::Place(const std::vector<RectTransform*>& children, Rect area) {
  std::vector<Vec2> sizes = FlowSizes(children, 0, area.width, spacing, expandChildren, controlChildWidth);
  float width = spacing * static_cast<float>(std::max<size_t>(children.size(), 1) - 1);
  for (Vec2& size : sizes) {
    if (controlChildHeight) size.y = area.height;
    width += size.x;
  }
  // The full area height is passed so that Align settles x alone; y depends on each child's own
  // height and is worked out in the loop.
  const Vec2 start = Align({width, area.height}, area);
  const int row = static_cast<int>(childAlignment) / 3;
  float x = start.x;
  for (size_t i = 0; i < children.size(); ++i) {
    const float y = area.y + area.height - (area.height - sizes[i].y) * row * 0.5f;
    // Either flag makes PlaceAt write both axes, so the axis without control is set to the
    // preferred size. With neither, the child keeps its size.
    const bool sized = controlChildWidth || controlChildHeight;
    PlaceAt(*children[i], {x, y}, sized ? std::optional(sizes[i]) : std::nullopt);
    x += sizes[i].x + spacing;
  }
}

Vec2 VerticalLayout::PreferredSize() {
  Vec2 size{0, 0};
  const auto children = LaidOutChildren();
  for (RectTransform* child : children) {
    const Vec2 preferred = PreferredSizeOf(*child);
    size.y += preferred.y;
    size.x = std::max(size.x, preferred.x);
  }
  size.y += spacing * static_cast<float>(std::max<size_t>(children.size(), 1) - 1);
  return size + Vec2(padding.x + padding.z, padding.y + padding.w);
}

void VerticalLayout::Place(const std::vector<RectTransform*>& children, Rect area) {
  std::vector<Vec2> sizes = FlowSizes(children, 1, area.height, spacing, expandChildren, controlChildHeight);
  float height = spacing * static_cast<float>(std::max<size_t>(children.size(), 1) - 1);
  for (Vec2& size : sizes) {
    if (controlChildWidth) size.x = area.width;
    height += size.y;
  }
  const Vec2 start = Align({area.width, height}, area);
  const int column = static_cast<int>(childAlignment) % 3;
  float y = start.y;
  for (size_t i = 0; i < children.size(); ++i) {
    const float x = area.x + (area.width - sizes[i].x) * column * 0.5f;
    const bool sized = controlChildWidth || controlChildHeight;
    PlaceAt(*children[i], {x, y}, sized ? std::optional(sizes[i]) : std::nullopt);
    // With y up, the flow runs downwards: from 100, a child 30 tall and a spacing of 5 put the
    // next top at 65.
    y -= sizes[i].y + spacing;
  }
}

int GridLayout::Columns(float width, int count) const {
  if (columns > 0) return columns;
  // Each cell but the last brings a gap, so one gap is added to the width before dividing: 320
  // with cells of 100 and gaps of 10 gives 330 / 110 = 3. The result is at least 1 because callers
  // divide by it.
  const int fit =
      static_cast<int>(std::floor((width + cellSpacing.x) / std::max(1.f, cellSize.x + cellSpacing.x)));
  return std::clamp(fit, 1, std::max(1, count));
}

Vec2 GridLayout::PreferredSize() {
  const auto children = LaidOutChildren();
  const auto* rect = Owner().Get<RectTransform>();
  // The row length follows from the current width, so the preferred height changes with it.
  const float width = rect ? rect->Size().x - padding.x - padding.z : 0;
  const int count = static_cast<int>(children.size());
  const int perRow = Columns(width, count);
  // Rounds up: 7 children at 3 per row need 3 rows. With no children there are 0 rows, yet the
  // width below still counts one cell.
  const int rows = (count + perRow - 1) / perRow;
  const int shown = std::min(perRow, std::max(count, 1));
  return {shown * cellSize.x + (shown - 1) * cellSpacing.x + padding.x + padding.z,
          rows * cellSize.y + std::max(rows - 1, 0) * cellSpacing.y + padding.y + padding.w};
}

void GridLayout::Place(const std::vector<RectTransform*>& children, Rect area) {
  const int count = static_cast<int>(children.size());
  const int perRow = Columns(area.width, count);
  const int rows = (count + perRow - 1) / perRow;
  const int shown = std::min(perRow, std::max(count, 1));
  const Vec2 block{shown * cellSize.x + (shown - 1) * cellSpacing.x,
                   rows * cellSize.y + std::max(rows - 1, 0) * cellSpacing.y};
  // The grid is aligned as one block, so a part-filled last row starts at the block's left edge.
  const Vec2 start = Align(block, area);
  for (int i = 0; i < count; ++i) {
    const Vec2 topLeft{start.x + static_cast<float>(i % perRow) * (cellSize.x + cellSpacing.x),
                       start.y - static_cast<float>(i / perRow) * (cellSize.y + cellSpacing.y)};
    // Every child gets cellSize, whatever its preferred size or the control flags say.
    PlaceAt(*children[static_cast<size_t>(i)], topLeft, cellSize);
  }
}

void ContentSizeFitter::Fit() {
  // Size() below comes back here through Resolve, and fitting_ stops the recursion.
  if (fitting_ || (!fitWidth && !fitHeight)) return;
  auto* rect = Owner().Get<RectTransform>();
  if (!rect) return;
  fitting_ = true;
  const Vec2 current = rect->Size();
  Vec2 wanted = current;
  if (auto* group = Owner().Get<LayoutGroup>(); group && group->IsEnabled()) {
    wanted = group->PreferredSize();
  } else if (const auto* text = Owner().Get<Text>()) {
    // When the width is not fitted, the text is measured against the current one.
    wanted = text->PreferredSize(fitWidth ? 0 : current.x);
  }
  if (!fitWidth) wanted.x = current.x;
  if (!fitHeight) wanted.y = current.y;
  // SetSize bumps the generation and makes every group stale, so differences within 0.01 are
  // ignored; otherwise rounding noise could set off new layout on a mere read.
  if (glm::any(glm::greaterThan(glm::abs(wanted - current), Vec2(0.01f)))) rect->SetSize(wanted);
  fitting_ = false;
}

}  // namespace Engine
