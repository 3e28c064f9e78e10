#pragma once

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

namespace Engine {

// The size an object asks its layout group for: an explicit one, else its text's, else its current size.
class LayoutElement final : public Component {
 public:
  static void Reflect(Schema<LayoutElement>& schema);

  // Negative where unset.
  Vec2 preferredSize{-1};
  // Children that the groups skip, as a badge over a cell.
  bool ignoreLayout = false;
};

// Places the active children of its object one after another. Children switched off take no room. Switched
// off, it leaves the children where it put them last. Positions are worked out whenever one is read.
class LayoutGroup : public Component {
 public:
  static void Reflect(Schema<LayoutGroup>& schema);

  // Lays the children out now if anything changed since the last time.
  void Arrange();
  // What the children need, padding included, in canvas units.
  virtual Vec2 PreferredSize() = 0;
  // The size a child asks for: its `LayoutElement`'s, else its own group's, else its current size.
  static Vec2 PreferredSizeOf(RectTransform& child);

  // Left, bottom, right, top.
  Vec4 padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  // Sizes the children across the flow to the group, and along it to their preferred size, shrunk in
  // proportion when they would not fit.
  bool controlChildWidth = false;
  bool controlChildHeight = false;
  // Shares out the room left along the flow between the children.
  bool expandChildren = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Places every child.
  virtual void Place(const std::vector<RectTransform*>& children, Rect area) = 0;
  std::vector<RectTransform*> LaidOutChildren() const;
  // Where a block of `size` sits in `area` given the alignment.
  Vec2 Align(Vec2 size, Rect area) const;
  // Places the child with its top left corner at `topLeft` in the group's rectangle.
  static void PlaceAt(RectTransform& child, Vec2 topLeft, std::optional<Vec2> size);

 private:
  uint64_t arrangedAt_ = 0;
  bool arranging_ = false;
};

class HorizontalLayout final : public LayoutGroup {
 public:
  Vec2 PreferredSize() override;

 protected:
  void Place(const std::vector<RectTransform*>& children, Rect area) override;
};

class VerticalLayout final : public LayoutGroup {
 public:
  Vec2 PreferredSize() override;

 protected:
  void Place(const std::vector<RectTransform*>& children, Rect area) override;
};

// Cells of one size in rows, left to right and top to bottom.
class GridLayout final : public LayoutGroup {
 public:
  static void Reflect(Schema<GridLayout>& schema);

  Vec2 PreferredSize() override;

  Vec2 cellSize{100};
  Vec2 cellSpacing;
  // Cells in a row; 0 fits as many as the width allows.
  int columns = 0;

 protected:
  void Place(const std::vector<RectTransform*>& children, Rect area) override;

 private:
  int Columns(float width, int count) const;
};

// Sizes its object to what its layout group or text needs, on either axis.
class ContentSizeFitter final : public Component {
 public:
  static void Reflect(Schema<ContentSizeFitter>& schema);

  void Fit();

  bool fitWidth = false;
  bool fitHeight = false;

 private:
  bool fitting_ = false;
};

}  // namespace Engine
