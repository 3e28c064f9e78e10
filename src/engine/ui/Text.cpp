/*
 * Keeps a string and its style, lays them out on demand and paints the result. Setters raise a
 * version number and invalidate the layout; Layout compares that version and the box size with
 * those of its cached result and lays out again only when one differs. Paint and ShownSize both go
 * through Layout, so they agree on the size after shrinking. PreferredSize bypasses the cache and
 * the shrinking.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

namespace Engine {

REGISTER_COMPONENT(Text);

void Text::Reflect(Schema<Text>& schema) {
  // Builds a setter for one style member. It goes through SetStyle and does not write the member
  // directly, because a direct write would leave the version unchanged and the old layout on show.
  const auto styled = [](auto member) {
    return [member](Text& text, auto value) {
      TextStyle style = text.style_;
      style.*member = value;
      text.SetStyle(style);
    };
  };
  schema.Base<Graphic>()
      .Property("face", &Text::Face, &Text::SetFace)
      .Property("fontSize", &Text::FontSize, &Text::SetFontSize)
      .Property("alignment", &Text::Alignment, &Text::SetAlignment)
      .Property("wrap", &Text::Wraps, &Text::SetWrap)
      .Property(
          "rich", [](Text& text) { return text.style_.rich; }, styled(&TextStyle::rich))
      .Property(
          "caps", [](Text& text) { return text.style_.caps; }, styled(&TextStyle::caps))
      .Property(
          "lineSpacing", [](Text& text) { return text.style_.lineSpacing; }, styled(&TextStyle::lineSpacing))
      .Field("shrinkToFit", &Text::shrinkToFit)
      .Field("minSize", &Text::minSize)
      .Field("shadow", &Text::shadow)
      .Field("shadowOffset", &Text::shadowOffset)
      .Property("text", &Text::GetText, &Text::SetText)
      .Shorthand()
      // So that a control can show what it did: `click="@Status:Text.SetText(Saved)"`.
      .Handler("SetText", &Text::SetText);
}

void Text::SetText(std::string text) {
  // Setting the same words again, as a caller may do every frame, costs no new layout.
  if (text == text_) return;
  text_ = std::move(text);
  ++version_;
  InvalidateLayout();
}

void Text::SetStyle(const TextStyle& style) {
  style_ = style;
  ++version_;
  InvalidateLayout();
}

void Text::SetFace(FontFace face) {
  TextStyle style = style_;
  style.face = face;
  SetStyle(style);
}

void Text::SetFontSize(float size) {
  TextStyle style = style_;
  style.size = size;
  SetStyle(style);
}

void Text::SetAlignment(TextAnchor alignment) {
  TextStyle style = style_;
  style.alignment = alignment;
  SetStyle(style);
}

void Text::SetWrap(bool wrap) {
  TextStyle style = style_;
  style.wrap = wrap;
  SetStyle(style);
}

// A height of 0 means no limit, and a width of 0 turns wrapping off.
Vec2 Text::PreferredSize(float width) const { return LayOutText(text_, style_, {width, 0}).size; }

const LaidOutText& Text::Layout() const {
  const Vec2 box = Rect().LocalRect().Size();
  // The version starts at 1 and the cached one at 0, so the first call always lays out.
  if (box == laidOutFor_ && laidOutVersion_ == version_) return layout_;
  TextStyle style = style_;
  layout_ = LayOutText(text_, style, box);
  // Sizes in tags shrink in step with the text's own.
  while (shrinkToFit && !layout_.fits && style.size > minSize) {
    // Goes down one unit at a time and lands exactly on the minimum: 12.5 becomes 12, not 11.5,
    // and the loop ends.
    style.size = std::max(minSize, style.size - 1);
    // Taken against the original size and applied to the original text, so rounding does not build
    // up over the steps. From 20 to 19 the ratio is 0.95, and a tag of size 40 becomes 38.
    const float ratio = style.size / style_.size;
    std::string scaled = text_;
    if (style.rich && text_.find("<size=") != std::string::npos) {
      scaled.clear();
      for (size_t i = 0; i < text_.size();) {
        const size_t tag = text_.find("<size=", i);
        const size_t close = tag == std::string::npos ? tag : text_.find('>', tag);
        const auto number = close == std::string::npos
                                ? std::nullopt
                                : ParseFloat(std::string_view(text_).substr(tag + 6, close - tag - 6));
        if (!number) {
          // A tag without a closing bracket or a readable number is copied as it stands, and the
          // search goes on behind its first six characters. With no tag left, the rest of the text
          // is copied.
          scaled += text_.substr(i, tag == std::string::npos ? std::string::npos : tag + 6 - i);
          i = tag == std::string::npos ? text_.size() : tag + 6;
          continue;
        }
        scaled += text_.substr(i, tag - i) + fmt::format("<size={}>", *number * ratio);
        i = close + 1;
      }
    }
    layout_ = LayOutText(scaled, style, box);
  }
  shownSize_ = style.size;
  laidOutFor_ = box;
  laidOutVersion_ = version_;
  return layout_;
}

float Text::ShownSize() const {
  // Called for its side effect: it brings shownSize_ up to date.
  Layout();
  return shownSize_;
}

void Text::Paint(PaintContext& context) {
  const LaidOutText& laidOut = Layout();
  if (laidOut.glyphs.empty()) return;
  const Color tint = FinalColor(context);
  if (tint.a <= 0) return;
  // The type needs its namespace here, since inside the class Rect names the method called on this
  // line.
  const Engine::Rect box = Rect().LocalRect();
  // Built on a unit rectangle at the origin, so At accepts positions in the text's own units and
  // the length of xAxis tells how many pixels one unit covers.
  const Corners corners = Corners::Of(Rect(), {0, 0, 1, 1});
  const Vec2 topLeft{box.x, box.y + box.height};
  // Glyphs are drawn at the screen's own resolution, so text stays sharp at any scale.
  const float scale = glm::length(corners.xAxis) > 0 ? glm::length(corners.xAxis) : context.scale;
  // Drawn first, so the glyphs cover it. It fades with the text through the tint's alpha, and the
  // last argument gives every glyph the shadow colour, whatever its tag.
  if (shadow.a > 0) {
    PaintGlyphs(
        context.painter, laidOut,
        [&](Vec2 at) {
          return corners.At({topLeft.x + at.x + shadowOffset.x, topLeft.y - at.y + shadowOffset.y});
        },
        scale, shadow.WithAlpha(shadow.a * tint.a), true);
  }
  PaintGlyphs(
      context.painter, laidOut,
      [&](Vec2 at) {
        // The layout's y runs down from the top while the rectangle's runs up, hence the
        // subtraction.
        return corners.At({topLeft.x + at.x, topLeft.y - at.y});
      },
      scale, tint);
}

}  // namespace Engine
