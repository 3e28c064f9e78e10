/*
 * Turns UTF-8 text with tags into positioned glyphs and draws them from texture atlases.
 * LayOutText splits the text into styled runs, picks a font and an advance for each character,
 * breaks lines, then aligns them in the box. PaintGlyphs looks up a bitmap for each placed glyph
 * at its size in pixels and batches the quads by atlas texture. Both share one Fonts object, which
 * opens fonts and renders glyphs on first use and keeps them. Layout works in text units with y
 * running down; only painting deals in pixels.
 */
#include "engine/ui/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/core/Strings.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

// The faces by `FontFace`, then the fallback. They come with the system, not with the game.
constexpr std::array<const char*, 4> kFontFiles{"Roboto-Regular.ttf", "Roboto-Medium.ttf",
                                                "BebasNeue-Regular.otf", "wqy-microhei.ttc"};
// An index into kFontFiles, as every font number here is, so the order of that list must match
// FontFace.
constexpr int kFallbackFont = 3;
constexpr const char* kFontFolder = "/usr/share/fonts";
constexpr int kAtlasSize = 1024;
// The gap keeps filtering at a glyph's edge from picking up its neighbour.
constexpr int kGlyphPadding = 1;

// Takes the first file of that name in any subfolder. The error_code overloads turn a missing or
// unreadable folder into an empty path instead of an exception.
std::filesystem::path FindFontFile(std::string_view file) {
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(kFontFolder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->path().filename() == file) return it->path();
  }
  return {};
}

// Glyphs are placed left to right on a shelf. shelfY is where the current shelf starts and
// shelfHeight its tallest glyph so far, which decides where the next shelf begins.
struct AtlasPage {
  std::shared_ptr<Texture> texture;
  int shelfX = 0, shelfY = 0, shelfHeight = 0;
};

// The size is part of the key because each pixel size has its own bitmap. The defaulted comparison
// gives the order std::map needs.
struct GlyphKey {
  char32_t code;
  int font;
  int pixelSize;
  auto operator<=>(const GlyphKey&) const = default;
};

// Open faces and the glyphs drawn from them, for the run.
class Fonts {
 public:
  Fonts() {
    if (!TTF_WasInit() && TTF_Init() != 0) Log::Error("Fonts cannot be read: {}", TTF_GetError());
    for (size_t i = 0; i < kFontFiles.size(); ++i) {
      files_[i] = FindFontFile(kFontFiles[i]);
      if (files_[i].empty()) Log::Error("The font {} is not installed under {}", kFontFiles[i], kFontFolder);
    }
  }

  ~Fonts() {
    // Fonts have to be closed before SDL_ttf shuts down.
    for (auto& [key, font] : open_) TTF_CloseFont(font);
    if (TTF_WasInit()) TTF_Quit();
  }

  TTF_Font* Get(int font, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    const auto key = std::pair(font, pixelSize);
    if (const auto found = open_.find(key); found != open_.end()) return found->second;
    TTF_Font* opened = files_[font].empty() ? nullptr : TTF_OpenFont(files_[font].c_str(), pixelSize);
    if (!opened && !files_[font].empty())
      Log::Error("Cannot open {}: {}", files_[font].string(), TTF_GetError());
    // A failure is stored as null too, so a font that cannot be opened is tried and logged once
    // per size, not on every character.
    open_[key] = opened;
    return opened;
  }

  // The face that can show `code`: the asked one, else the fallback, else none.
  int FaceFor(char32_t code, int font) {
    for (const int candidate : {font, kFallbackFont}) {
      // Which characters a font holds does not depend on its size, so one fixed size serves for
      // the test.
      if (TTF_Font* opened = Get(candidate, 32); opened && TTF_GlyphIsProvided32(opened, code))
        return candidate;
    }
    // With neither font holding the character the asked number comes back, so callers always have
    // a valid index.
    return font;
  }

  Glyphs::Sprite Find(GlyphKey key) {
    if (const auto found = sprites_.find(key); found != sprites_.end()) return found->second;
    Glyphs::Sprite sprite;
    TTF_Font* font = Get(key.font, key.pixelSize);
    // Drawn in white, so the vertex colour alone decides the shade and one bitmap serves every
    // colour.
    SDL_Surface* drawn = font ? TTF_RenderGlyph32_Blended(font, key.code, {255, 255, 255, 255}) : nullptr;
    if (drawn) {
      // On a little-endian machine this format lies in memory as red, green, blue, alpha bytes,
      // four to a pixel as Pack copies them.
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ABGR8888, 0);
      SDL_FreeSurface(drawn);
      if (rgba) {
        sprite = Pack(*rgba);
        SDL_FreeSurface(rgba);
      }
    }
    // Empty sprites are kept as well, so a glyph that cannot be drawn is not rendered again each
    // frame.
    sprites_[key] = sprite;
    return sprite;
  }

 private:
  Glyphs::Sprite Pack(SDL_Surface& surface) {
    const int width = surface.w, height = surface.h;
    if (width <= 0 || height <= 0 || width > kAtlasSize || height > kAtlasSize) return {};
    if (pages_.empty()) NewPage();
    AtlasPage* page = &pages_.back();
    // At shelfX 1000 a glyph 30 wide would need 1031 of 1024 pixels, so a new shelf starts below
    // the tallest glyph of this one.
    if (page->shelfX + width + kGlyphPadding > kAtlasSize) {
      page->shelfX = 0;
      page->shelfY += page->shelfHeight + kGlyphPadding;
      page->shelfHeight = 0;
    }
    // Adding a page may move the vector's elements, so the pointer is taken afresh. Earlier pages
    // are not filled any further.
    if (page->shelfY + height + kGlyphPadding > kAtlasSize) page = &NewPage();
    const int x = page->shelfX, y = page->shelfY;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (int row = 0; row < height; ++row) {
      // Copied row by row because a surface's rows may be padded beyond width * 4 bytes.
      std::memcpy(&pixels[static_cast<size_t>(row) * width * 4],
                  static_cast<const uint8_t*>(surface.pixels) + static_cast<ptrdiff_t>(row) * surface.pitch,
                  static_cast<size_t>(width) * 4);
    }
    page->texture->Update(x, y, width, height, pixels);
    page->shelfX += width + kGlyphPadding;
    page->shelfHeight = std::max(page->shelfHeight, height);
    const float size = kAtlasSize;
    // Rows count from the top but v counts from the bottom: a glyph 32 high at y 0 spans v from
    // 0.96875 to 1. The sprite borrows the texture, which its page keeps alive.
    return {page->texture.get(),
            {x / size, 1 - (y + height) / size},
            {(x + width) / size, 1 - y / size},
            {width, height}};
  }

  AtlasPage& NewPage() {
    const std::vector<uint8_t> clear(static_cast<size_t>(kAtlasSize) * kAtlasSize * 4, 0);
    pages_.push_back({Texture::FromPixels(kAtlasSize, kAtlasSize, clear, true)});
    return pages_.back();
  }

  std::array<std::filesystem::path, kFontFiles.size()> files_;
  std::map<std::pair<int, int>, TTF_Font*> open_;
  std::map<GlyphKey, Glyphs::Sprite> sprites_;
  std::vector<AtlasPage> pages_;
};

Fonts& TheFonts() { return RunState<Fonts>(); }

// Covers the blocks for radicals, CJK punctuation and kana, ideographs with their first extension
// and compatibility forms, and fullwidth forms. Lines may break beside these without a space.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Punctuation that may not start a line, and that may not end one.
bool ClosesText(char32_t c) {
  static constexpr std::u32string_view kClosers = U"，。、：；！？）」』”’％〉》】…,.:;!?)%";
  return kClosers.find(c) != std::u32string_view::npos;
}

bool OpensText(char32_t c) {
  static constexpr std::u32string_view kOpeners = U"（「『“‘〈《【(";
  return kOpeners.find(c) != std::u32string_view::npos;
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

std::optional<Color> ParseHexColor(std::string_view hex) {
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Alpha starts at 255 for the six-digit form. "ff8000" gives 255, 128, 0, 255.
  std::array<int, 4> bytes{0, 0, 0, 255};
  for (size_t i = 0; i < hex.size(); i += 2) {
    int value = 0;
    for (const char c : hex.substr(i, 2)) {
      const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                        : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                        : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                    : -1;
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    bytes[i / 2] = value;
  }
  return Color::Bytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

char32_t ToCapital(char32_t c) {
  // In ASCII and Latin-1 a capital lies 32 below its small letter: 0xE9 becomes 0xC9. 0xF7 is the
  // division sign, which would turn into a multiplication sign.
  if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
  return c;
}

struct Character {
  char32_t code;
  int font;
  float size;
  Color color;
  float advance;
};

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string decoded;
  decoded.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the length, and 0 marks a byte that cannot start a character.
    // For E4 BD A0 the length is 3, the lead leaves 4, and the next two bytes make it 0x13D and
    // then 0x4F60.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    bool valid = length > 0 && i + length <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next >> 6) == 2;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are broken text.
    static constexpr std::array<char32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
    // Indexed by length: C0 80 decodes to 0, below the 0x80 that two bytes must reach, and is
    // refused.
    if (valid && (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
      valid = false;
    if (!valid) {
      decoded.push_back(0xFFFD);
      // Skips a single byte, so a broken sequence cannot swallow the good character after it.
      ++i;
      continue;
    }
    decoded.push_back(code);
    i += length;
  }
  return decoded;
}

// The reverse of DecodeUtf8, six bits to each following byte: 0x4F60 becomes E4 BD A0.
std::string EncodeUtf8(std::u32string_view text) {
  std::string encoded;
  for (const char32_t c : text) {
    if (c < 0x80) {
      encoded += static_cast<char>(c);
    } else if (c < 0x800) {
      encoded += static_cast<char>(0xC0 | (c >> 6));
      encoded += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      encoded += static_cast<char>(0xE0 | (c >> 12));
      encoded += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      encoded += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      encoded += static_cast<char>(0xF0 | (c >> 18));
      encoded += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      encoded += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      encoded += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return encoded;
}

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& style) {
  std::vector<TextRun> runs;
  // Colours and sizes have separate stacks, so their tags may overlap without nesting. The first
  // entry is the style's own and is never popped, so back() always exists.
  std::vector<Color> colors{style.color};
  std::vector<float> sizes{style.size};
  std::string pending;
  // Has to run before a stack changes, so the collected text gets the style it was written under.
  // Red tags around the b in "abc" give three runs.
  const auto flush = [&] {
    if (pending.empty()) return;
    runs.push_back({DecodeUtf8(pending), colors.back(), sizes.back()});
    pending.clear();
  };
  for (size_t i = 0; i < text.size();) {
    if (style.rich && text[i] == '<') {
      const size_t close = text.find('>', i);
      const std::string_view tag =
          close == std::string_view::npos ? std::string_view{} : text.substr(i + 1, close - i - 1);
      bool known = true;
      if (tag.starts_with("color=#")) {
        if (const auto color = ParseHexColor(tag.substr(7))) {
          flush();
          colors.push_back(*color);
        } else {
          known = false;
        }
      } else if (tag.starts_with("size=")) {
        const auto size = ParseFloat(tag.substr(5));
        if (size && *size > 0) {
          flush();
          sizes.push_back(*size);
        } else {
          known = false;
        }
      } else if (tag == "/color" && colors.size() > 1) {
        flush();
        colors.pop_back();
      } else if (tag == "/size" && sizes.size() > 1) {
        flush();
        sizes.pop_back();
      } else {
        known = false;
      }
      if (known) {
        i = close + 1;
        continue;
      }
    }
    // An unknown, malformed or unmatched tag ends up here too and shows as plain text. Bytes can
    // be collected singly because '<' never occurs inside a multibyte character, so no run splits
    // one.
    pending += text[i++];
  }
  flush();
  return runs;
}

bool CanBreakBetween(char32_t before, char32_t after) {
  // Tested first, so a full stop never starts a line even after an ideograph. Two Latin letters
  // give false; breaks after spaces are found in LayOutText.
  if (ClosesText(after) || OpensText(before)) return false;
  return IsCjk(before) || IsCjk(after);
}

// A box side of 0 or less means no limit on that axis.
LaidOutText LayOutText(std::string_view text, const TextStyle& style, Vec2 box) {
  Fonts& fonts = TheFonts();
  const int face = static_cast<int>(style.face);
  std::vector<Character> characters;
  for (const TextRun& run : ParseRichText(text, style)) {
    for (char32_t code : run.text) {
      if (style.caps) code = ToCapital(code);
      const int font = code == '\n' ? face : fonts.FaceFor(code, face);
      float advance = 0;
      if (code != '\n') {
        const int opened = std::max(1, static_cast<int>(std::lround(run.size)));
        int minX, maxX, minY, maxY, step = 0;
        if (TTF_Font* ttf = fonts.Get(font, opened);
            ttf && TTF_GlyphMetrics32(ttf, code, &minX, &maxX, &minY, &maxY, &step) == 0) {
          // Fonts open at whole sizes, so the step is scaled back: size 14.4 opens 14, and a step
          // of 8 becomes about 8.23.
          advance = step * run.size / opened;
        }
      }
      characters.push_back({code, font, run.size, run.color, advance});
    }
  }

  struct Line {
    size_t begin, end;
    float width;
  };
  const bool wraps = style.wrap && box.x > 0;
  std::vector<Line> lines;
  size_t lineBegin = 0;
  float penX = 0;
  // The last place the line may break: the characters before it stay, those from it move on.
  std::optional<size_t> breakAt;
  // Trailing spaces do not count, or they would push centred and right-aligned lines off their
  // place.
  const auto widthOf = [&](size_t begin, size_t end) {
    float width = 0;
    while (end > begin && IsSpace(characters[end - 1].code)) --end;
    for (size_t k = begin; k < end; ++k) width += characters[k].advance;
    return width;
  };
  // The end and the next start are separate so that a line break belongs to neither line.
  const auto endLine = [&](size_t end, size_t next) {
    lines.push_back({lineBegin, end, widthOf(lineBegin, end)});
    lineBegin = next;
    penX = 0;
    breakAt.reset();
  };
  for (size_t i = 0; i < characters.size(); ++i) {
    const Character& c = characters[i];
    if (c.code == '\n') {
      endLine(i, i + 1);
      continue;
    }
    if (i > lineBegin && IsSpace(characters[i - 1].code) && !IsSpace(c.code)) breakAt = i;
    if (i > lineBegin && CanBreakBetween(characters[i - 1].code, c.code)) breakAt = i;
    // Spaces may hang over the edge, and a line always keeps at least one character, so a very
    // narrow box still makes progress. The small margin absorbs rounding when the box is exactly
    // as wide as the text.
    if (wraps && !IsSpace(c.code) && penX + c.advance > box.x + 0.01f && i > lineBegin) {
      // With no break on the line the word is cut here. In a box of 50 with advances of 10, "ab
      // cdef" overflows at e; the break before c moves "cd" down and the pen restarts at 20.
      const size_t cut = breakAt.value_or(i);
      lines.push_back({lineBegin, cut, widthOf(lineBegin, cut)});
      lineBegin = cut;
      breakAt.reset();
      penX = 0;
      for (size_t k = cut; k < i; ++k) penX += characters[k].advance;
    }
    penX += c.advance;
  }
  // Always added, so empty text still counts as one line and a final line break leaves an empty
  // line after it.
  lines.push_back({lineBegin, characters.size(), widthOf(lineBegin, characters.size())});

  const auto AscentOf = [&](int font, float size) {
    const int opened = std::max(1, static_cast<int>(std::lround(size)));
    TTF_Font* ttf = fonts.Get(font, opened);
    return ttf ? TTF_FontAscent(ttf) * size / opened : size;
  };
  LaidOutText laidOut;
  laidOut.lines = static_cast<int>(lines.size());
  std::vector<float> heights, ascents;
  float totalHeight = 0;
  for (const Line& line : lines) {
    float height = Glyphs::LineHeight(face, style.size);
    float ascent = 0;
    for (size_t k = line.begin; k < line.end; ++k) {
      height = std::max(height, Glyphs::LineHeight(characters[k].font, characters[k].size));
    }
    for (size_t k = line.begin; k < line.end; ++k) {
      ascent = std::max(ascent, AscentOf(characters[k].font, characters[k].size));
    }
    // An empty line has no characters to measure, so it takes the style's own font.
    if (line.begin == line.end) ascent = AscentOf(face, style.size);
    heights.push_back(height * style.lineSpacing);
    ascents.push_back(ascent);
    totalHeight += height * style.lineSpacing;
    laidOut.size.x = std::max(laidOut.size.x, line.width);
  }
  laidOut.size.y = totalHeight;

  // Relies on the anchors being numbered row by row, three to a row: 5 gives column 2 and row 1,
  // the right of the middle row.
  const int column = static_cast<int>(style.alignment) % 3;
  const int row = static_cast<int>(style.alignment) / 3;
  const float boxWidth = box.x > 0 ? box.x : laidOut.size.x;
  const float boxHeight = box.y > 0 ? box.y : totalHeight;
  laidOut.fits =
      (box.y <= 0 || totalHeight <= box.y + 0.5f) && (box.x <= 0 || laidOut.size.x <= box.x + 0.5f);
  // The factor is 0, a half or 1 of the free space: 40 high in a box of 100 starts at 30 in the
  // middle row. Text taller than the box gives a negative start and spills over the top.
  float lineTop = (boxHeight - totalHeight) * row * 0.5f;
  for (size_t l = 0; l < lines.size(); ++l) {
    float x = (boxWidth - lines[l].width) * column * 0.5f;
    for (size_t k = lines[l].begin; k < lines[l].end; ++k) {
      const Character& c = characters[k];
      const float glyphAscent = AscentOf(c.font, c.size);
      if (!IsSpace(c.code)) {
        // Lowering each glyph by the difference in ascent puts mixed sizes on one baseline: with a
        // line ascent of 30, a glyph whose ascent is 12 starts 18 lower.
        laidOut.glyphs.push_back(
            {c.code, c.font, c.size, {x, lineTop + ascents[l] - glyphAscent}, c.advance, c.color});
      }
      x += c.advance;
    }
    lineTop += heights[l];
  }
  return laidOut;
}

void PaintGlyphs(Painter& painter, const LaidOutText& text, const std::function<Vec2(Vec2)>& toScreen,
                 float pixelsPerUnit, Color tint, bool tintAll) {
  std::map<const Texture*, std::pair<std::vector<Vertex2D>, std::vector<uint16_t>>> batches;
  for (const PlacedGlyph& glyph : text.glyphs) {
    const int pixels = std::max(1, static_cast<int>(std::lround(glyph.size * pixelsPerUnit)));
    const Glyphs::Sprite sprite = Glyphs::Find(glyph.code, glyph.font, pixels);
    if (!sprite.texture) continue;
    // Brings the bitmap back to text units: size 16 at 1.5 pixels per unit is rendered at 24, and
    // a sprite 12 wide covers 8 units.
    const Vec2 size = sprite.size * (glyph.size / static_cast<float>(pixels));
    const Vec2 top = glyph.position;
    // White glyphs take the tint whole, while coloured ones keep their colour and only fade with
    // its alpha.
    const Color color =
        tintAll || glyph.color == kWhite ? tint : glyph.color.WithAlpha(glyph.color.a * tint.a);
    auto& [vertices, indices] = batches[sprite.texture];
    // Indices are 16 bits wide, so a batch must stay below 65536 vertices; past this mark further
    // glyphs on the same texture are left out.
    if (vertices.size() > 65000) continue;
    const auto base = static_cast<uint16_t>(vertices.size());
    // The corners go bottom left, top left, top right, bottom right. Each is mapped on its own, so
    // turned text works.
    vertices.push_back({toScreen({top.x, top.y + size.y}), sprite.uvMin, color});
    vertices.push_back({toScreen(top), {sprite.uvMin.x, sprite.uvMax.y}, color});
    vertices.push_back({toScreen({top.x + size.x, top.y}), sprite.uvMax, color});
    vertices.push_back({toScreen(top + size), {sprite.uvMax.x, sprite.uvMin.y}, color});
    for (const int index : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<uint16_t>(base + index));
  }
  for (const auto& [texture, batch] : batches) painter.Triangles(texture, batch.first, batch.second);
}

namespace Glyphs {

Sprite Find(char32_t code, int font, int pixelSize) { return TheFonts().Find({code, font, pixelSize}); }

// Asks this font alone, without the fallback that FaceFor tries.
bool Has(char32_t code, int font) {
  TTF_Font* opened = TheFonts().Get(font, 32);
  return opened && TTF_GlyphIsProvided32(opened, code);
}

float LineHeight(int font, float size) {
  const int opened = std::max(1, static_cast<int>(std::lround(size)));
  TTF_Font* ttf = TheFonts().Get(font, opened);
  // Uses the same rounding and scaling as the advances in LayOutText; without a font the size
  // itself stands in.
  return ttf ? TTF_FontHeight(ttf) * size / opened : size;
}

}  // namespace Glyphs
}  // namespace Engine
