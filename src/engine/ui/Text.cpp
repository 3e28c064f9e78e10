#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

namespace Engine {

REGISTER_COMPONENT(Text);

void Text::Reflect(Schema<Text>& schema) {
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
      .Property("text", &Text::GetText, &Text::SetText)
      .Shorthand();
}

void Text::SetText(std::string text) {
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

Vec2 Text::PreferredSize(float width) const { return LayOutText(text_, style_, {width, 0}).size; }

const LaidOutText& Text::Layout() const {
  const Vec2 box = Rect().LocalRect().Size();
  if (box == laidOutFor_ && laidOutVersion_ == version_) return layout_;
  TextStyle style = style_;
  layout_ = LayOutText(text_, style, box);
  // Sizes in tags shrink in step with the text's own.
  while (shrinkToFit && !layout_.fits && style.size > minSize) {
    style.size = std::max(minSize, style.size - 1);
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
  Layout();
  return shownSize_;
}

void Text::Paint(PaintContext& context) {
  const LaidOutText& laidOut = Layout();
  if (laidOut.glyphs.empty()) return;
  const Color tint = FinalColor(context);
  if (tint.a <= 0) return;
  const Engine::Rect box = Rect().LocalRect();
  const Corners corners = Corners::Of(Rect(), {0, 0, 1, 1});
  const Vec2 topLeft{box.x, box.y + box.height};
  // Glyphs are drawn at the screen's own resolution, so text stays sharp at any scale.
  const float scale = glm::length(corners.xAxis) > 0 ? glm::length(corners.xAxis) : context.scale;

  std::map<const Texture*, std::pair<std::vector<Vertex2D>, std::vector<uint16_t>>> batches;
  for (const PlacedGlyph& glyph : laidOut.glyphs) {
    const int pixels = std::max(1, static_cast<int>(std::lround(glyph.size * scale)));
    const Glyphs::Sprite sprite = Glyphs::Find(glyph.code, glyph.font, pixels);
    if (!sprite.texture) continue;
    const float toUnits = glyph.size / pixels;
    const Vec2 size = sprite.size * toUnits;
    const Vec2 min{topLeft.x + glyph.position.x, topLeft.y - glyph.position.y - size.y};
    // Words coloured by a tag keep their colour; the rest take the text's.
    const Color color = glyph.color == kWhite ? tint : glyph.color.WithAlpha(glyph.color.a * tint.a);
    auto& [vertices, indices] = batches[sprite.texture];
    if (vertices.size() > 65000) continue;
    const auto base = static_cast<uint16_t>(vertices.size());
    vertices.push_back({corners.At(min), sprite.uvMin, color});
    vertices.push_back({corners.At({min.x, min.y + size.y}), {sprite.uvMin.x, sprite.uvMax.y}, color});
    vertices.push_back({corners.At(min + size), sprite.uvMax, color});
    vertices.push_back({corners.At({min.x + size.x, min.y}), {sprite.uvMax.x, sprite.uvMin.y}, color});
    for (const int index : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<uint16_t>(base + index));
  }
  for (const auto& [texture, batch] : batches) context.painter.Triangles(texture, batch.first, batch.second);
}

}  // namespace Engine
