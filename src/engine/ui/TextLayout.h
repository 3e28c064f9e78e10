#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Texture;

// Condensed capitals for headings and numbers; plain text; plain text in bold. Glyphs that a face lacks,
// Chinese among them, come from a fallback face.
enum class FontFace { Text, Strong, Heading };

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

struct TextStyle {
  FontFace face = FontFace::Text;
  // In canvas units.
  float size = 24;
  Color color;
  TextAnchor alignment = TextAnchor::UpperLeft;
  // Breaks lines between words, and between Chinese characters, to stay within the width.
  bool wrap = true;
  // Reads `<color=#rrggbbaa>`, `<size=N>` and their closing tags; anything else is shown as written.
  bool rich = true;
  // Shows the text in capitals.
  bool caps = false;
  // A multiple of the face's line height.
  float lineSpacing = 1;
};

// A stretch of text with one colour and size, from the rich-text tags.
struct TextRun {
  std::u32string text;
  Color color;
  float size = 0;
};

// `text` is UTF-8; a broken sequence shows as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& style);
// Whether a line may break between these two characters without a space.
bool CanBreakBetween(char32_t before, char32_t after);

struct PlacedGlyph {
  char32_t code = 0;
  // The face that has the glyph, after fallback.
  int font = 0;
  float size = 0;
  // The top left of its line box, from the top left of the text's box, y down.
  Vec2 position;
  float advance = 0;
  Color color;
};

struct LaidOutText {
  std::vector<PlacedGlyph> glyphs;
  // Of the text itself; at most the box when it was wrapped.
  Vec2 size;
  int lines = 0;
  // False when the text is taller than the box, or wider and unwrapped.
  bool fits = true;
};

// Lays the text out in a box of `box` canvas units; a width of 0 or less never wraps. Glyphs are aligned in
// the box as the style says.
LaidOutText LayOutText(std::string_view text, const TextStyle& style, Vec2 box);

class Painter;

// Draws laid-out glyphs. `toScreen` takes a point in the text's box, from its top left with y down, to screen
// pixels; `pixelsPerUnit` is how large a canvas unit is there, so glyphs are rasterised at their drawn size.
// Glyphs coloured by a tag keep their colour and the rest take `tint`, unless `tintAll` paints every glyph in
// it (for a drop shadow).
void PaintGlyphs(Painter& painter, const LaidOutText& text, const std::function<Vec2(Vec2)>& toScreen,
                 float pixelsPerUnit, Color tint, bool tintAll = false);

// The glyph bitmaps shared by every text, packed into textures.
namespace Glyphs {

struct Sprite {
  const Texture* texture = nullptr;
  // Over the texture, (0, 0) at its bottom left.
  Vec2 uvMin, uvMax;
  // The bitmap's size and its top left from the line box's top left, in raster pixels.
  Vec2 size;
};

// Rasterises at `pixelSize` on first use. Nothing is drawn for a glyph that no face has.
Sprite Find(char32_t code, int font, int pixelSize);
// Whether the face `font` has a glyph for `code`.
bool Has(char32_t code, int font);
// The line height and ascent of a face at a size, in canvas units.
float LineHeight(int font, float size);

}  // namespace Glyphs
}  // namespace Engine
