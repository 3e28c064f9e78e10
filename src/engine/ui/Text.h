#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace Engine {

// Words in its rectangle, in the game's faces, wrapped and aligned, with colour and size tags.
class Text final : public Graphic {
 public:
  static void Reflect(Schema<Text>& schema);

  const std::string& GetText() const { return text_; }
  void SetText(std::string text);

  FontFace Face() const { return style_.face; }
  void SetFace(FontFace face);
  float FontSize() const { return style_.size; }
  void SetFontSize(float size);
  TextAnchor Alignment() const { return style_.alignment; }
  void SetAlignment(TextAnchor alignment);
  bool Wraps() const { return style_.wrap; }
  void SetWrap(bool wrap);
  const TextStyle& Style() const { return style_; }
  void SetStyle(const TextStyle& style);

  // Makes the size smaller, down to `minSize`, until the text fits its rectangle.
  bool shrinkToFit = false;
  float minSize = 12;
  // A drop shadow under the glyphs, for text over a busy or bright background; none while transparent.
  Color shadow = kClear;
  // Where the shadow falls, in canvas units, y up.
  Vec2 shadowOffset{1.5f, -1.5f};

  // The size the text takes at its own font size with no box: for layout and size fitters. `width` above 0
  // wraps at that width.
  Vec2 PreferredSize(float width = 0) const;
  // The laid-out glyphs for the rectangle's current size.
  const LaidOutText& Layout() const;
  // The font size used after shrinking.
  float ShownSize() const;

  void Paint(PaintContext& context) override;

 private:
  std::string text_;
  TextStyle style_;

  mutable LaidOutText layout_;
  mutable float shownSize_ = 0;
  mutable Vec2 laidOutFor_{-1};
  mutable uint64_t laidOutVersion_ = 0;
  uint64_t version_ = 1;
};

}  // namespace Engine
