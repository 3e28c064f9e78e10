/*
 * Turns the text of attributes and elements into engine values, throwing `ValueError` when the
 * text does not fit the type. Vectors and rotations share `ParseNumbers`, while colours,
 * rectangles and curve keys split into words here and convert each through `ParseNumber`. These
 * errors carry no place of their own: `ReadValue` and `ParseAttribute` in the header catch them
 * and add the location, the latter through `FailAttribute`. Nothing is kept between calls.
 */
#include "engine/content/Codec.h"

#include <fmt/format.h>

namespace Engine {

namespace {

// Each layer is one bit of a `uint32_t`, so the numbers run from 0 to 31; the message in
// `ParseLayers` spells out the same limit.
constexpr int kLayerCount = 32;

float ParseNumber(std::string_view text) {
  const auto number = ParseFloat(text);
  if (!number) throw ValueError(fmt::format("'{}' is no number", text));
  return *number;
}

// "1 2 3" into as many numbers as `Size`, or one number for all of them.
template <int Size>
std::array<float, Size> ParseNumbers(std::string_view text) {
  // For three numbers, "2" gives 2 2 2, while "1 2" fits neither branch and throws.
  const std::vector<std::string_view> words = Words(text);
  std::array<float, Size> numbers{};
  if (words.size() == 1) {
    numbers.fill(ParseNumber(words[0]));
  } else if (words.size() == Size) {
    for (int i = 0; i < Size; ++i) numbers[i] = ParseNumber(words[i]);
  } else {
    throw ValueError(fmt::format("'{}' is not {} numbers, nor one for all", text, Size));
  }
  return numbers;
}

// Takes digits of either case from the left: "8f" gives 8, then 8 * 16 + 15 = 143. The colour
// parser passes two digits at a time, which keeps the result within 0 to 255. `whole` is there for
// the message, so that it shows the full colour.
int ParseHexByte(std::string_view text, std::string_view whole) {
  int value = 0;
  for (char digit : text) {
    value *= 16;
    if (digit >= '0' && digit <= '9') {
      value += digit - '0';
    } else if (digit >= 'a' && digit <= 'f') {
      value += digit - 'a' + 10;
    } else if (digit >= 'A' && digit <= 'F') {
      value += digit - 'A' + 10;
    } else {
      throw ValueError(fmt::format("'{}' is no colour: '{}' is not hexadecimal", whole, digit));
    }
  }
  return value;
}

uint32_t ParseLayers(std::span<const std::string_view> words, std::string_view whole) {
  uint32_t bits = 0;
  for (std::string_view word : words) {
    const auto layer = ParseInt(word);
    // This range test has to come before the shift below, because shifting a 32-bit value by a
    // negative count or by 32 or more is undefined.
    if (!layer || *layer < 0 || *layer >= kLayerCount) {
      throw ValueError(fmt::format("'{}' is no layer mask: '{}' is no layer from 0 to 31", whole, word));
    }
    // Order and repeats make no difference: "1 3 3" gives 2 | 8 = 10.
    bits |= 1u << *layer;
  }
  return bits;
}

}  // namespace

// Puts the attribute's name before the problem and its location on the error. `ParseAttribute`
// ends its catch block with this call, so it must always throw.
void FailAttribute(const Attribute& attribute, std::string_view problem) {
  throw ContentError(attribute.location, fmt::format("{}: {}", attribute.name, problem));
}

void Codec<bool>::Parse(bool& value, std::string_view text, ReadContext) {
  if (text == "true") {
    value = true;
  } else if (text == "false") {
    value = false;
  } else {
    throw ValueError(fmt::format("'{}' is neither 'true' nor 'false'", text));
  }
}

void Codec<int>::Parse(int& value, std::string_view text, ReadContext) {
  const auto number = ParseInt(text);
  if (!number) throw ValueError(fmt::format("'{}' is no whole number", text));
  value = *number;
}

void Codec<float>::Parse(float& value, std::string_view text, ReadContext) { value = ParseNumber(text); }

void Codec<std::string>::Parse(std::string& value, std::string_view text, ReadContext) { value = text; }

void Codec<Vec2>::Parse(Vec2& value, std::string_view text, ReadContext) {
  const auto n = ParseNumbers<2>(text);
  value = {n[0], n[1]};
}

void Codec<Vec3>::Parse(Vec3& value, std::string_view text, ReadContext) {
  const auto n = ParseNumbers<3>(text);
  value = {n[0], n[1], n[2]};
}

void Codec<Vec4>::Parse(Vec4& value, std::string_view text, ReadContext) {
  const auto n = ParseNumbers<4>(text);
  value = {n[0], n[1], n[2], n[3]};
}

void Codec<Quat>::Parse(Quat& value, std::string_view text, ReadContext) {
  // One number is accepted here too and stands for all three angles.
  const auto n = ParseNumbers<3>(text);
  value = Euler(n[0], n[1], n[2]);
}

void Codec<Color>::Parse(Color& value, std::string_view text, ReadContext) {
  const std::string_view trimmed = Trim(text);
  if (trimmed.starts_with('#')) {
    const std::string_view digits = trimmed.substr(1);
    // The length is settled first, so the pairs taken below are whole and the fourth is read only
    // when there are eight digits.
    if (digits.size() != 6 && digits.size() != 8) {
      throw ValueError(fmt::format("'{}' is no colour: write #rrggbb or #rrggbbaa", text));
    }
    // Pair `index` starts at digit `index * 2`: "#ff8000" gives 255, 128 and 0, with alpha filled
    // in as 255.
    const auto byte = [&](size_t index) { return ParseHexByte(digits.substr(index * 2, 2), text); };
    value = Color::Bytes(byte(0), byte(1), byte(2), digits.size() == 8 ? byte(3) : 255);
    return;
  }
  const std::vector<std::string_view> words = Words(trimmed);
  if (words.size() != 3 && words.size() != 4) {
    throw ValueError(fmt::format("'{}' is no colour: write #rrggbb, #rrggbbaa, 'r g b' or 'r g b a'", text));
  }
  // Unlike the `#` form, these numbers are stored as written, and a missing alpha becomes 1.
  value = {ParseNumber(words[0]), ParseNumber(words[1]), ParseNumber(words[2]),
           words.size() == 4 ? ParseNumber(words[3]) : 1.f};
}

void Codec<Rect>::Parse(Rect& value, std::string_view text, ReadContext) {
  const std::vector<std::string_view> words = Words(text);
  if (words.size() != 4) throw ValueError(fmt::format("'{}' is not 'x y width height'", text));
  value = {ParseNumber(words[0]), ParseNumber(words[1]), ParseNumber(words[2]), ParseNumber(words[3])};
}

void Codec<LayerMask>::Parse(LayerMask& value, std::string_view text, ReadContext) {
  const std::vector<std::string_view> words = Words(text);
  // "all" and "none" count only as the sole word, and "all but" needs at least one layer after it.
  // Anything else goes to `ParseLayers`, so a bare "all but" fails there because "all" is no
  // number.
  if (words.size() == 1 && words[0] == "all") {
    value = {~0u};
  } else if (words.size() == 1 && words[0] == "none") {
    value = {0u};
  } else if (words.size() >= 3 && words[0] == "all" && words[1] == "but") {
    // The listed bits are collected and then inverted: "all but 0 1" gives ~3, which is
    // 0xfffffffc.
    value = {~ParseLayers(std::span(words).subspan(2), text)};
  } else if (!words.empty()) {
    value = {ParseLayers(words, text)};
  } else {
    throw ValueError("an empty layer mask: write 'none' for no layers");
  }
}

void Codec<Curve>::Parse(Curve& value, std::string_view text, ReadContext) {
  // Keys are appended below, so those already in `value` have to go first. Blank text is valid and
  // leaves a curve without keys.
  value.keys.clear();
  if (Trim(text).empty()) return;
  for (std::string_view piece : Split(text, ',')) {
    const std::vector<std::string_view> words = Words(piece);
    if (words.size() != 2)
      throw ValueError(fmt::format("'{}' is no curve key: write 'time value'", Trim(piece)));
    const Curve::Key key{ParseNumber(words[0]), ParseNumber(words[1])};
    // Equal times are refused as well, so "0 1, 0 2" throws. Comparing with the last key is
    // enough, as the ones before it already rise.
    if (!value.keys.empty() && key.time <= value.keys.back().time) {
      throw ValueError(fmt::format("'{}': curve keys go by rising time", text));
    }
    value.keys.push_back(key);
  }
}

}  // namespace Engine
