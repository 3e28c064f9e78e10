#include "engine/core/Strings.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace Engine {
namespace {

constexpr std::string_view kWhiteSpace = " \t\n\r\f\v";
// What players are shown of a float: no more digits than it holds.
constexpr int kSignificantDigits = 7;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text without its surrounding white space and with a leading '+' removed, which `from_chars` refuses.
// Empty if nothing that could be a number is left.
std::string_view NumberText(std::string_view text) {
  text = Trim(text);
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-') || text.starts_with('+')) return {};
  }
  return text;
}

}  // namespace

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    pieces.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  for (size_t start = text.find_first_not_of(kWhiteSpace); start != std::string_view::npos;) {
    const size_t end = text.find_first_of(kWhiteSpace, start);
    words.push_back(text.substr(start, end - start));
    start = text.find_first_not_of(kWhiteSpace, end);
  }
  return words;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string result;
  for (size_t start = 0;;) {
    const size_t found = text.find(from, start);
    result += text.substr(start, found - start);
    if (found == std::string_view::npos) return result;
    result += to;
    start = found + from.size();
  }
}

std::optional<int> ParseInt(std::string_view text) {
  text = NumberText(text);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(std::string_view text) {
  text = NumberText(text);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  // Too large for a float is refused; too small to tell from zero is zero.
  if (std::isfinite(value) && std::abs(value) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(value);
}

std::string FormatFloat(float value) {
  if (value == 0) return "0";  // Also for -0.
  return fmt::format("{:.{}g}", value, kSignificantDigits);
}

std::string FormatFixed(float value, int decimals) {
  decimals = std::max(decimals, 0);
  if (!std::isfinite(value)) return fmt::format("{}", value);

  // Round the digits that players would read, not the binary value behind them: 2.675f is a little under
  // 2.675, and shows as "2.68".
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::abs(value),
                                 std::chars_format::scientific, kSignificantDigits - 1)
                       .ptr;
  const std::string_view scientific(buffer, end - buffer);  // "d.dddddde+XX"
  const size_t mark = scientific.find('e');
  std::string digits = std::string(scientific.substr(0, 1)) + std::string(scientific.substr(2, mark - 2));
  const int exponent = *ParseInt(scientific.substr(mark + 1));

  // digits[i] stands for 10^(exponent - i). Keep those down to 10^-decimals, padded with zeros on both sides.
  const int leading = std::max(0, -exponent);
  digits.insert(0, leading, '0');
  const int units = exponent + leading;  // Index of the digit for 10^0.
  const int kept = units + 1 + decimals;
  if (static_cast<int>(digits.size()) < kept + 1) digits.resize(kept + 1, '0');
  const bool roundUp = digits[kept] >= '5';
  digits.resize(kept);
  int integerDigits = units + 1;
  if (roundUp) {
    int i = kept - 1;
    for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits.insert(0, 1, '1');
      ++integerDigits;
    }
  }

  std::string integer = digits.substr(0, integerDigits);
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
  std::string result = integer;
  if (decimals > 0) result += '.' + digits.substr(integerDigits);
  // A negative number that rounds to nothing shows no sign.
  const bool zero = result.find_first_not_of("0.") == std::string::npos;
  return value < 0 && !zero ? '-' + result : result;
}

std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string> values) {
  std::string result;
  size_t copied = 0;
  for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
    // "{index}" or "{index:Dwidth}".
    size_t at = open + 1;
    size_t index = 0;
    const size_t indexStart = at;
    while (at < text.size() && IsDigit(text[at]) && at - indexStart < 6)
      index = index * 10 + (text[at++] - '0');
    if (at == indexStart || index >= values.size()) continue;
    int width = 0;
    if (at < text.size() && text[at] == ':') {
      if (++at >= text.size() || (text[at] != 'D' && text[at] != 'd')) continue;
      const size_t widthStart = ++at;
      while (at < text.size() && IsDigit(text[at]) && at - widthStart < 3)
        width = width * 10 + (text[at++] - '0');
    }
    if (at >= text.size() || text[at] != '}') continue;

    const std::string& value = values.begin()[index];
    result += text.substr(copied, open - copied);
    const auto number = width > 0 ? ParseInt(value) : std::nullopt;
    if (number) {
      const int64_t whole = *number;
      result += fmt::format("{}{:0{}}", whole < 0 ? "-" : "", whole < 0 ? -whole : whole, width);
    } else {
      result += value;
    }
    copied = at + 1;
    open = at;
  }
  result += text.substr(copied);
  return result;
}

}  // namespace Engine
